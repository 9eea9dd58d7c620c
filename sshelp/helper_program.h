// The helper from its arguments to its end: decode the settings (a malformed text is refused with a line
// in "sshelp.log" and exit status 2), open the listeners, report their ports in "sshelp.ini", and serve
// until the process is ended, rewriting the traffic figures in the report each second. Files are named
// relative to the current folder, the working folder the client starts the helper in.
#pragma once

#include "pac_script.h"

#include <functional>
#include <string>
#include <vector>

using RouteEntriesSource = std::function<std::vector<RouteEntry>(long listId)>;

int RunHelper(const std::vector<std::string>& arguments, RouteEntriesSource routeEntries);
