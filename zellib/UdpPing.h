// Latency probe of an acceleration node: the time a TCP connection to the node takes to open.
//
// TCPing(count, host, port, value) resolves the host once (a name or a dotted address; resolution is not
// timed), then makes `count` connection attempts one after the other. Each attempt's clock starts right
// before connect() and stops when the connection is open; a refused connection or one not open within
// kConnectTimeoutMs counts as unanswered. Port 0 means kDefaultPort, 1723: the PPTP control port, the
// one fixed TCP port among the tunnel modes a node offers. The result is the mean of the answered attempts in
// whole milliseconds (rounded up, so an answer is never 0 ms); when none answered it is kNoAnswerMs,
// which the client shows as a time-out (anything from 501 on). At most count * kConnectTimeoutMs passes.
#pragma once

#include "ZelLibApi.h"

struct _udppingvalue {
    int time = 0;     // milliseconds: the mean connect time, or CUdpPing::kNoAnswerMs
    int sent = 0;     // attempts made
    int received = 0; // attempts that connected
    int minTime = 0;  // fastest answered attempt (0 when none answered)
    int maxTime = 0;  // slowest answered attempt (0 when none answered)
};

class ZELLIB_API CUdpPing {
public:
    static constexpr int kDefaultPort = 1723;
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kNoAnswerMs = kConnectTimeoutMs;

    CUdpPing();
    CUdpPing(const CUdpPing&) = delete;
    CUdpPing& operator=(const CUdpPing&) = delete;
    virtual ~CUdpPing();

    // Fills `value` and returns the number of attempts that connected (0: the node did not answer, the
    // name did not resolve, or the arguments were unusable: a count below 1 or a port outside 0..65535).
    int TCPing(int count, const char* host, int port, _udppingvalue& value);
};
