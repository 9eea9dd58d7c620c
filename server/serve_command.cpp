// "serve": opens the database, binds every listening address, prints them and "ready" on standard output
// (tests wait for that line), serves until SIGINT or SIGTERM, then stops cleanly.
#include "commands.h"
#include "command_line.h"
#include "fault_injection.h"
#include "http_service.h"
#include "request_log.h"
#include "store.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>

namespace kavo::server {
namespace {

// The client's default "login_port".
constexpr int kDefaultPort = 1433;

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

} // namespace

int ServeCommand(const Arguments& arguments)
{
    CommandOptions options;
    std::string error;
    if (!options.Parse(arguments,
                       {{"db", true}, {"listen", true}, {"packages", true}, {"fault-file", true}, {"log", true}},
                       error))
        return Fail(error);
    if (!options.Has("db")) return Fail("--db is required");

    std::vector<ListenAddress> addresses;
    for (const std::string& text : options.All("listen")) {
        ListenAddress address;
        if (!ParseListenAddress(text, address)) return Fail("bad --listen " + text);
        addresses.push_back(address);
    }
    if (addresses.empty()) addresses.push_back({"127.0.0.1", kDefaultPort});

    std::ofstream logFile;
    if (const auto path = options.Get("log")) {
        logFile.open(*path, std::ios::app);
        if (!logFile) return Fail("cannot open log " + *path);
    }
    RequestLog log(logFile.is_open() ? static_cast<std::ostream&>(logFile) : std::cerr);

    // Writes to a connection the client has already closed must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Every thread started from here on leaves the stop signals to sigwait below.
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Store store(*options.Get("db"));
    FaultTable faults(options.Get("fault-file").value_or(""));
    HttpService service(store, faults, log, options.Get("packages").value_or(""));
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
