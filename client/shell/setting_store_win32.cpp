// config.ini through the profile functions; each call reads or writes one whole key, so no lock is needed
// between the threads that use it.
#include "client/shell/setting_store.h"

#include "client/shell/paths.h"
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
