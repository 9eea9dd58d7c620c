// config.ini through the profile functions; each call reads or writes one whole key, so no lock is needed
// between the threads that use it.
#include "client/shell/setting_store.h"

#include "client/shell/paths.h"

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
