// How the stored user options appear in the settings window and what "reset" puts on screen. A stored
// flag counts as ticked unless it is exactly "0", so a hand-edited "yes" shows ticked and is saved back
// as "1". The window writes the options only on "ok" (SaveUserOptions in the shell's settings).
#pragma once

#include <functional>
#include <string>

#include "client/shell/setting_store.h"

using SettingReader = std::function<std::wstring(const SettingKey&)>;

UserOptions ShownUserOptions(const SettingReader& read);
// Start with Windows off, the close button quits, no remembered password, no automatic login.
UserOptions ResetUserOptions();
bool SameUserOptions(const UserOptions& a, const UserOptions& b);
