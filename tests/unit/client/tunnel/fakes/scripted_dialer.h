// A dialer that plays a fixed list of notifications from Connect and then either returns or, like the
// OpenVPN and high-speed dialers, stays in Connect until it is disconnected. Its tunnel can be made to
// vanish to exercise the connection monitor.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "dail_base.h"

class ScriptedDialer : public CDailBase
{
public:
    struct Step
    {
        int32_t code;
        int32_t value;
    };

    ScriptedDialer(std::vector<Step> steps, bool blocksWhileUp, std::wstring localAddress)
        : steps_(std::move(steps)), blocks_(blocksWhileUp), address_(std::move(localAddress))
    {}

    int Connect(const TunnelParams* params, DialNotify notify, void* context) override;
    int Disconnect() override;
    int IsConnected(uint32_t* traffic) override;

    // The tunnel disappears without any notification (a remote drop).
    void Vanish();
    int ConnectCount() const { return connects_.load(); }
    int DisconnectCount() const { return disconnects_.load(); }
    int32_t LastMode() const { return lastMode_.load(); }

private:
    std::vector<Step> steps_;
    const bool blocks_;
    const std::wstring address_;
    std::atomic<int> connects_{0};
    std::atomic<int> disconnects_{0};
    std::atomic<int32_t> lastMode_{-1};
    std::atomic<bool> up_{false};
    void* context_ = nullptr;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool stop_ = false;
};
