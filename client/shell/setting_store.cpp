// The key-level reads and writes and the saving of the user options, on top of the two profile calls of
// setting_store_win32.cpp.
#include "client/shell/setting_store.h"

#include "client/shell/autostart_rule.h"
#include "client/shell/registry.h"

std::wstring ReadSetting(const SettingKey& key) { return ReadSetting(key.name, key.defaultValue, key.maxLength); }

bool WriteSetting(const SettingKey& key, const std::wstring& value)
{
    return WriteSetting(std::wstring(key.name), value);
}

bool ReadFlagSetting(const SettingKey& key) { return ReadSetting(key) == L"1"; }

void WriteFlagSetting(const SettingKey& key, bool on) { WriteSetting(key, on ? L"1" : L"0"); }

void SaveUserOptions(const UserOptions& options)
{
    const std::wstring previousOpenRun = ReadSetting(kSettingOpenRun);
    WriteFlagSetting(kSettingCloseToTray, options.closeToTray);
    WriteFlagSetting(kSettingOpenRun, options.startWithWindows);
    WriteFlagSetting(kSettingRememberPassword, options.rememberPassword);
    WriteFlagSetting(kSettingAutoLogin, options.autoLogin);
    // When the settings file could not be written (the caller tells the user so), the system's autostart
    // entry must not change either, or it would disagree with the stored option from then on.
    if (ReadFlagSetting(kSettingOpenRun) != options.startWithWindows) return;
    switch (DecideAutoStartChange(previousOpenRun, options.startWithWindows)) {
    case AutoStartChange::Set:
        SetAutoStart();
        break;
    case AutoStartChange::Clear:
        ClearAutoStart();
        break;
    case AutoStartChange::Keep:
        break;
    }
}
