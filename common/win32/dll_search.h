// Where a program's later library loads may come from. Windows' classic search for a library named
// without a folder includes the current folder, which for a program started from a download folder, a
// share, or an autostart (the system folder) is not the program's to choose: a file planted there
// under the name of a system library would run inside the program. Every program calls this first thing,
// before it loads anything optional.
#pragma once

// Limits the search to the system folder and the program's own folder. False when the system cannot
// (a Windows 7 without the update that brought the call); the current folder is then at least removed.
bool RestrictDllSearchToSystemAndProgramFolders();
