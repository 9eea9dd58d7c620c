/*
 * Turns a moment into local "YYYY-MM-DD HH:MM:SS" text with localtime_r and strftime;
 * LocalTimeText adds its offset to the current time first.
 */
#include "local_time.h"

#include <ctime>

namespace kavo::server {

std::string LocalTimeText(std::int64_t secondsFromNow)
{
    return LocalTimeTextOf(static_cast<std::int64_t>(std::time(nullptr)) + secondsFromNow);
}

std::string LocalTimeTextOf(std::int64_t unixSeconds)
{
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&when, &local);
    // The 19 characters of the format and its terminator fit easily in 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace kavo::server
