// Request counts, errors and latency percentiles of a load run, per operation and over all of them;
// the load tool's workers each fill one and they are merged at the end.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kavo::server::load {

class LatencySummary
{
public:
    void Add(const std::string& operation, std::int64_t micros, bool ok);
    void Merge(const LatencySummary& other);

    std::int64_t Requests() const;
    std::int64_t Errors() const;
    // The p-th percentile (0..100) in microseconds by the nearest-rank method; 0 without samples.
    std::int64_t Percentile(double p) const;
    std::int64_t Percentile(const std::string& operation, double p) const;

    // One line per operation and a total line: count, errors, p50 and p99 in milliseconds, and the rate
    // over the given wall-clock seconds.
    std::string Report(double seconds) const;

private:
    struct Samples
    {
        std::vector<std::int64_t> micros;
        std::int64_t errors = 0;
    };
    static std::int64_t PercentileOf(std::vector<std::int64_t> micros, double p);
    std::map<std::string, Samples> byOperation_;
};

} // namespace kavo::server::load
