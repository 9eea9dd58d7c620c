// The file-system calls every program makes, over wide paths: the client's data files, the toolkit's
// skins and the updater's install folder all go through here. Windows passes the paths to the W functions
// as they are; the host build, which runs the portable modules natively, passes them as UTF-8 and reads
// "\" as "/", so paths written the Windows way work in host tests too.
//
// The rule that builds on these calls (creating a chain of folders) lives in file_system.cpp; the calls
// themselves in file_system_posix.cpp and file_system_win32.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

// Full path of the running executable.
std::wstring ExecutablePath();

// The separator this system writes, and whether a character separates path parts ("\" and "/" on
// Windows, "/" on the host).
wchar_t PathSeparator();
bool IsPathSeparator(wchar_t c);

// A narrow path the way the C runtime's narrow functions read it (the ANSI code page on Windows, UTF-8 on
// the host), as a wide one.
std::wstring NarrowPathToWide(const std::string& path);

// A file that exists and is not a folder, and a folder that exists.
bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);

// Creates the folder and any missing parents; true when the folder exists afterwards. A trailing
// separator is accepted; a drive alone ("C:", "C:\") is never created, only checked. Only the missing
// part of the chain is made: folders that exist are left as they are.
bool CreateFolderChain(const std::wstring& path);

// Binary streams. Reading lets others read, write and delete the file meanwhile; writing creates the file
// or empties it. nullptr when the file cannot be opened.
std::FILE* OpenFileForReading(const std::wstring& path);
std::FILE* OpenFileForWriting(const std::wstring& path);
// Positions and sizes beyond 2 GB, which fseek and ftell cannot reach on Windows.
bool SeekFile(std::FILE* file, std::uint64_t offset);
bool FileLength(std::FILE* file, std::uint64_t& length);

// Appends `bytes` to the file (created when missing) in a single write at its end, with others allowed
// to read and write the file meanwhile; false when the file cannot be opened or written.
bool AppendToFile(const std::wstring& path, std::string_view bytes);
bool RemoveFile(const std::wstring& path);
// Moves a file to a new name, replacing a file that has that name already.
bool RenameFile(const std::wstring& from, const std::wstring& to);

// Sets the last-write time, and the creation time where the system keeps one, to `local` read as local
// time; the access time is left alone.
bool SetFileTimes(const std::wstring& path, const std::tm& local);

// The two system facts folder creation is built on; CreateFolderChain is what callers use.
namespace file_system_detail {
// A drive on its own, such as "C:" or "C:\": something that exists or not but is never created.
bool IsVolumeRoot(const std::wstring& path);
// Creates one folder whose parent exists.
bool MakeFolder(const std::wstring& path);
} // namespace file_system_detail
