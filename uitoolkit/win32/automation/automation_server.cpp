#include "automation_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include "automation_commands.h"
#include "automation_protocol.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ZelUI {

namespace {

bool SendAll(SOCKET socket, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        const int n = ::send(socket, text.data() + sent, static_cast<int>(text.size() - sent), 0);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Serves one driver: each request line gets its answer, until the driver closes the connection.
void ServeConnection(SOCKET connection)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const int n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        pending.append(buffer, n);
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!SendAll(connection, ExecuteAutomationRequest(SplitAutomationFields(line)))) return;
        }
        if (pending.size() > (1u << 20)) break; // a line that never ends is no request
    }
}

DWORD WINAPI ServeForever(LPVOID parameter)
{
    SOCKET listener = static_cast<SOCKET>(reinterpret_cast<UINT_PTR>(parameter));
    for (;;) {
        SOCKET connection = ::accept(listener, NULL, NULL);
        if (connection == INVALID_SOCKET) break;
        ServeConnection(connection);
        ::closesocket(connection);
    }
    ::closesocket(listener);
    return 0;
}

void WritePortFile(unsigned short port)
{
    const char* path = std::getenv("ZELUI_AUTOMATION_PORTFILE");
    if (path == NULL || *path == 0) return;
    FILE* file = std::fopen(path, "w");
    if (file == NULL) return;
    std::fprintf(file, "%u\n", port);
    std::fclose(file);
}

void StartServer(unsigned short port)
{
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // only drivers on this machine
    int length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::closesocket(listener);
        return;
    }
    WritePortFile(ntohs(address.sin_port));
    HANDLE thread =
        ::CreateThread(NULL, 0, ServeForever, reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(listener)), 0, NULL);
    if (thread != NULL) ::CloseHandle(thread);
}

} // namespace

void StartAutomationFromEnvironment()
{
    static bool started = false;
    if (started) return;
    started = true;
    const char* port = std::getenv("ZELUI_AUTOMATION_PORT");
    if (port == NULL || *port == 0) return;
    const long value = std::strtol(port, NULL, 10);
    if (value < 0 || value > 65535) return;
    StartServer(static_cast<unsigned short>(value));
}

} // namespace ZelUI
