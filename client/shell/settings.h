// The client's own settings: a few user options and the remembered login in "config.ini" in the data
// folder (one INI section, read and written key by key through the Windows profile functions), and two
// machine-wide registry values, the autostart entry under the Run key and the RAS switch that turns the
// automatic IPsec policy of L2TP off.
//
// Every key has a default that a missing key or file gives; a key present with an empty value reads as
// "", not as its default. Values come back at most 259 characters long, as the client has always read
// them. The registry accessors report failure (the client is usually not elevated) and change nothing.
#pragma once

#include <string>

class IUserDataProtection;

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

// The data folder followed by config.ini.
std::wstring GetSettingsFilePath();

std::wstring ReadSetting(const std::wstring& key, const std::wstring& defaultValue,
                         size_t maxLength = kSettingMaxLength);
// Refuses (writes nothing, answers false) a value that is not a single line (setting_value.h).
bool WriteSetting(const std::wstring& key, const std::wstring& value);
std::wstring ReadSetting(const SettingKey& key);
bool WriteSetting(const SettingKey& key, const std::wstring& value);
// Flags are stored as "1" and "0".
bool ReadFlagSetting(const SettingKey& key);
void WriteFlagSetting(const SettingKey& key, bool on);

// The remembered password is its bytes in the ANSI code page sealed with the user's data-protection key,
// stored as the marker followed by Base64 of the sealed blob: only this user on this machine can read it.
// When the system cannot seal it, nothing is remembered (an empty value) rather than the password in clear.
// Older clients stored plain Base64 over the bytes, which only hid the password from a casual glance: such
// a value (it never starts with the marker, whose ":" is outside the Base64 alphabet) still reads, and the
// next save seals it. Base64 is read in groups of four characters and stops at "=", at the first character
// outside the alphabet or at the end; a final group of two or three characters gives one or two bytes, a
// single leftover character nothing. The bytes end at the first zero, as a typed password has none. A
// sealed value that does not unseal (copied from another user or machine, or changed) reads as empty.
inline constexpr wchar_t kSealedPasswordMarker[] = L"dpapi:";
std::wstring EncodeSavedPassword(const std::wstring& password, const IUserDataProtection& protection);
std::wstring DecodeSavedPassword(const std::wstring& text, const IUserDataProtection& protection);

// The autostart entry "zelsoft-newmorvex" under HKLM's Run key holds the quoted executable path.
inline constexpr wchar_t kAutoStartValueName[] = L"zelsoft-newmorvex";
bool SetAutoStart();
bool ClearAutoStart();
// "ProhibitIpSec" under the RasMan parameters; 0 when the key or the value cannot be read.
unsigned long ReadProhibitIpSec();
bool SetProhibitIpSec();

// The options the settings window saves, and what saving them does to the autostart entry: set it when
// start-with-Windows is ticked, remove it when it is unticked and "open_run" was "1" before, and leave
// the registry alone otherwise (unticked and already off).
enum class AutoStartChange { Set, Clear, Keep };
AutoStartChange DecideAutoStartChange(const std::wstring& previousOpenRun, bool startWithWindows);

struct UserOptions
{
    bool closeToTray = false;
    bool startWithWindows = false;
    bool rememberPassword = false;
    bool autoLogin = false;
};
// Writes the four options ("close_min", "open_run", "login_remepwd", "login_autologin") and switches the
// autostart entry by DecideAutoStartChange, only when "open_run" was written.
void SaveUserOptions(const UserOptions& options);
