/*
 * Unpacks a DOS date-time word into std::tm fields without normalising them.
 */
#include "dos_time.h"

namespace kavo::updater {

std::tm DosDateTimeToLocal(std::uint32_t dosDateTime)
{
    std::tm local{};
    // tm_year counts from 1900, so adding 80 maps a year field of 0 to 1980.
    local.tm_year = static_cast<int>((dosDateTime >> 25) & 0x7f) + 80;
    local.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0f) - 1;
    local.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1f);
    local.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1f);
    local.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3f);
    local.tm_sec = static_cast<int>(dosDateTime & 0x1f) * 2;
    // -1 lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    return local;
}

} // namespace kavo::updater
