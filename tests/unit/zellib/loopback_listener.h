// TCP listeners on 127.0.0.1 that play the nodes the latency probe meets: one that answers, one whose
// accept queue is full so new connection requests go unanswered, and a port nobody listens on.
#pragma once

#include <memory>

class LoopbackListener
{
public:
    enum class Kind {
        Answering, // accepts and closes every connection
        Silent,    // backlog 0, already holding one connection, never accepting: further SYNs are dropped
    };
    explicit LoopbackListener(Kind kind);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A loopback port that was free a moment ago: connecting to it is refused.
int ClosedLoopbackPort();
