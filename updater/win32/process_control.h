// The two things the updater does to other programs: stop the running client before its files are
// replaced, and start it again afterwards.
#pragma once
#include <string>

namespace kavo::updater::win32 {

// Terminates the first process (other than this one) whose executable file name equals name, ignoring
// case, and waits a few seconds for it to end so that its files are free when unpacking starts.
// False when no such process was found.
bool StopProcessByName(const std::wstring& name);

// Starts the program at path (quoted, so a folder with spaces cannot start another program) with its
// own folder as the current one. False when it cannot be started.
bool StartProgram(const std::wstring& path);

} // namespace kavo::updater::win32
