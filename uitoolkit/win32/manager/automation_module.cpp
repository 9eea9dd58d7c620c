#include "automation_module.h"

#include <windows.h>

#include <string>

namespace ZelUI {
namespace {

constexpr wchar_t kModuleName[] = L"ZelUIAutomation.dll";
constexpr char kStartExport[] = "ZelUIStartAutomation";

// The full path of the module that holds this function: ZelUI.dll, wherever it was loaded from.
std::wstring OwnModulePath()
{
    HMODULE self = NULL;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&OwnModulePath), &self))
        return std::wstring();
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(self, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ModuleBesideToolkit()
{
    const std::wstring own = OwnModulePath();
    const size_t slash = own.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return std::wstring();
    return own.substr(0, slash + 1) + kModuleName;
}

} // namespace

void StartAutomationModuleIfPresent()
{
    static bool tried = false;
    if (tried) return;
    tried = true;
    const std::wstring path = ModuleBesideToolkit();
    if (path.empty() || ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    // A full path: the loader takes exactly this file and finds its own imports (ZelUI.dll, the runtime)
    // among the modules already loaded, in its folder or in the system folder.
    HMODULE module =
        ::LoadLibraryExW(path.c_str(), NULL, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == NULL) return;
    typedef void(__cdecl * StartFunction)();
    StartFunction start = reinterpret_cast<StartFunction>(::GetProcAddress(module, kStartExport));
    if (start != NULL) start();
}

} // namespace ZelUI
