/*
 * Opens the helper's three listeners and hands each accepted connection to its session: SOCKS5 and
 * HTTP connections go to a tunnel session, PAC connections to a PAC session. MakeRelayContext
 * fills the shared context from the settings, and Start then adds the HTTP port. Every accept
 * re-arms itself.
 */
#include "relay_server.h"

#include "pac_session.h"
#include "tunnel_session.h"

namespace {

using asio::ip::tcp;

enum ListenerKind { kSocks, kHttp, kPac };

// Out of descriptors or memory: wait a little rather than spin on the failing accept.
constexpr std::chrono::milliseconds kAcceptRetry{100};

uint16_t Listen(tcp::acceptor& acceptor, const asio::ip::address& address, uint16_t port)
{
    const tcp::endpoint endpoint(address, port);
    acceptor.open(endpoint.protocol());
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    // With port 0 the system chooses the port, so the bound port is read back for the report.
    return acceptor.local_endpoint().port();
}

} // namespace

RelayContext MakeRelayContext(const HelperSettings& settings)
{
    RelayContext context;
    context.serverHost = settings.serverHost;
    context.serverPort = settings.serverPort;
    context.cipher = settings.cipher;
    // The master key is computed once here from the password and the cipher's key size, and is
    // shared by every connection.
    context.masterKey = SsMasterKey(settings.password, settings.cipher.keySize);
    context.idleLimit = std::chrono::seconds(settings.idleSeconds);
    return context;
}

RelayServer::RelayServer(asio::io_context& io, RelayContext& context)
    : io_(io), context_(context), socks_(io), http_(io), pac_(io)
{}

LocalPorts RelayServer::Start(const std::string& localAddress, uint16_t socksPort)
{
    const asio::ip::address address = asio::ip::make_address(localAddress);
    LocalPorts ports;
    ports.socks = Listen(socks_, address, socksPort);
    ports.http = Listen(http_, address, 0);
    ports.pac = Listen(pac_, address, 0);
    // Set before any accept starts, so every PAC script names the HTTP proxy's real port.
    context_.httpPort = ports.http;
    Accept(socks_, kSocks);
    Accept(http_, kHttp);
    Accept(pac_, kPac);
    return ports;
}

void RelayServer::Accept(tcp::acceptor& acceptor, int kind)
{
    acceptor.async_accept([this, &acceptor, kind](asio::error_code error, tcp::socket client) {
        // An aborted accept ends the loop for that listener. Any other error waits 100 ms and
        // tries again, with the timer kept alive by its own handler's copy.
        if (error == asio::error::operation_aborted) return;
        if (error) {
            auto timer = std::make_shared<asio::steady_timer>(io_, kAcceptRetry);
            timer->async_wait([this, &acceptor, kind, timer](asio::error_code) { Accept(acceptor, kind); });
            return;
        }
        if (kind == kPac)
            StartPacSession(context_, std::move(client));
        else
            StartTunnelSession(context_, std::move(client), kind == kSocks ? ProxyFront::Socks5 : ProxyFront::Http);
        Accept(acceptor, kind);
    });
}
