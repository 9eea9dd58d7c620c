// Loopback stand-ins for acceleration nodes, at the latency probe's port (1723) on addresses of their own in
// 127.0.0.0/8, so that tests running side by side do not meet:
//  - an answering node: a listener whose connections complete in the system's queue;
//  - a silent node: a listener whose one-place queue is kept full, so further connection attempts get no
//    answer at all and each probe runs into its time limit (a node that drops packets);
//  - a refused address (nobody listens) is just RefusedNodeAddress().
#pragma once

#include <winsock2.h>

#include <string>

class LoopbackNode
{
public:
    enum Kind { Answering, Silent };
    explicit LoopbackNode(Kind kind);
    ~LoopbackNode();
    LoopbackNode(const LoopbackNode&) = delete;
    LoopbackNode& operator=(const LoopbackNode&) = delete;

    bool Ready() const { return listener_ != INVALID_SOCKET; }
    const std::string& Address() const { return address_; }

private:
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET filler_ = INVALID_SOCKET;
    std::string address_;
};

std::string RefusedNodeAddress();
