// kavo-load: simulates N clients of the service (login, node list, loads, a mode-5 session with its
// heartbeats) spread evenly over a time span, against one or several service instances, and prints the
// requests per second and the p50/p99 latencies per operation. Exit code 1 when any request failed.
// With --users N, client i logs in as the --user name followed by i modulo N ("load0", "load1"...).
#include "command_line.h"
#include "digest.h"
#include "latency_summary.h"
#include "simulated_client.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

using namespace kavo::server;
using namespace kavo::server::load;

namespace {

using Clock = std::chrono::steady_clock;

// Prints the error and the accepted options to standard error; the 2 it returns is the exit code
// for a bad command line, kept apart from 1, which means failed requests.
int Usage(const std::string& error)
{
    std::cerr << "kavo-load: " << error
              << "\nusage: kavo-load --target http://HOST:PORT [--target ...] [--clients N] [--duration SECONDS]\n"
                 "                 [--workers N] [--user NAME] [--users N] [--password TEXT] [--heartbeats N]\n";
    return 2;
}

// An absent option leaves value at its default; otherwise the whole text must be an integer of at
// least low, so "12x" or "-1" with low 0 give false, and text stoi cannot read throws and is
// caught.
bool ReadCount(const CommandOptions& options, const std::string& name, int low, int& value)
{
    const auto text = options.Get(name);
    if (!text) return true;
    try {
        size_t used = 0;
        value = std::stoi(*text, &used);
        return used == text->size() && value >= low;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    CommandOptions options;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc),
                       {{"target", true},
                        {"clients", true},
                        {"duration", true},
                        {"workers", true},
                        {"user", true},
                        {"password", true},
                        {"heartbeats", true},
                        {"users", true}},
                       error))
        return Usage(error);
    const std::vector<std::string> targets = options.All("target");
    if (targets.empty()) return Usage("--target is required");
    int clients = 100, duration = 10, workers = 32, users = 0;
    ClientPlan plan{options.Get("user").value_or("demo"), Md5Hex(options.Get("password").value_or("kavo123")), 3};
    if (!ReadCount(options, "clients", 1, clients) || !ReadCount(options, "duration", 0, duration) ||
        !ReadCount(options, "workers", 1, workers) || !ReadCount(options, "heartbeats", 0, plan.heartbeats) ||
        !ReadCount(options, "users", 0, users))
        return Usage("bad number");

    // Done once before any worker builds its curl handle, and undone only after every thread has
    // joined.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::atomic<int> next{0};
    // Each worker writes only its own summary, so no lock is needed; they are merged after the
    // join.
    std::vector<LatencySummary> summaries(static_cast<size_t>(workers));
    const Clock::time_point start = Clock::now();
    // Client i starts at start plus i times spacing: 100 clients over 10 s gives 0.1 s, so client
    // 37 starts at 3.7 s; a duration of 0 starts them all at once.
    const auto spacing = std::chrono::duration<double>(duration) / clients;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            SimulatedClient client;
            // The atomic counter hands each client number to exactly one worker; a worker stops
            // once it draws a number at or above clients, so extra workers end at once.
            for (int index = next++; index < clients; index = next++) {
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(spacing * index));
                ClientPlan mine = plan;
                if (users > 0) mine.user += std::to_string(index % users);
                // Client i goes to target i modulo the number of targets, so clients are spread
                // over the instances in turn.
                client.Visit(targets[static_cast<size_t>(index) % targets.size()], SourceAddressOf(index), mine,
                             summaries[static_cast<size_t>(w)]);
            }
        });
    for (std::thread& thread : threads) thread.join();
    // Measured after the join, so the rate also covers the time the last visits took beyond the
    // planned span.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    LatencySummary total;
    for (const LatencySummary& summary : summaries) total.Merge(summary);
    std::cout << clients << " clients against " << targets.size() << " instance(s) in " << seconds << " s\n"
              << total.Report(seconds);
    curl_global_cleanup();
    return total.Errors() == 0 ? 0 : 1;
}
