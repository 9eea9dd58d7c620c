// Ends a request's connection without any answer, for the "close" fault. The HTTP library offers no way
// to drop a connection from a handler, so the socket is found by its two addresses and shut down; the
// library's own attempt to answer then fails and it closes the socket as after any broken connection.
#pragma once

#include <string>

namespace kavo::server {

// True when a socket with these addresses was found and shut down.
bool ShutDownConnection(const std::string& localAddress, int localPort, const std::string& remoteAddress,
                        int remotePort);

} // namespace kavo::server
