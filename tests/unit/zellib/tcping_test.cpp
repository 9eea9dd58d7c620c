// The latency probe against real loopback sockets: a node that answers, one that refuses, one that stays
// silent, and arguments the probe cannot use.
#include "udp_ping.h"
#include "loopback_listener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CUdpPing, AnsweringNodeGivesItsConnectTime)
{
    LoopbackListener node(LoopbackListener::Kind::Answering);
    for (const char* host : {"127.0.0.1", "localhost"}) {
        CUdpPing ping;
        _udppingvalue value;
        // Both of the 2 attempts must succeed against a listener that accepts every connection.
        // The host is tried as a literal address and as a name that has to be resolved.
        EXPECT_EQ(ping.TCPing(2, host, node.Port(), value), 2) << host;
        EXPECT_GE(value.time, 1) << host;
        EXPECT_LT(value.time, 501) << host;
        EXPECT_EQ(value.sent, 2);
        EXPECT_EQ(value.received, 2);
        EXPECT_LE(value.minTime, value.time);
        EXPECT_GE(value.maxTime, value.time);
    }
}

TEST(CUdpPing, NodesThatDoNotAnswerReportATimeOut)
{
    LoopbackListener silent(LoopbackListener::Kind::Silent);
    struct Case
    {
        const char* what;
        int count;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"closed port", 2, "127.0.0.1", ClosedLoopbackPort()},
        {"full accept queue", 2, "127.0.0.1", silent.Port()},
        {"no attempts", 0, "127.0.0.1", 1},
        {"port out of range", 2, "127.0.0.1", 70000},
        {"negative port", 2, "127.0.0.1", -1},
        {"no host", 2, nullptr, 1},
        {"host that is no address", 2, "", 1},
    };
    for (const Case& c : cases) {
        CUdpPing ping;
        _udppingvalue value;
        // Seeded with a value other than the no-answer time, so the next check proves that TCPing
        // wrote the field.
        value.time = 7;
        EXPECT_EQ(ping.TCPing(c.count, c.host, c.port, value), 0) << c.what;
        EXPECT_EQ(value.time, kTcpingNoAnswerMs) << c.what;
        // The no-answer value has to lie above the 500 ms ceiling that answering nodes are held
        // to, so the two results can never be confused.
        EXPECT_GE(value.time, 501) << c.what;
        EXPECT_EQ(value.received, 0) << c.what;
    }
}

} // namespace
