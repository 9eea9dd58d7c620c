/*
 * Runs the TCP connect probe: the object's constructor and destructor start and stop platform
 * sockets, and TCPing resolves once, then times each attempt.
 */
#include "udp_ping.h"

#include "tcp_connect.h"

#include <cmath>

CUdpPing::CUdpPing() { StartProbeSockets(); }

CUdpPing::~CUdpPing() { StopProbeSockets(); }

int CUdpPing::TCPing(int count, const char* host, int port, _udppingvalue& value)
{
    value = _udppingvalue();
    value.time = kTcpingNoAnswerMs;
    if (count < 1 || port < 0 || port > 65535 || !host) return 0;
    ProbeTarget target;
    if (!ResolveProbeTarget(host, port == 0 ? kTcpingDefaultPort : port, target)) return 0;

    double total = 0;
    for (int attempt = 0; attempt < count; ++attempt) {
        ++value.sent;
        const double ms = TimeOneConnect(target, kTcpingConnectTimeoutMs);
        if (ms < 0) continue;
        // Each answered time rounds up to at least 1 ms: 0.2 ms gives 1, and 12.1 ms gives 13.
        const int rounded = static_cast<int>(std::ceil(ms)) > 0 ? static_cast<int>(std::ceil(ms)) : 1;
        value.minTime = value.received == 0 || rounded < value.minTime ? rounded : value.minTime;
        value.maxTime = rounded > value.maxTime ? rounded : value.maxTime;
        total += ms;
        ++value.received;
    }
    if (value.received > 0) {
        // The mean is of the unrounded times: 2.2 and 3.1 ms give 2.65, reported as 3.
        const int mean = static_cast<int>(std::ceil(total / value.received));
        value.time = mean > 0 ? mean : 1;
    }
    return value.received;
}
