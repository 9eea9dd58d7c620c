// The automation channel is not part of ZelUI.dll: it lives in a test-only module, ZelUIAutomation.dll,
// that test installs place beside ZelUI.dll and the release set never contains. ZelUI.dll looks for it
// in its own folder only, by full path, so nothing in the environment, the current folder or the search
// path can switch the channel on; a shipped install, without the module, serves nothing.
#pragma once

namespace ZelUI {

// Loads the module from ZelUI.dll's folder and starts its channel, once per process; without the module
// it does nothing.
void StartAutomationModuleIfPresent();

} // namespace ZelUI
