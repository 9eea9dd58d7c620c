// The socket part of the latency probe: resolve a host once (probe_target.cpp), then time single TCP
// connection attempts to it (one implementation per platform).
#pragma once

#include <string>

struct ProbeTarget
{
    unsigned char address[128]; // a sockaddr of the resolved family
    int length = 0;
};

// Sockets need a per-process start on Windows; these pair like constructor and destructor.
void StartProbeSockets();
void StopProbeSockets();

// The first address `host` resolves to (IPv4 preferred) with `port`; false when it does not resolve.
bool ResolveProbeTarget(const std::string& host, int port, ProbeTarget& target);

// Milliseconds from the start of connect() until the connection is open, or a negative value when it is
// refused, fails, or is not open within timeoutMs.
double TimeOneConnect(const ProbeTarget& target, int timeoutMs);
