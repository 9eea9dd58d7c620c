#include "dll_search.h"

#include <windows.h>

bool RestrictDllSearchToSystemAndProgramFolders()
{
    // Taken by name: Windows 7 has the call only with KB2533623.
    typedef BOOL(WINAPI * SetDefaultDllDirectoriesFunction)(DWORD);
    const SetDefaultDllDirectoriesFunction setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"));
    if (setDefault != NULL && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR))
        return true;
    ::SetDllDirectoryW(L""); // an empty string takes the current folder out of the classic search
    return false;
}
