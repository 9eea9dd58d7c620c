// The connection log as the settings window shows it: the whole file, from the ANSI code page.
#pragma once

#include <string>

// Empty when the log is missing or cannot be read. The file is opened with writers allowed, as the
// tunnel's threads may be appending to it meanwhile.
std::wstring ReadConnLogText(const std::wstring& path);
