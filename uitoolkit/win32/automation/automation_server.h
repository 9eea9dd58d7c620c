// The automation channel, a test-only module (ZelUIAutomation.dll) that the release set never contains.
// ZelUI.dll loads it from its own folder when it is there (automation_module.h) and calls its one export,
// which serves the line protocol of automation_protocol.h on 127.0.0.1 at a port the system picks, and
// writes that port to "<program>-automation.port" beside the program. A server thread accepts drivers;
// everything that touches a window runs on that window's UI thread. README.md beside the toolkit
// describes the commands. The module takes no settings at all, from the environment or elsewhere.
#pragma once

// Starts the server; ZelUI.dll calls it once per process.
extern "C" __declspec(dllexport) void ZelUIStartAutomation();
