// Whether this system may dial IKEv2: the Windows version from ntdll's RtlGetNtVersionNumbers (which,
// unlike GetVersionEx, is not bent by compatibility settings) and, on later versions, whether a 32-bit
// process runs on a 64-bit system. Both functions are looked up at run time, as either may be missing.
#include "acceleration_panel.h"

#include <optional>

#include "acceleration_rules.h"
#include "win32/system_library.h"

namespace {

std::optional<bool> RunsUnderWow64()
{
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    SystemLibrary kernel32(L"kernel32.dll");
    const auto isWow64Process = kernel32.Find<IsWow64ProcessFn>("IsWow64Process");
    if (!isWow64Process) return std::nullopt;
    BOOL wow64 = FALSE;
    isWow64Process(::GetCurrentProcess(), &wow64); // a failed call leaves FALSE: not under WOW64
    return wow64 != FALSE;
}

} // namespace

bool ComputeIkev2Capable()
{
    using RtlGetNtVersionNumbersFn = void(WINAPI*)(DWORD*, DWORD*, DWORD*);
    DWORD major = 0, minor = 0, build = 0;
    SystemLibrary ntdll(L"ntdll.dll");
    if (const auto versionNumbers = ntdll.Find<RtlGetNtVersionNumbersFn>("RtlGetNtVersionNumbers"))
        versionNumbers(&major, &minor, &build);
    // Only versions after 6.x ask about WOW64, so only then is IsWow64Process looked up.
    if (major <= 6) return Ikev2CapableFor(major, minor, std::nullopt);
    return Ikev2CapableFor(major, minor, RunsUnderWow64());
}
