/*
 * Runs the helper process. It takes the enciphered settings from the "-s" argument and starts a
 * RelayServer on the local address. It then writes the listening ports and traffic counters to a
 * report file about once a second, on the same single-threaded io_context, until that context runs
 * out of work. Each outcome is logged with a timestamp; refusals return kRefused (2), and failures
 * to listen or to write the report return 1. The report must be written once before serving is
 * announced.
 */
#include "helper_program.h"

#include "file_system.h"
#include "helper_settings.h"
#include "port_report_file.h"
#include "relay_server.h"

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include <ctime>

namespace {

const wchar_t kReportFile[] = L"sshelp.ini";
const wchar_t kLogFile[] = L"sshelp.log";
constexpr int kRefused = 2;
constexpr std::chrono::seconds kFiguresPeriod{1};

// If localtime fails, the stamp stays empty and the line is still logged.
void Log(const std::string& line)
{
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", local);
    AppendToFile(kLogFile, std::string(stamp) + " " + line + "\n");
}

// Rewrites the report when the figures changed since the last time.
class FiguresPublisher
{
public:
    FiguresPublisher(asio::io_context& io, const RelayContext& context, LocalPorts ports)
        : timer_(io), context_(context), ports_(ports)
    {}

    // The first call always writes because written_ starts false. Later calls write only when the
    // counters changed or the last write failed, so a failed write is retried on the next tick. A
    // cancelled wait ends the cycle.
    void Publish()
    {
        if (context_.bytesSent != sent_ || context_.bytesReceived != received_ || !written_) {
            sent_ = context_.bytesSent;
            received_ = context_.bytesReceived;
            written_ = ReplaceFileAtomically(kReportFile, PortReportText(ports_, sent_, received_));
        }
        timer_.expires_after(kFiguresPeriod);
        timer_.async_wait([this](asio::error_code error) {
            if (!error) Publish();
        });
    }

    bool Written() const { return written_; }

private:
    asio::steady_timer timer_;
    // Refers to the context that RunHelper declares before this publisher, so the context outlives
    // it.
    const RelayContext& context_;
    LocalPorts ports_;
    uint64_t sent_ = 0, received_ = 0;
    bool written_ = false;
};

} // namespace

int RunHelper(const std::vector<std::string>& arguments, RouteEntriesSource routeEntries)
{
    const std::string hex = EncipheredSettingsArgument(arguments);
    if (hex.empty()) return Log("refused: no \"-s\" settings on the command line"), kRefused;
    const HelperSettingsResult decoded = DecodeHelperSettings(hex);
    if (!decoded.ok) return Log("refused: " + decoded.error), kRefused;

    // The concurrency hint of 1 is used because io.run() is called from this one thread.
    asio::io_context io(1);
    RelayContext context = MakeRelayContext(decoded.settings);
    // The route entries are moved in before the server is built on this context.
    context.routeEntries = std::move(routeEntries);
    RelayServer server(io, context);
    LocalPorts ports;
    try {
        // Start throws asio::system_error when it cannot listen, and that is reported as exit code
        // 1.
        ports = server.Start(decoded.settings.localAddress, decoded.settings.localPort);
    } catch (const asio::system_error& error) {
        return Log(std::string("cannot listen on ") + decoded.settings.localAddress + ": " + error.what()), 1;
    }
    FiguresPublisher figures(io, context, ports);
    // The first Publish runs before io.run(), so Written reports that first write right away.
    figures.Publish();
    if (!figures.Written()) return Log("cannot write the port report"), 1;
    Log("serving " + decoded.settings.cipherName + " to " + decoded.settings.serverHost + ":" +
        std::to_string(decoded.settings.serverPort) + " on socks " + std::to_string(ports.socks) + ", http " +
        std::to_string(ports.http) + ", pac " + std::to_string(ports.pac));
    // Blocks until the io_context has no work left.
    io.run();
    return 0;
}
