// The route list's entries from the client's catalogue "data\info.db" beside the "ssmode" folder, read
// through the client's catalogue code (ZelLib's encrypted SQLite). The file is only read: a missing
// catalogue gives no entries and is not created.
#pragma once

#include "pac_script.h"
#include "catalogue_records.h"

#include <string>
#include <vector>

// The entries of rows: mask "domain" makes the address text a host name, otherwise address and mask make
// a range. Rows that are neither (a malformed address or mask) are left out.
std::vector<RouteEntry> RouteEntriesOf(const std::vector<_routelist>& rows);

// The entries of one route list in the catalogue at databasePath.
std::vector<RouteEntry> RouteEntriesFromDatabase(const std::wstring& databasePath, long listId);

// The same for the catalogue of the client this helper belongs to.
std::vector<RouteEntry> RouteEntriesFromCatalogue(long listId);
