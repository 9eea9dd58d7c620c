/*
 * Connect plays steps_ through the caller's callback and keeps that callback and its context for
 * Disconnect. A blocking dialer that came up then waits on ended_ until Disconnect or Vanish sets
 * stop_.
 */
#include "scripted_dialer.h"

int ScriptedDialer::Connect(const TunnelParams* params, DialNotify notify, void* context)
{
    connects_.fetch_add(1);
    lastMode_.store(params->mode);
    notify_ = notify;
    context_ = context;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clearing stop_ keeps a stop left by an earlier Disconnect from ending this dial at once.
        stop_ = false;
    }
    // A cancel that came before the line above has lost its stop; like the real dialers, a cancelled dial
    // ends before it begins.
    if (DialCancelled()) return 0;
    SetLocalAddress(address_);
    for (const Step& step : steps_) {
        if (step.code == 1) up_.store(true);
        notify(context, step.code, step.value);
    }
    // The result is 1 only if some step had code 1. Steps {0,20},{1,0} with blocks_ wait below,
    // while a list without code 1 returns 0 at once even when blocks_ is set.
    if (!blocks_ || !up_.load()) return up_.load() ? 1 : 0;
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return stop_; });
    return 1;
}

int ScriptedDialer::Disconnect()
{
    disconnects_.fetch_add(1);
    const bool wasUp = up_.exchange(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    ended_.notify_all();
    // Sends 3 if the tunnel had been up and 2 otherwise; nothing is sent if Connect never stored a
    // callback.
    if (notify_) notify_(context_, wasUp ? 3 : 2, 0);
    return 1;
}

int ScriptedDialer::IsConnected(uint32_t* traffic) { return up_.load() ? 1 : 0; }

void ScriptedDialer::Vanish()
{
    // Unlike Disconnect, this neither counts nor notifies.
    up_.store(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    ended_.notify_all();
}
