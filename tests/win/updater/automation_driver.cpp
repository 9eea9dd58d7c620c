/*
 * Drives the automation channel over one loopback TCP connection. Ask sends the fields as one
 * newline-ended line and collects reply lines until an empty line arrives. Controls and Click read
 * the first reply line as the status and treat anything other than "OK" as failure. Connect must
 * succeed before Ask, Controls or Click are used, and the destructor closes the socket.
 */
#include "automation_driver.h"

#include <ws2tcpip.h>

AutomationDriver::~AutomationDriver()
{
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

bool AutomationDriver::Connect(unsigned short port)
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

std::vector<std::string> AutomationDriver::Ask(const std::vector<std::string>& fields)
{
    const std::string line = ZelUI::JoinAutomationFields(fields) + "\n";
    // A short or failed send returns an empty reply, which Controls and Click both treat as
    // failure.
    if (send(socket_, line.data(), static_cast<int>(line.size()), 0) != static_cast<int>(line.size())) return {};
    std::vector<std::string> lines;
    std::string current;
    char ch;
    // Reading one byte at a time consumes nothing past the reply's ending empty line. A closed or
    // failing socket ends the loop with the lines completed so far, and any unfinished last line
    // is dropped.
    while (recv(socket_, &ch, 1, 0) == 1) {
        if (ch != '\n') {
            current += ch;
            continue;
        }
        if (current.empty()) break;
        lines.push_back(current);
        current.clear();
    }
    return lines;
}

std::vector<ZelUI::AutomationControl> AutomationDriver::Controls(const std::string& window)
{
    const std::vector<std::string> lines = Ask({"controls", window});
    std::vector<ZelUI::AutomationControl> controls;
    // Each line after the status describes one control, and a line that fails to parse is skipped
    // rather than ending the list.
    if (lines.empty() || lines[0] != "OK") return controls;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ZelUI::AutomationControl control;
        if (ZelUI::ParseAutomationControl(lines[i], control)) controls.push_back(control);
    }
    return controls;
}

bool AutomationDriver::Click(const std::string& window, const std::string& control)
{
    const std::vector<std::string> lines = Ask({"click", window, control});
    return !lines.empty() && lines[0] == "OK";
}
