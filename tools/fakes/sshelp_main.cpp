// Stands in for the local Shadowsocks client. It deciphers " -s <hex>" with the dialer's own routine and
// refuses (exit code 3, no port file) a text that does not decipher to the twelve "?"-separated fields.
// Then it listens on three free ports of 127.0.0.1, writes them to "sshelp.ini", serves "/pac/<id>.pac"
// on the PAC port and works as a plain HTTP proxy on the HTTP port until it is terminated.
// "sshelp_scenario.txt" in its current folder may say "noports" (never write the file) or "garbage"
// (write a damaged one); the deciphered text is recorded in "sshelp_config.txt".
#include "detached_thread.h"
#include "dialer_command_lines.h"
#include "fake_files.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

SOCKET Listen(int& port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        ExitProcess(4);
    port = ntohs(address.sin_port);
    return s;
}

std::string ReadHead(SOCKET s)
{
    std::string head;
    char c;
    while (head.size() < 65536 && recv(s, &c, 1, 0) == 1) {
        head += c;
        if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) break;
    }
    return head;
}

void SendAll(SOCKET s, const std::string& data)
{
    for (size_t sent = 0; sent < data.size();) {
        const int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0) return;
        sent += n;
    }
}

void ServePac(SOCKET client, int httpPort)
{
    const std::string head = ReadHead(client);
    const size_t path = head.find(' ') + 1;
    const std::string target = head.substr(path, head.find(' ', path) - path);
    std::string answer;
    if (target.rfind("/pac/", 0) == 0 && target.size() > 9 && target.compare(target.size() - 4, 4, ".pac") == 0) {
        const std::string body =
            "function FindProxyForURL(url, host) { return \"PROXY 127.0.0.1:" + std::to_string(httpPort) + "\"; } // " +
            target + "\n";
        answer = "HTTP/1.0 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
        answer = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    }
    SendAll(client, answer);
    closesocket(client);
}

// "GET http://host:port/path HTTP/1.1" is sent on as "GET /path HTTP/1.0" to host:port, and the answer
// relayed until the server closes.
void ServeProxy(SOCKET client)
{
    std::string head = ReadHead(client);
    const size_t urlStart = head.find(' ') + 1, urlEnd = head.find(' ', urlStart);
    const std::string url = head.substr(urlStart, urlEnd - urlStart);
    if (url.rfind("http://", 0) != 0) {
        SendAll(client, "HTTP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        closesocket(client);
        return;
    }
    const size_t slash = url.find('/', 7);
    const std::string authority = url.substr(7, slash == std::string::npos ? std::string::npos : slash - 7);
    const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
    const size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    const int port = colon == std::string::npos ? 80 : std::atoi(authority.c_str() + colon + 1);
    const size_t lineEnd = head.find("\r\n");
    head = head.substr(0, urlStart) + path + " HTTP/1.0" + head.substr(lineEnd);
    addrinfo* found = nullptr;
    SOCKET server = INVALID_SOCKET;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), nullptr, &found) == 0 && found) {
        server = socket(found->ai_family, SOCK_STREAM, IPPROTO_TCP);
        if (connect(server, found->ai_addr, static_cast<int>(found->ai_addrlen)) != 0) {
            closesocket(server);
            server = INVALID_SOCKET;
        }
        freeaddrinfo(found);
    }
    if (server == INVALID_SOCKET) {
        SendAll(client, "HTTP/1.0 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
    } else {
        SendAll(server, head);
        char buffer[8192];
        for (int n; (n = recv(server, buffer, sizeof buffer, 0)) > 0;) SendAll(client, std::string(buffer, n));
        closesocket(server);
    }
    closesocket(client);
}

template <typename Serve>
void AcceptForever(SOCKET listener, Serve serve)
{
    for (;;) {
        SOCKET client = accept(listener, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        StartDetachedThread([client, serve] { serve(client); });
    }
}

} // namespace

int wmain()
{
    const std::string line = CommandLineUtf8();
    const size_t option = line.find(" -s ");
    const auto config = option == std::string::npos ? std::nullopt : DecipherSsConfig(line.substr(option + 4));
    if (!config || std::count(config->begin(), config->end(), '?') != 11) return 3;
    AppendLine("sshelp_config.txt", *config);

    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    int pacPort = 0, socksPort = 0, httpPort = 0;
    SOCKET pac = Listen(pacPort), socks = Listen(socksPort), http = Listen(httpPort);
    const auto scenario = ReadLines("sshelp_scenario.txt");
    const std::string mode = scenario.empty() ? "" : scenario.front();
    if (mode == "garbage") {
        std::ofstream("sshelp.ini", std::ios::binary) << "[succlocalport]\npac=zero\n\x01\x02[[\n";
    } else if (mode != "noports") {
        std::ofstream("sshelp.ini", std::ios::binary)
            << "[succlocalport]\r\npac=" << pacPort << "\r\nsocks=" << socksPort << "\r\nhttp=" << httpPort << "\r\n";
    }
    StartDetachedThread([socks] { AcceptForever(socks, [](SOCKET c) { closesocket(c); }); });
    StartDetachedThread([http] { AcceptForever(http, ServeProxy); });
    AcceptForever(pac, [httpPort](SOCKET c) { ServePac(c, httpPort); });
    return 0;
}
