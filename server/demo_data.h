// The demo database: regions with "全部", a dozen nodes across the five tunnel modes, three route sets
// (a smart one, the PAC set 2 and a global one, with a "domain" entry), one usable and one expired account.
#pragma once

#include "store.h"

namespace kavo::server {

Catalogue DemoCatalogue();
void SeedDemoData(Store& store); // catalogue, both accounts and the default settings

// Demo accounts, for the README and the tests.
inline constexpr const char* kDemoUser = "demo";
inline constexpr const char* kDemoExpiredUser = "expired";
inline constexpr const char* kDemoPassword = "kavo123";

} // namespace kavo::server
