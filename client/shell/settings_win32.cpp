// config.ini through the profile functions; each call reads or writes one whole key, so no lock is needed
// between the threads that use it.
#include "client/shell/settings.h"

#include <windows.h>

namespace {

// One more than the longest value the client reads, as it always has.
constexpr DWORD kReadBufferSize = kSettingMaxLength + 1;

} // namespace

std::wstring ReadSetting(const std::wstring& key, const std::wstring& defaultValue)
{
    wchar_t buffer[kReadBufferSize];
    const DWORD size = GetPrivateProfileStringW(kSettingsSection, key.c_str(), defaultValue.c_str(), buffer,
                                                kReadBufferSize, GetSettingsFilePath().c_str());
    return std::wstring(buffer, size);
}

void WriteSetting(const std::wstring& key, const std::wstring& value)
{
    WritePrivateProfileStringW(kSettingsSection, key.c_str(), value.c_str(), GetSettingsFilePath().c_str());
}

std::wstring ReadSetting(const SettingKey& key) { return ReadSetting(key.name, key.defaultValue); }

void WriteSetting(const SettingKey& key, const std::wstring& value) { WriteSetting(std::wstring(key.name), value); }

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
