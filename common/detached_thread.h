// Work that runs on a thread of its own which nobody waits for (probe passes, fire-and-forget requests).
#pragma once

#include <functional>

// Starts `body` on a new detached thread. False when the system could not start one; `body` is then
// not run.
bool StartDetachedThread(std::function<void()> body);
