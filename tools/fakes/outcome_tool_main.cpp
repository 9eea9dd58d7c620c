// Stands in for certutil.exe and tapinstall.exe: records its command line in "<name>_calls.txt" and prints
// the lines of "<name>_outcome.txt" (both in its current folder), then exits.
#include "fake_files.h"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find_last_of(L'.'));
    const std::string base(name.begin(), name.end());
    AppendLine((base + "_calls.txt").c_str(), CommandLineUtf8());
    for (const auto& line : ReadLines((base + "_outcome.txt").c_str())) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}
