// config.ini through the profile functions and the two registry values, in the test's own Wine prefix.
#include "client/shell/paths.h"
#include "file_system.h"
#include "client/shell/saved_password.h"
#include "client/shell/registry.h"
#include "client/shell/setting_store.h"
#include "client/shell/user_data_protection.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Both keys are opened under HKEY_LOCAL_MACHINE by the helpers and tests below.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRasManKey[] = L"SYSTEM\\CurrentControlSet\\Services\\RasMan\\Parameters";

// Each test starts with the data folder present and no config.ini, and deletes the file again
// afterwards, so every read begins from the defaults.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must exist before WriteSetting can create the file inside it.
        ASSERT_TRUE(CreateFolderChain(GetDataFolder()));
        DeleteFileW(GetSettingsFilePath().c_str());
    }
    void TearDown() override { DeleteFileW(GetSettingsFilePath().c_str()); }
};

TEST_F(SettingsFile, FreshFileGivesEveryDefault)
{
    struct Case
    {
        SettingKey key;
        const wchar_t* value;
    };
    // The value each key reports when config.ini does not exist.
    const Case cases[] = {
        {kSettingLoginUserName, L"用户名"}, {kSettingLoginUserPassword, L""}, {kSettingRememberPassword, L"0"},
        {kSettingAutoLogin, L"0"},          {kSettingCloseToTray, L"0"},      {kSettingOpenRun, L"0"},
        {kSettingLoginPort, L"1433"},       {kSettingPromoterId, L"0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSetting(c.key), c.value) << c.key.name;
    EXPECT_EQ(GetFileAttributesW(GetSettingsFilePath().c_str()), INVALID_FILE_ATTRIBUTES) << "reading writes nothing";
}

TEST_F(SettingsFile, ValuesComeBackAsWrittenUpToTheReadLimit)
{
    struct Case
    {
        const char* what;
        std::wstring written;
        std::wstring read;
    };
    // The 300-character case shows reads are cut to 259 characters. The last case leaves the old
    // Base64 value stored for the checks that follow the loop.
    const std::vector<Case> cases = {
        {"empty is not the default", L"", L""},
        {"cjk", L"张三", L"张三"},
        {"259 characters", std::wstring(259, L'a'), std::wstring(259, L'a')},
        {"300 characters are cut to 259", std::wstring(300, L'b'), std::wstring(259, L'b')},
        {"old Base64 password", L"w9zC63Bhc3M=", L"w9zC63Bhc3M="},
    };
    for (const Case& c : cases) {
        WriteSetting(kSettingLoginUserName, c.written);
        EXPECT_EQ(ReadSetting(kSettingLoginUserName), c.read) << c.what;
        // Reading by raw key name with a different default still returns the stored value, because
        // the key is present.
        EXPECT_EQ(ReadSetting(L"login_username", L"other default"), c.read) << c.what;
    }
    // The value left by the last case is the old Base64 form, which DecodeSavedPassword must still
    // accept.
    EXPECT_EQ(DecodeSavedPassword(ReadSetting(kSettingLoginUserName), SystemUserDataProtection()), L"密码pass");
    EXPECT_EQ(ReadSetting(kSettingLoginPort), L"1433") << "other keys keep their defaults";

    // Everything lives in the one section of config.ini in the data folder.
    wchar_t raw[64];
    // The file is read directly, with the section and key names as stored, to prove where and
    // under which names the value was written.
    GetPrivateProfileStringW(L"zelsoft-newmorvex", L"login_username", L"", raw, 64,
                             (GetDataFolder() + L"\\config.ini").c_str());
    EXPECT_EQ(std::wstring(raw), L"w9zC63Bhc3M=");
}

TEST_F(SettingsFile, AValueOfSeveralLinesIsRefusedAndAddsNoKeys)
{
    // The key is set to "0" first, so a value that smuggled in another line would show up as a
    // change here.
    WriteSetting(kSettingAutoLogin, L"0");
    // Each value holds a line break (CRLF, LF, CR) or an embedded null followed by a key
    // assignment. The last string is built with an explicit length of 19 so the null is kept.
    for (const std::wstring& value :
         {std::wstring(L"a\r\n[zelsoft-newmorvex]\r\nlogin_autologin=1"), std::wstring(L"b\nlogin_autologin=1"),
          std::wstring(L"c\rlogin_autologin=1"), std::wstring(L"d\0login_autologin=1", 19)}) {
        EXPECT_FALSE(WriteSetting(kSettingLoginUserName, value));
        EXPECT_EQ(ReadSetting(kSettingLoginUserName), L"用户名") << "nothing written";
        EXPECT_EQ(ReadSetting(kSettingAutoLogin), L"0");
    }
    // Brackets and an equals sign on one line are stored as plain text.
    EXPECT_TRUE(WriteSetting(kSettingLoginUserName, L"a [x]=1"));
    EXPECT_EQ(ReadSetting(kSettingLoginUserName), L"a [x]=1");
}

TEST_F(SettingsFile, TheRememberedPasswordIsSealedWithTheUsersKey)
{
    const SettingKey& key = kSettingLoginUserPassword;
    const std::wstring stored = EncodeSavedPassword(L"密码pass", SystemUserDataProtection());
    // rfind with position 0 checks that the stored text starts with the marker.
    ASSERT_EQ(stored.rfind(kSealedPasswordMarker, 0), 0u);
    ASSERT_TRUE(WriteSetting(key, stored));
    EXPECT_EQ(DecodeSavedPassword(ReadSetting(key), SystemUserDataProtection()), L"密码pass")
        << "read back whole, although longer than other values (" << stored.size() << " characters)";

    // Neither the password nor its old Base64 form is anywhere in the file.
    HANDLE file =
        CreateFileW(GetSettingsFilePath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The whole file is read in one call into 8192 bytes.
    char bytes[8192];
    DWORD got = 0;
    ReadFile(file, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(file);
    const std::string text(bytes, got);
    EXPECT_EQ(text.find("pass"), std::string::npos);
    EXPECT_EQ(text.find("w9zC63Bhc3M"), std::string::npos);

    // A value behind the marker that is no blob of this user's, or only part of one, reads as no password.
    const std::wstring marker(kSealedPasswordMarker);
    // Two invalid inputs: the marker followed by data that is no sealed blob, and the first half
    // of a real sealed value.
    for (const std::wstring& value : {marker + L"bm90IGEgYmxvYg==", stored.substr(0, stored.size() / 2)})
        EXPECT_EQ(DecodeSavedPassword(value, SystemUserDataProtection()), L"");
}

// Reads the REG_SZ value under HKLM's Run key; size is in bytes. Any failure, including a missing
// value, yields "<absent>", so absence can be compared like any other entry.
std::wstring ReadRunEntry()
{
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kRunKey, kAutoStartValueName, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return L"<absent>";
    return value;
}

// Writes the string with its terminating null, so the byte count is (size + 1) * 2.
void PutRunEntry(const std::wstring& value)
{
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, kAutoStartValueName, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

TEST(RegistryValues, AutoStartEntryHoldsTheQuotedProgramPath)
{
    ASSERT_TRUE(SetAutoStart());
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    EXPECT_EQ(ReadRunEntry(), L"\"" + std::wstring(exe) + L"\"");
    EXPECT_TRUE(ClearAutoStart());
    EXPECT_EQ(ReadRunEntry(), L"<absent>");
    // Clearing a second time returns false, because no value is left.
    EXPECT_FALSE(ClearAutoStart()) << "nothing left to remove";
}

TEST(RegistryValues, ProhibitIpSecReadsZeroUntilSet)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRasManKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The value is deleted first, so the absent case holds whatever an earlier run left behind.
    RegDeleteValueW(key, L"ProhibitIpSec");
    EXPECT_EQ(ReadProhibitIpSec(), 0u) << "absent counts as 0";

    const wchar_t text[] = L"1";
    // A REG_SZ holding "1"; sizeof includes the null, so 4 bytes are written.
    RegSetValueExW(key, L"ProhibitIpSec", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    EXPECT_EQ(ReadProhibitIpSec(), 0u) << "a value of the wrong type counts as 0";

    ASSERT_TRUE(SetProhibitIpSec());
    EXPECT_EQ(ReadProhibitIpSec(), 1u);
    DWORD type = 0;
    RegQueryValueExW(key, L"ProhibitIpSec", nullptr, &type, nullptr, nullptr);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    RegDeleteValueW(key, L"ProhibitIpSec");
    RegCloseKey(key);
}

TEST_F(SettingsFile, SavingOptionsSwitchesAutoStartOnlyWhenItChanges)
{
    struct Case
    {
        const char* what;
        const wchar_t* previousOpenRun;
        bool startWithWindows;
        const wchar_t* entryBefore;
        const wchar_t* entryAfter; // "\"<exe>\"" stands for the quoted program path
    };
    // In the third case the Run value holds some other entry. Because OpenRun was already "0" and
    // stays "0", saving must leave it as it is.
    const Case cases[] = {
        {"ticked", L"0", true, L"<absent>", L"\"<exe>\""},
        {"unticked after being on", L"1", false, L"\"<exe>\"", L"<absent>"},
        {"unticked and already off: registry untouched", L"0", false, L"someone else's entry", L"someone else's entry"},
    };
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring quoted = L"\"" + std::wstring(exe) + L"\"";
    // Replaces the placeholder with the quoted program path; any other text stays literal.
    auto expand = [&](const wchar_t* v) { return std::wstring(v) == L"\"<exe>\"" ? quoted : std::wstring(v); };

    for (const Case& c : cases) {
        WriteSetting(kSettingOpenRun, c.previousOpenRun);
        // Clears the entry, then installs the case's starting value, so each case begins from a
        // known registry state.
        ClearAutoStart();
        if (std::wstring(c.entryBefore) != L"<absent>") PutRunEntry(expand(c.entryBefore));

        UserOptions options;
        options.startWithWindows = c.startWithWindows;
        options.closeToTray = true;
        options.autoLogin = true;
        SaveUserOptions(options);

        EXPECT_EQ(ReadRunEntry(), expand(c.entryAfter)) << c.what;
        EXPECT_EQ(ReadSetting(kSettingOpenRun), c.startWithWindows ? L"1" : L"0") << c.what;
        EXPECT_EQ(ReadSetting(kSettingCloseToTray), L"1") << c.what;
        // Remember-password is not set through the options here and reads "0" after each save.
        EXPECT_EQ(ReadSetting(kSettingRememberPassword), L"0") << c.what;
        EXPECT_EQ(ReadSetting(kSettingAutoLogin), L"1") << c.what;
    }
    // Leaves no Run entry behind after the loop.
    ClearAutoStart();
}

} // namespace
