// The network repair tools: each runs a console program hidden, reads its output and judges it with the
// rules of repair_rules.h. All answer 1 for success and 0 for failure.
#pragma once

#include <string>

// omodeFolder: the program folder followed by "omode" (no trailing backslash).
int InstallRootCertificate(const std::wstring& omodeFolder);
int DeleteRootCertificate(const std::wstring& omodeFolder);
int InstallAdapterDriver(const std::wstring& omodeFolder);
int RemoveAdapterDriver(const std::wstring& omodeFolder);
// A command line found through the search path; 1 once its output has ended.
int RunCommand(const std::wstring& commandLine);
// 0 without running anything when the adapter name or DNS text could break out of the command.
int SetAdapterDns(const std::wstring& adapterName, const std::wstring& dns);
// Writes the service repair script to `scriptPath` (its folder is created) and opens it in a visible
// console; does not wait.
// False when the script could not be written or the console not started.
bool RepairServices(const std::wstring& scriptPath);
