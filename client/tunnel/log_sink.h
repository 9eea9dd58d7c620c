// Where the tunnel code writes its status lines: the connection log in the client, a recorder in tests.
// The sink is called from any of the tunnel's threads and must be safe for that.
#pragma once

#include <functional>
#include <string>

using LogSink = std::function<void(const std::wstring& line)>;
