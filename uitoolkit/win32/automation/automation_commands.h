// The automation channel's commands, executed against the process's skinned windows. Each returns the
// complete answer text of the protocol. Called on the server thread; window work is sent to UI threads.
#pragma once

#include <string>
#include <vector>

namespace ZelUI {

std::string ExecuteAutomationRequest(const std::vector<std::string>& request);

} // namespace ZelUI
