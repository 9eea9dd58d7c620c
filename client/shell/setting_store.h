// The client's own settings: a few user options and the remembered login in "config.ini" in the data
// folder (one INI section, read and written key by key through the Windows profile functions, in
// setting_store_win32.cpp).
//
// Every key has a default that a missing key or file gives; a key present with an empty value reads as
// "", not as its default. Values come back at most 259 characters long, as the client has always read
// them.
#pragma once

#include <string>

inline constexpr wchar_t kSettingsSection[] = L"zelsoft-newmorvex";
inline constexpr wchar_t kSettingsFileName[] = L"config.ini";
inline constexpr size_t kSettingMaxLength = 259;
// The sealed password is longer than any other value.
inline constexpr size_t kSavedPasswordMaxLength = 2048;

struct SettingKey
{
    const wchar_t* name;
    const wchar_t* defaultValue;
    size_t maxLength = kSettingMaxLength;
};

// The user name last saved after a login; the default is the edit box's hint text.
inline constexpr SettingKey kSettingLoginUserName{L"login_username", L"用户名"};
// The remembered password, as EncodeSavedPassword wrote it.
inline constexpr SettingKey kSettingLoginUserPassword{L"login_userpwd", L"", kSavedPasswordMaxLength};
inline constexpr SettingKey kSettingRememberPassword{L"login_remepwd", L"0"};
inline constexpr SettingKey kSettingAutoLogin{L"login_autologin", L"0"};
// "1": the close button minimises to the tray.
inline constexpr SettingKey kSettingCloseToTray{L"close_min", L"0"};
// "1": start with Windows; mirrors the autostart registry entry.
inline constexpr SettingKey kSettingOpenRun{L"open_run", L"0"};
// Port put into the built-in service addresses; set by hand or by the installer.
inline constexpr SettingKey kSettingLoginPort{L"login_port", L"1433"};
// Promoter identifier put into web links; set by hand or by the installer.
inline constexpr SettingKey kSettingPromoterId{L"sxid", L"0"};

std::wstring ReadSetting(const std::wstring& key, const std::wstring& defaultValue,
                         size_t maxLength = kSettingMaxLength);
// Refuses (writes nothing, answers false) a value that is not a single line (setting_value.h).
bool WriteSetting(const std::wstring& key, const std::wstring& value);
std::wstring ReadSetting(const SettingKey& key);
bool WriteSetting(const SettingKey& key, const std::wstring& value);
// Flags are stored as "1" and "0".
bool ReadFlagSetting(const SettingKey& key);
void WriteFlagSetting(const SettingKey& key, bool on);

struct UserOptions
{
    bool closeToTray = false;
    bool startWithWindows = false;
    bool rememberPassword = false;
    bool autoLogin = false;
};
// Writes the four options ("close_min", "open_run", "login_remepwd", "login_autologin") and switches the
// autostart entry by DecideAutoStartChange (autostart_rule.h), only when "open_run" was written.
void SaveUserOptions(const UserOptions& options);
