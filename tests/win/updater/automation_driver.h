// Drives another process's skinned windows through the toolkit's automation channel: lists a window's
// named controls and clicks them as a user would.
#pragma once
#include "automation_protocol.h"

#include <winsock2.h>

#include <string>
#include <vector>

class AutomationDriver
{
public:
    AutomationDriver() = default;
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    bool Connect(unsigned short port);
    // The controls of the window (named by handle, title or class); empty when it has none or is gone.
    std::vector<ZelUI::AutomationControl> Controls(const std::string& window);
    bool Click(const std::string& window, const std::string& control);

private:
    std::vector<std::string> Ask(const std::vector<std::string>& fields);
    SOCKET socket_ = INVALID_SOCKET;
};
