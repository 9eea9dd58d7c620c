// The automation channel: when the environment variable ZELUI_AUTOMATION_PORT is set, the process serves
// the line protocol of automation_protocol.h on 127.0.0.1 at that port (0: any free port, written to the
// file named by ZELUI_AUTOMATION_PORTFILE). A server thread accepts drivers; everything that touches a
// window runs on that window's UI thread. README.md beside the toolkit describes the commands.
#pragma once

namespace ZelUI {

// Starts the server once per process if the environment asks for it; later calls do nothing.
void StartAutomationFromEnvironment();

} // namespace ZelUI
