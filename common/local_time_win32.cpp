/*
 * Converts a moment to local calendar fields with localtime_s, which fills a caller-owned struct.
 */
#include "local_time.h"

#include <time.h>

std::tm LocalTimeOf(std::time_t when)
{
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}
