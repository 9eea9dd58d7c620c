// Collects status lines written from any thread.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "log_sink.h"

// Sink captures this, so the recorder must outlive every sink it hands out.
class LogRecorder
{
public:
    LogSink Sink()
    {
        return [this](const std::wstring& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        };
    }
    std::vector<std::wstring> Lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    int Count(const std::wstring& line) const
    {
        // Counts on a copy taken by Lines, so the lock is not held while counting.
        const auto lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Exact whole-line match, not a substring search.
    bool Contains(const std::wstring& line) const { return Count(line) > 0; }

private:
    mutable std::mutex mutex_;
    std::vector<std::wstring> lines_;
};
