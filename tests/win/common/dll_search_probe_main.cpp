// "dll_search_probe restrict NAME" starts as every program of ours does and then loads NAME by bare name,
// as code that loads an optional system library does; "dll_search_probe plain NAME" skips the start.
// The exit code says whether a library was loaded (0) or not (1).
#include "win32/dll_search.h"

#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return 2;
    if (std::wcscmp(argv[1], L"restrict") == 0) RestrictDllSearchToSystemAndProgramFolders();
    return LoadLibraryW(argv[2]) != nullptr ? 0 : 1;
}
