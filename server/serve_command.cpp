// "serve": reads its settings (command line and configuration file), opens the database, binds every
// listening address, prints them and "ready" on standard output (tests wait for that line), serves until
// SIGINT or SIGTERM, then stops cleanly. Old keys and sessions are pruned at start and every hour.
#include "commands.h"
#include "command_line.h"
#include "fault_injection.h"
#include "http_service.h"
#include "request_log.h"
#include "serve_settings.h"
#include "store.h"

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <thread>

namespace kavo::server {
namespace {

// The client's default "login_port".
constexpr int kDefaultPort = 1433;
constexpr auto kPruneInterval = std::chrono::hours(1);
// Long enough that it cannot be guessed, short enough to paste.
constexpr size_t kMinTokenLength = 16;

sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

int Fail(const std::string& message)
{
    std::cerr << "serve: " << message << "\n";
    return 2;
}

bool ReadSettings(const Arguments& arguments, ServeSettings& settings, std::string& error)
{
    std::vector<AcceptedOption> accepted;
    const std::vector<std::string> names = ServeOptionNames();
    for (const std::string& name : names) accepted.push_back({name.c_str(), !ServeOptionIsSwitch(name)});
    CommandOptions options;
    if (!options.Parse(arguments, accepted, error)) return false;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& name : names)
        for (const std::string& value : options.All(name)) pairs.emplace_back(name, value);
    if (!ReadServeSettings(pairs, settings, error)) return false;
    if (settings.db.empty()) {
        error = "--db is required";
        return false;
    }
    return true;
}

// The token of the admin endpoints: the first line of the token file.
bool ReadAdminAccess(const ServeSettings& settings, AdminAccess& admin, std::string& error)
{
    admin.enabled = settings.admin;
    if (!settings.admin) return true;
    std::ifstream file(settings.adminTokenFile);
    if (settings.adminTokenFile.empty() || !file) {
        error = "--admin needs --admin-token-file with the token";
        return false;
    }
    std::getline(file, admin.token);
    while (!admin.token.empty() && (admin.token.back() == '\r' || admin.token.back() == ' ')) admin.token.pop_back();
    if (admin.token.size() < kMinTokenLength) {
        error = "the admin token must have at least " + std::to_string(kMinTokenLength) + " characters";
        return false;
    }
    return true;
}

// Runs the store's pruning now and then every interval until stopped.
class Pruner
{
public:
    explicit Pruner(Store& store)
        : thread_([this, &store] {
              std::unique_lock lock(mutex_);
              do {
                  try {
                      store.PruneOld();
                  } catch (const std::exception& e) {
                      std::cerr << "prune: " << e.what() << "\n";
                  }
              } while (!wake_.wait_for(lock, kPruneInterval, [this] { return stop_; }));
          })
    {}
    ~Pruner()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

int ServeCommand(const Arguments& arguments)
{
    ServeSettings settings;
    std::string error;
    if (!ReadSettings(arguments, settings, error)) return Fail(error);
    AdminAccess admin;
    if (!ReadAdminAccess(settings, admin, error)) return Fail(error);

    std::vector<ListenAddress> addresses;
    for (const std::string& text : settings.listen) {
        ListenAddress address;
        if (!ParseListenAddress(text, address)) return Fail("bad --listen " + text);
        addresses.push_back(address);
    }
    if (addresses.empty()) addresses.push_back({"127.0.0.1", kDefaultPort});

    std::ofstream logFile;
    if (!settings.log.empty()) {
        logFile.open(settings.log, std::ios::app);
        if (!logFile) return Fail("cannot open log " + settings.log);
    }
    RequestLog log(logFile.is_open() ? static_cast<std::ostream&>(logFile) : std::cerr);

    // Writes to a connection the client has already closed must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Every thread started from here on leaves the stop signals to sigwait below.
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Store store(settings.db);
    store.SetKeyLifetime(std::int64_t{settings.keyLifetimeDays} * 24 * 3600);
    Pruner pruner(store);
    FaultTable faults(settings.faultFile);
    HttpService service(store, faults, log, settings, std::move(admin));
    if (!service.Bind(addresses, error)) return Fail(error);
    service.Start();
    for (const ListenAddress& address : service.Bound())
        std::cout << "listening " << address.host << ":" << address.port << "\n";
    std::cout << "ready" << std::endl;

    int signal = 0;
    sigwait(&signals, &signal);
    service.Stop();
    return 0;
}

} // namespace kavo::server
