/*
 * Runs the automation channel's TCP server. StartServer binds a loopback listener to port 0 so the
 * system picks a free port, writes that port to a file beside the program, and starts one thread
 * running ServeForever. The thread accepts one driver at a time, with further drivers waiting in
 * the listen backlog. ServeConnection cuts the byte stream into newline-ended requests and answers
 * each with ExecuteAutomationRequest before handling the next.
 */
#include "automation_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include "automation_commands.h"
#include "automation_protocol.h"

#include <cstdio>
#include <string>

namespace ZelUI {

namespace {

// send may write only part of the buffer, so this loops until everything is sent. A result of 0 or
// SOCKET_ERROR returns false.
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
    // pending holds bytes received but not yet ended by '\n'. One recv may carry several requests
    // or part of one.
    std::string pending;
    char buffer[4096];
    for (;;) {
        const int n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        pending.append(buffer, n);
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // The line passed on excludes its '\n'. A failed send ends this connection.
            if (!SendAll(connection, ExecuteAutomationRequest(SplitAutomationFields(line)))) return;
        }
        // 1u << 20 is 1048576 bytes of unfinished line; beyond that the connection is dropped.
        if (pending.size() > (1u << 20)) break; // a line that never ends is no request
    }
}

DWORD WINAPI ServeForever(LPVOID parameter)
{
    // The listener socket travels through the thread parameter as an integer.
    SOCKET listener = static_cast<SOCKET>(reinterpret_cast<UINT_PTR>(parameter));
    for (;;) {
        SOCKET connection = ::accept(listener, NULL, NULL);
        // accept fails once the listener is closed or broken. That ends the loop, and the listener
        // is then closed.
        if (connection == INVALID_SOCKET) break;
        ServeConnection(connection);
        ::closesocket(connection);
    }
    ::closesocket(listener);
    return 0;
}

// "<folder>\\<program>-automation.port" beside the running program, so each program of a folder has its own.
std::wstring PortFilePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW returns the full buffer size when the path was cut. In that case the
        // buffer doubles from MAX_PATH and the call repeats.
        const DWORD length = ::GetModuleFileNameW(NULL, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t dot = path.rfind(L'.');
    // The extension is stripped only when the last dot comes after the last backslash. So
    // "C:\\a.b\\tool.exe" becomes "C:\\a.b\\tool", and "C:\\a.b\\tool" stays as it is.
    if (dot != std::wstring::npos && dot > path.rfind(L'\\')) path.resize(dot);
    return path + L"-automation.port";
}

void WritePortFile(unsigned short port)
{
    const std::wstring path = PortFilePath();
    if (path.empty()) return;
    FILE* file = ::_wfopen(path.c_str(), L"w");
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
    // Port 0 is bound, so getsockname reads back the port the system actually chose.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::closesocket(listener);
        return;
    }
    WritePortFile(ntohs(address.sin_port));
    HANDLE thread =
        ::CreateThread(NULL, 0, ServeForever, reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(listener)), 0, NULL);
    // The thread handle is closed at once. The thread keeps running, and nothing waits for it.
    if (thread != NULL) ::CloseHandle(thread);
}

} // namespace

} // namespace ZelUI

// Port 0 lets the system choose any free loopback port.
void ZelUIStartAutomation() { ZelUI::StartServer(0); }
