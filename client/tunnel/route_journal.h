// RouteJournal: the routes a connection added, kept in a small file in the data folder so that a client
// that is killed or crashes while connected does not leave them in the table until the next reboot. Each
// row is written before it is added ("+"), again once the system accepted it ("=") and once more after it
// was removed ("-"); every line carries a CRC-32 of its text. Lines go to the file as they happen, so
// the file is current whenever the process dies.
//
// At the next start SweepRouteJournal reads a journal left behind and deletes the rows it proves were
// ours: accepted and not removed, in a journal whose header and lines are intact, and still in the table
// with the same destination, mask, next hop, interface, protocol and metric. Anything else is left alone
// (a row that was only intended may have existed before us), the event is logged, the journal goes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "log_sink.h"
#include "net_api.h"

class RouteJournal
{
public:
    // An empty path keeps no journal.
    explicit RouteJournal(std::wstring path);
    ~RouteJournal();
    RouteJournal(const RouteJournal&) = delete;
    RouteJournal& operator=(const RouteJournal&) = delete;

    void Intended(const ForwardRow& row); // before the row is added
    void Accepted(const ForwardRow& row); // the system added it
    void Removed(const ForwardRow& row);  // it was deleted again
    // The connection's rows are all out: the file goes.
    void Clear();

private:
    void Write(char mark, const ForwardRow& row);

    std::wstring path_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

// What a journal proves: the rows to take out, and whether it was damaged or not ours at all.
struct RouteJournalReading
{
    std::vector<ForwardRow> ours; // accepted and not removed
    size_t unproven = 0;          // intended rows whose addition was never confirmed
    size_t notOurs = 0;           // accepted rows we never add (another protocol, the default route)
    bool damaged = false;         // a bad header or a bad line before the last one: nothing is proven
    bool cutShort = false;        // only the last line is incomplete (the process died while writing it)
};

RouteJournalReading ReadRouteJournal(const std::string& text);
// One journal line, without its end of line; exposed for the tests and the fuzz target.
std::string RouteJournalLine(char mark, const ForwardRow& row);

// At start-up: removes what a journal left by an earlier run proves is ours, logs what it did, deletes
// the journal. Returns the number of rows removed.
size_t SweepRouteJournal(const std::wstring& path, INetApi& net, const LogSink& log);
