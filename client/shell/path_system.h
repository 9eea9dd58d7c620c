// The few file-system facts the path helpers take from the platform (paths_posix.cpp,
// paths_win32.cpp); the rules built on them live in paths.cpp.
#pragma once

#include <string>

// Full path of the running executable.
std::wstring ExecutablePath();
// The separator the platform writes, and whether a character separates path parts ("\" and "/" on Windows).
wchar_t PathSeparator();
bool IsPathSeparator(wchar_t c);
// A drive on its own, such as "C:" or "C:\": something that exists or not but is never created.
bool IsVolumeRoot(const std::wstring& path);
// Creates one folder whose parent exists.
bool MakeFolder(const std::wstring& path);
