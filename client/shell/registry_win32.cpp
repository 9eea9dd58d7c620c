// The two machine-wide values. Keys are opened, never created: on a system without them the client has
// nothing to switch, and without elevation the opens fail and nothing changes.
#include "file_system.h"
#include "client/shell/registry.h"

#include <windows.h>

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRasManParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\RasMan\\Parameters";
constexpr wchar_t kProhibitIpSecValueName[] = L"ProhibitIpSec";

// An open registry key, closed on every path.
class RegistryKey
{
public:
    // A failed open leaves the handle null; every caller checks get() before using it, so a
    // missing key or refused access becomes a false or zero answer.
    RegistryKey(const wchar_t* path, REGSAM access)
    {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey()
    {
        if (key_) RegCloseKey(key_);
    }
    // Copies are forbidden so that the handle is closed exactly once.
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

bool SetAutoStart()
{
    RegistryKey run(kRunKey, KEY_WRITE);
    if (!run.get()) return false;
    // Quoted so that a path with spaces stays one command.
    const std::wstring command = L"\"" + ExecutablePath() + L"\"";
    // A 20-character path gives 22 quoted characters plus the zero, 23 wide characters, 46 bytes.
    const DWORD bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)); // with its zero
    return RegSetValueExW(run.get(), kAutoStartValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                          bytes) == ERROR_SUCCESS;
}

bool ClearAutoStart()
{
    RegistryKey run(kRunKey, KEY_WRITE);
    // A value that is already absent makes the delete fail, so this answers false.
    return run.get() && RegDeleteValueW(run.get(), kAutoStartValueName) == ERROR_SUCCESS;
}

unsigned long ReadProhibitIpSec()
{
    RegistryKey parameters(kRasManParametersKey, KEY_READ);
    if (!parameters.get()) return 0;
    DWORD value = 0, type = 0, size = sizeof value;
    // A value of another type or size also reads as 0, like a missing one.
    if (RegQueryValueExW(parameters.get(), kProhibitIpSecValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return 0;
    return value;
}

bool SetProhibitIpSec()
{
    RegistryKey parameters(kRasManParametersKey, KEY_WRITE);
    // Writes 1 whatever was stored before; the key must already exist.
    const DWORD on = 1;
    return parameters.get() && RegSetValueExW(parameters.get(), kProhibitIpSecValueName, 0, REG_DWORD,
                                              reinterpret_cast<const BYTE*>(&on), sizeof on) == ERROR_SUCCESS;
}
