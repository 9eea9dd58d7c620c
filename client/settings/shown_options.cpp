/*
 * Reads the four user option flags for display, gives the reset values and compares two sets of
 * options, so the window can tell whether anything changed before saving.
 */
#include "shown_options.h"

namespace {
// Compares against exactly "0", so any other stored text shows the box ticked.
bool Ticked(const SettingReader& read, const SettingKey& key) { return read(key) != L"0"; }
} // namespace

UserOptions ShownUserOptions(const SettingReader& read)
{
    UserOptions options;
    options.closeToTray = Ticked(read, kSettingCloseToTray);
    options.startWithWindows = Ticked(read, kSettingOpenRun);
    options.rememberPassword = Ticked(read, kSettingRememberPassword);
    options.autoLogin = Ticked(read, kSettingAutoLogin);
    return options;
}

UserOptions ResetUserOptions() { return UserOptions{}; }

// Compares only these four flags; a new field in UserOptions is ignored here until added.
bool SameUserOptions(const UserOptions& a, const UserOptions& b)
{
    return a.closeToTray == b.closeToTray && a.startWithWindows == b.startWithWindows &&
           a.rememberPassword == b.rememberPassword && a.autoLogin == b.autoLogin;
}
