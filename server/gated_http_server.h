// The HTTP library's server with the limits it lacks: each accepted connection first takes a place in a
// ConnectionGate for its client address (over the limit it is closed at once), then serves at most a set
// number of kept-alive requests, each of which must keep arriving within the read time-out. The library
// lets a subclass take over a connection's lifetime; the request parsing and routing stay the library's.
#pragma once

#include "connection_gate.h"
#include "serve_settings.h"

#include <httplib.h>

namespace kavo::server {

class GatedHttpServer : public httplib::Server
{
public:
    GatedHttpServer(ConnectionGate& gate, const ConnectionLimits& limits);

    // The library listens with a backlog of 5: a burst of clients then waits out SYN retries of a second
    // and more. Called after binding; listening again on a listening socket only changes its backlog.
    void WidenBacklog(int backlog);

private:
    bool process_and_close_socket(socket_t sock) override;
    bool Stopping() const;

    ConnectionGate& gate_;
    const ConnectionLimits limits_;
};

} // namespace kavo::server
