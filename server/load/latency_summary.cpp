/*
 * Collects latency samples in microseconds and error counts per operation name. Summaries from
 * several workers can be merged into one. Nearest-rank percentiles and a text report are computed
 * from them, one line per operation plus an "all" line over the pooled samples.
 */
#include "latency_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kavo::server::load {

void LatencySummary::Add(const std::string& operation, std::int64_t micros, bool ok)
{
    // operator[] creates the operation's entry on its first sample.
    Samples& samples = byOperation_[operation];
    samples.micros.push_back(micros);
    if (!ok) ++samples.errors;
}

void LatencySummary::Merge(const LatencySummary& other)
{
    // Appends the other summary's samples and errors; the other summary is left unchanged.
    for (const auto& [operation, samples] : other.byOperation_) {
        Samples& mine = byOperation_[operation];
        mine.micros.insert(mine.micros.end(), samples.micros.begin(), samples.micros.end());
        mine.errors += samples.errors;
    }
}

std::int64_t LatencySummary::Requests() const
{
    std::int64_t count = 0;
    for (const auto& entry : byOperation_) count += static_cast<std::int64_t>(entry.second.micros.size());
    return count;
}

std::int64_t LatencySummary::Errors() const
{
    std::int64_t count = 0;
    for (const auto& entry : byOperation_) count += entry.second.errors;
    return count;
}

// Takes the vector by value so nth_element can reorder a copy. Uses nearest rank: 200 samples at
// p=99 give rank ceil(198)=198, index 197. Three samples at p=50 give rank 2, index 1. p=0 gives
// index 0, and p above 100 is held to the last sample.
std::int64_t LatencySummary::PercentileOf(std::vector<std::int64_t> micros, double p)
{
    if (micros.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(micros.size())));
    const size_t index = std::min(micros.size() - 1, rank == 0 ? 0 : rank - 1);
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(index), micros.end());
    return micros[index];
}

std::int64_t LatencySummary::Percentile(double p) const
{
    // Pools every sample, so "all" is a percentile of the union, not an average of the
    // per-operation percentiles.
    std::vector<std::int64_t> all;
    for (const auto& entry : byOperation_)
        all.insert(all.end(), entry.second.micros.begin(), entry.second.micros.end());
    return PercentileOf(std::move(all), p);
}

std::int64_t LatencySummary::Percentile(const std::string& operation, double p) const
{
    const auto found = byOperation_.find(operation);
    // An operation with no samples gives 0.
    return found == byOperation_.end() ? 0 : PercentileOf(found->second.micros, p);
}

std::string LatencySummary::Report(double seconds) const
{
    std::string out;
    char line[256];
    auto add = [&](const std::string& name, std::int64_t count, std::int64_t errors, std::int64_t p50,
                   std::int64_t p99) {
        // A rate is shown only for a positive duration, otherwise 0. Microseconds are divided by
        // 1000 to print milliseconds.
        std::snprintf(line, sizeof line, "%-14s %9lld requests %6lld errors %9.1f/s  p50 %7.2f ms  p99 %7.2f ms\n",
                      name.c_str(), static_cast<long long>(count), static_cast<long long>(errors),
                      seconds > 0 ? static_cast<double>(count) / seconds : 0.0, static_cast<double>(p50) / 1000.0,
                      static_cast<double>(p99) / 1000.0);
        out += line;
    };
    for (const auto& [operation, samples] : byOperation_)
        add(operation, static_cast<std::int64_t>(samples.micros.size()), samples.errors, Percentile(operation, 50),
            Percentile(operation, 99));
    // The "all" line comes last, after every operation's line.
    add("all", Requests(), Errors(), Percentile(50), Percentile(99));
    return out;
}

} // namespace kavo::server::load
