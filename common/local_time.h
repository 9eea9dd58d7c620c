// The broken-down local time of a moment, safe to call from any thread (std::localtime is not).
#pragma once

#include <ctime>

std::tm LocalTimeOf(std::time_t when);
