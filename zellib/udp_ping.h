// Latency probe of an acceleration node: the time a TCP connection to the node takes to open.
//
// TCPing(count, host, port, value) resolves the host once (a name or a dotted address; resolution is not
// timed), then makes `count` connection attempts one after the other. Each attempt's clock starts right
// before connect() and stops when the connection is open; a refused connection or one not open within
// kTcpingConnectTimeoutMs counts as unanswered. Port 0 means kTcpingDefaultPort, 1723: the PPTP control
// port, the one fixed TCP port among the tunnel modes a node offers. The result is the mean of the
// answered attempts in whole milliseconds (rounded up, so an answer is never 0 ms); when none answered it
// is kTcpingNoAnswerMs, which the client shows as a time-out (anything from 501 on). A call takes at most
// count * kTcpingConnectTimeoutMs after resolution.
#pragma once

#include "zellib_api.h"

// Plain constants, not class members: members of an exported class would be imported data on Windows.
inline constexpr int kTcpingDefaultPort = 1723;
inline constexpr int kTcpingConnectTimeoutMs = 1000;
inline constexpr int kTcpingNoAnswerMs = kTcpingConnectTimeoutMs;

struct _udppingvalue
{
    int time = 0;     // milliseconds: the mean connect time, or kTcpingNoAnswerMs
    int sent = 0;     // attempts made
    int received = 0; // attempts that connected
    int minTime = 0;  // fastest answered attempt (0 when none answered)
    int maxTime = 0;  // slowest answered attempt (0 when none answered)
};

class ZELLIB_API CUdpPing
{
public:
    CUdpPing();
    CUdpPing(const CUdpPing&) = delete;
    CUdpPing& operator=(const CUdpPing&) = delete;
    virtual ~CUdpPing();

    // Fills `value` and returns the number of attempts that connected (0: the node did not answer, the
    // name did not resolve, or the arguments were unusable: a count below 1 or a port outside 0..65535).
    int TCPing(int count, const char* host, int port, _udppingvalue& value);
};
