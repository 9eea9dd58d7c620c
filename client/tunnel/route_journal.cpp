/*
 * Writes and reads the route journal. Each row becomes one line: a mark, its 14 fields as
 * eight-digit lowercase hex, and a CRC-32 of that text. RouteJournal appends such lines under a
 * fixed header, opening the file on the first write and flushing after each line. ReadRouteJournal
 * rejects the whole text on a bad header or on a bad line other than a cut-off last one, and
 * tallies the '+', '=' and '-' marks per row identity. SweepRouteJournal reads the file with a
 * size cap, deletes only accepted rows still present in the live table, logs what it did and
 * removes the file.
 */
#include "route_journal.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <map>
#include <sstream>

#include "file_system.h"

namespace {

// The exact first line of every journal; any other first line makes non-empty text damaged.
const char kHeader[] = "kavo route journal 1";
// A journal of even the largest route set stays far below this; a larger file is not ours.
constexpr std::uint64_t kJournalMost = 16u * 1024 * 1024;
// Must equal the count of values FieldsOf packs, RowOf unpacks and ParseLine demands.
constexpr size_t kFieldCount = 14;
constexpr uint32_t kOurProtocol = 3; // the route manager adds its rows as management (MIB_IPPROTO_NETMGMT)

// This order is the on-disk order; RowOf reads the same indexes back, so changing one without the
// other misreads every journal already written.
std::array<uint32_t, kFieldCount> FieldsOf(const ForwardRow& r)
{
    return {r.destination, r.mask,      r.policy,  r.nextHop, r.interfaceIndex, r.type,    r.protocol,
            r.age,         r.nextHopAS, r.metric1, r.metric2, r.metric3,        r.metric4, r.metric5};
}

ForwardRow RowOf(const std::array<uint32_t, kFieldCount>& f)
{
    ForwardRow r;
    r.destination = f[0];
    r.mask = f[1];
    r.policy = f[2];
    r.nextHop = f[3];
    r.interfaceIndex = f[4];
    r.type = f[5];
    r.protocol = f[6];
    r.age = f[7];
    r.nextHopAS = f[8];
    r.metric1 = f[9];
    r.metric2 = f[10];
    r.metric3 = f[11];
    r.metric4 = f[12];
    r.metric5 = f[13];
    return r;
}

// What identifies our row in the table; the age changes while it sits there.
using RowIdentity = std::array<uint32_t, 6>;
// Type, policy, age, next-hop AS and metrics 2 to 5 are left out, so a '-' line matches its
// earlier '=' line and a table row matches its journalled copy.
RowIdentity IdentityOf(const ForwardRow& r)
{
    return {r.destination, r.mask, r.nextHop, r.interfaceIndex, r.protocol, r.metric1};
}

// The seed is zero, so the same body always yields the same value; a line is far shorter than uInt
// can hold.
uint32_t Checksum(const std::string& text)
{
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// Always eight lowercase digits with leading zeros: 255 becomes "000000ff".
std::string Hex8(uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

// Accepts only the exact form Hex8 writes, so uppercase, signs or spaces fail, and stoul never
// sees text it could reject or overflow on.
bool ParseHex8(const std::string& text, uint32_t& value)
{
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    value = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
    return true;
}

// One parsed line: its mark ('+', '=' or '-') and the row it names.
struct JournalLine
{
    char mark = 0;
    ForwardRow row;
};

// The checksum is checked first: the text after the last space must be Hex8 of the CRC of
// everything before it. Then the body must be a valid mark, one space and exactly 14 hex fields.
// out is written only when every check passes.
bool ParseLine(const std::string& line, JournalLine& out)
{
    const size_t last = line.rfind(' ');
    if (last == std::string::npos) return false;
    const std::string body = line.substr(0, last);
    uint32_t sum = 0;
    if (!ParseHex8(line.substr(last + 1), sum) || sum != Checksum(body)) return false;
    if (body.size() < 2 || (body[0] != '+' && body[0] != '=' && body[0] != '-') || body[1] != ' ') return false;
    std::istringstream fields(body.substr(2));
    std::array<uint32_t, kFieldCount> values{};
    std::string field;
    for (uint32_t& value : values) {
        if (!(fields >> field) || !ParseHex8(field, value)) return false;
    }
    // A fifteenth field fails the line, just as a missing one does inside the loop.
    if (fields >> field) return false;
    out.mark = body[0];
    out.row = RowOf(values);
    return true;
}

// The default route is never one of ours: the system refuses a copy of an existing row, and a journal
// that names it is not to be trusted with it.
bool MayBeOurs(const ForwardRow& row) { return row.protocol == kOurProtocol && row.mask != 0; }

// Reads the file only when its length is known and at most kJournalMost; otherwise tooLarge is set
// and the text is empty. A file that cannot be opened gives empty text without tooLarge. A short
// read shrinks the text to what fread returned.
std::string ReadCapped(const std::wstring& path, bool& tooLarge)
{
    tooLarge = false;
    std::FILE* file = OpenFileForReading(path);
    if (!file) return {};
    std::uint64_t length = 0;
    std::string text;
    if (FileLength(file, length) && length <= kJournalMost) {
        text.resize(static_cast<size_t>(length));
        text.resize(std::fread(text.data(), 1, text.size(), file));
    } else {
        tooLarge = true;
    }
    std::fclose(file);
    return text;
}

} // namespace

// The checksum covers the mark and all fields, and ParseLine splits at the final space. So a line
// is the mark, fourteen " xxxxxxxx" fields and then " " plus the CRC.
std::string RouteJournalLine(char mark, const ForwardRow& row)
{
    std::string body(1, mark);
    for (uint32_t value : FieldsOf(row)) body += ' ' + Hex8(value);
    return body + ' ' + Hex8(Checksum(body));
}

RouteJournal::RouteJournal(std::wstring path) : path_(std::move(path)) {}

// Closes a file still open, but leaves it on disk when Clear was not called, so the next start's
// sweep finds it.
RouteJournal::~RouteJournal()
{
    if (file_) std::fclose(file_);
}

void RouteJournal::Write(char mark, const ForwardRow& row)
{
    if (path_.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) {
        file_ = OpenFileForWriting(path_);
        // If the file cannot be opened, the line is dropped and the next call tries again, header
        // included.
        if (!file_) return;
        std::fputs(kHeader, file_);
        std::fputc('\n', file_);
    }
    const std::string line = RouteJournalLine(mark, row) + '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Handed to the system at once: a process that is killed loses nothing the system has.
    std::fflush(file_);
}

void RouteJournal::Intended(const ForwardRow& row) { Write('+', row); }
void RouteJournal::Accepted(const ForwardRow& row) { Write('=', row); }
void RouteJournal::Removed(const ForwardRow& row) { Write('-', row); }

// Closing comes before RemoveFile so the handle is released; a later Write reopens the file and
// starts it with a new header.
void RouteJournal::Clear()
{
    if (path_.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    RemoveFile(path_);
}

// Splits on '\n' only, so a '\r' stays in the line and fails its checksum. Text ending in '\n'
// gives no empty last line; text ending without one sets lastWithoutEnd.
RouteJournalReading ReadRouteJournal(const std::string& text)
{
    RouteJournalReading reading;
    std::vector<std::string> lines;
    bool lastWithoutEnd = false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            lastWithoutEnd = true;
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Empty text reads as an empty, undamaged journal; any other text without the exact header
    // proves nothing.
    if (lines.empty() || lines[0] != kHeader) {
        reading.damaged = !text.empty();
        return reading;
    }
    // Per row identity: how many times it was accepted and not removed yet, and whether it was intended
    // without being confirmed.
    std::map<RowIdentity, std::pair<ForwardRow, int>> accepted;
    std::map<RowIdentity, int> pending;
    for (size_t k = 1; k < lines.size(); ++k) {
        JournalLine line;
        if (!ParseLine(lines[k], line)) {
            // A last line without its end that does not hold together: the writer died in the middle of it.
            if (lastWithoutEnd && k + 1 == lines.size()) {
                reading.cutShort = true;
                break;
            }
            // Any other bad line voids the whole reading, including rows collected before it, so a
            // partly corrupted journal deletes nothing.
            reading.damaged = true;
            reading.ours.clear();
            return reading;
        }
        const RowIdentity id = IdentityOf(line.row);
        // Example for one identity: the marks '+', '=', '-', '+', '=' leave pending at 0 and the
        // accepted count at 1, so the row is ours. A lone '+' leaves pending at 1 and is counted
        // as unproven.
        if (line.mark == '+') {
            ++pending[id];
        } else if (line.mark == '=') {
            // An '=' without an earlier '+' still counts as accepted, and pending never drops
            // below zero.
            if (pending[id] > 0) --pending[id];
            auto& entry = accepted[id];
            // The last accepted copy is kept, so the returned row carries the fields of the latest
            // '=' line.
            entry.first = line.row;
            ++entry.second;
        } else {
            auto it = accepted.find(id);
            // A '-' for a row never accepted, or already removed as often as accepted, changes
            // nothing.
            if (it != accepted.end() && it->second.second > 0) --it->second.second;
        }
    }
    for (const auto& [id, entry] : accepted) {
        // Rows removed as often as accepted drop out. Accepted rows of another protocol or with
        // mask 0 are counted, not returned.
        if (entry.second <= 0) continue;
        if (MayBeOurs(entry.first))
            reading.ours.push_back(entry.first);
        else
            ++reading.notOurs;
    }
    for (const auto& [id, count] : pending) reading.unproven += static_cast<size_t>(std::max(count, 0));
    return reading;
}

// Returns 0 without logging when no journal exists. The journal is removed at the end in every
// case, including when it is damaged or the table cannot be read.
size_t SweepRouteJournal(const std::wstring& path, INetApi& net, const LogSink& log)
{
    if (!FileExists(path)) return 0;
    auto say = [&log](const std::wstring& line) {
        if (log) log(line);
    };
    bool tooLarge = false;
    const std::string text = ReadCapped(path, tooLarge);
    // The aggregate order is ours, unproven, notOurs, damaged, cutShort, so an oversized file is
    // handled as damaged.
    const RouteJournalReading reading = tooLarge ? RouteJournalReading{{}, 0, 0, true, false} : ReadRouteJournal(text);
    size_t removed = 0;
    if (reading.damaged) {
        say(L"上次运行留下的路由记录已损坏，未删除任何路由。");
    } else if (!reading.ours.empty()) {
        // The table is read once. The table's own row, found by identity, is the one deleted, not
        // the journalled copy.
        const auto table = net.ForwardTable();
        if (!table) {
            say(L"无法读取路由表，上次运行留下的路由未能清除。");
        } else {
            for (const ForwardRow& ours : reading.ours) {
                const auto present = std::find_if(table->begin(), table->end(), [&](const ForwardRow& row) {
                    return IdentityOf(row) == IdentityOf(ours);
                });
                // Only a deletion returning 0 is counted; a row no longer in the table is skipped
                // without a log line.
                if (present != table->end() && net.DeleteRoute(*present) == 0) ++removed;
            }
            say(L"已清除上次运行留下的路由 " + std::to_wstring(removed) + L" 条。");
        }
    }
    if (reading.notOurs > 0)
        say(L"路由记录中有 " + std::to_wstring(reading.notOurs) + L" 条不属于本程序的路由，已保留。");
    if (reading.unproven > 0) say(L"上次运行有 " + std::to_wstring(reading.unproven) + L" 条路由未确认添加，已保留。");
    RemoveFile(path);
    return removed;
}
