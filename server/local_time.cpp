#include "local_time.h"

#include <ctime>

namespace kavo::server {

std::string LocalTimeText(std::int64_t secondsFromNow)
{
    const std::time_t when = std::time(nullptr) + secondsFromNow;
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace kavo::server
