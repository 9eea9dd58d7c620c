// The client's job object. Every program the client starts (the OpenVPN and Shadowsocks helpers, the
// repair tools, the command shell) is placed in it, and the job kills its members when its last handle
// closes. The client holds that handle for its whole life and never closes it, so the system closes it
// when the client ends in any way (a quit, a crash, TerminateProcess) and no helper outlives the client.
#pragma once

#include <windows.h>

// Start a child with CREATE_SUSPENDED, place it, then resume it: it can start nothing of its own before
// it is in the job. False when the system refused (the child then runs outside the job).
bool PlaceInClientJob(HANDLE process);
// CreateProcessW's creation flags plus CREATE_SUSPENDED, and the resume after placing the child.
DWORD SuspendedCreationFlags(DWORD flags);
void PlaceInClientJobAndResume(const PROCESS_INFORMATION& process);
