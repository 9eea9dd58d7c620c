// Where the client keeps its files: everything lives beside the program, in the module folder and its
// "data" subfolder (settings, connection log, catalogue, phone book). On Windows the module folder comes
// from GetModuleFileNameW and ends with a backslash; the host build, which runs the portable modules
// natively, takes the executable's folder from /proc/self/exe and uses "/".
#pragma once

#include <string>

// Folder of the running executable, with its trailing separator.
std::wstring GetModuleFolder();
// GetModuleFolder() followed by "data", without a trailing separator.
std::wstring GetDataFolder();
// The connection log, "conn.log" in the data folder.
std::wstring GetConnLogPath();

bool FolderExists(const std::wstring& path);
// Creates the folder and any missing parents; true when the folder exists afterwards. A trailing
// separator is accepted; a drive alone ("C:", "C:\") is never created, only checked.
bool CreateFolderTree(const std::wstring& path);
