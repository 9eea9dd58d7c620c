// config.ini through the profile functions; each call reads or writes one whole key, so no lock is needed
// between the threads that use it.
#include "client/shell/settings.h"
#include "client/shell/setting_value.h"

#include <windows.h>

std::wstring ReadSetting(const std::wstring& key, const std::wstring& defaultValue, size_t maxLength)
{
    // One more than the longest value read, as the client always has.
    std::wstring buffer(maxLength + 1, L'\0');
    const DWORD size = GetPrivateProfileStringW(kSettingsSection, key.c_str(), defaultValue.c_str(), buffer.data(),
                                                static_cast<DWORD>(buffer.size()), GetSettingsFilePath().c_str());
    buffer.resize(size);
    return buffer;
}

bool WriteSetting(const std::wstring& key, const std::wstring& value)
{
    if (!IsSingleLineSettingValue(value)) return false;
    return WritePrivateProfileStringW(kSettingsSection, key.c_str(), value.c_str(), GetSettingsFilePath().c_str());
}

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
