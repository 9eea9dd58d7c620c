// Local time as "YYYY-MM-DD HH:MM:SS", the format of account end times, session times and log lines.
#pragma once

#include <cstdint>
#include <string>

namespace kavo::server {

std::string LocalTimeText(std::int64_t secondsFromNow = 0);
// The local time of a moment given in seconds since 1970.
std::string LocalTimeTextOf(std::int64_t unixSeconds);

} // namespace kavo::server
