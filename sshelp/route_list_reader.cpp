/*
 * Reads a route list's rows from the client's catalogue and turns them into PAC entries. A
 * "domain" row becomes a host name, and any other row becomes an address range built from its
 * address and mask.
 */
#include "route_list_reader.h"

#include "catalogue_db.h"
#include "file_system.h"

#include <charconv>
#include <climits>

namespace {

bool ReadDottedAddress(std::string_view text, uint32_t& address)
{
    address = 0;
    int parts = 0;
    for (size_t start = 0; start <= text.size(); ++parts) {
        const size_t dot = std::min(text.find('.', start), text.size());
        unsigned value = 0;
        const std::string_view part = text.substr(start, dot - start);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Each of the four parts must be 0 to 255. A fifth part fails at parts >= 4, so
        // "1.2.3.4.5" is refused.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > 255 || parts >= 4)
            return false;
        address = address << 8 | value;
        start = dot + 1;
    }
    return parts == 4;
}

// The folder that holds the helper's folder: ExecutablePath is "...\ssmode\sshelp.exe".
std::wstring ClientFolder()
{
    std::wstring path = ExecutablePath();
    // Cuts off the last two path parts: "C:\x\ssmode\sshelp.exe" becomes "C:\x".
    for (int up = 0; up < 2; ++up) {
        size_t at = path.size();
        while (at > 0 && !IsPathSeparator(path[at - 1])) --at;
        path.resize(at > 0 ? at - 1 : 0);
    }
    return path;
}

} // namespace

std::vector<RouteEntry> RouteEntriesOf(const std::vector<_routelist>& rows)
{
    std::vector<RouteEntry> entries;
    for (const _routelist& row : rows) {
        if (row.mask == "domain") {
            if (!row.routeip.empty()) entries.push_back({RouteEntry::Kind::Domain, row.routeip});
            continue;
        }
        uint32_t address, mask;
        if (!ReadDottedAddress(row.routeip, address) || !ReadDottedAddress(row.mask, mask)) continue;
        entries.push_back({RouteEntry::Kind::Range, {}, address & mask, (address & mask) | ~mask});
    }
    return entries;
}

std::vector<RouteEntry> RouteEntriesFromDatabase(const std::wstring& databasePath, long listId)
{
    // Ids above INT_MAX would not fit the int the catalogue takes. Such ids, like a missing file,
    // give no entries.
    if (!FileExists(databasePath) || listId > INT_MAX) return {};
    std::vector<_routelist> rows;
    if (!CatalogueDb(databasePath).DbLoadRoutes(static_cast<int>(listId), rows)) return {};
    return RouteEntriesOf(rows);
}

std::vector<RouteEntry> RouteEntriesFromCatalogue(long listId)
{
    const std::wstring separator(1, PathSeparator());
    return RouteEntriesFromDatabase(ClientFolder() + separator + L"data" + separator + L"info.db", listId);
}
