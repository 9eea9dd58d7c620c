// Zip entries carry their time in the DOS form: a date in the high 16 bits (years since 1980, month,
// day) and a time in the low 16 bits (hours, minutes, seconds halved), meant as local time.
#pragma once
#include <cstdint>
#include <ctime>

namespace kavo::updater {

// The fields as they are; an impossible date (month 0, day 31 of February) is left for the system to
// settle when the time is set.
std::tm DosDateTimeToLocal(std::uint32_t dosDateTime);

} // namespace kavo::updater
