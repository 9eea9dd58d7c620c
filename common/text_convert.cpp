// The conversions that are compositions of the others; the same on every platform.
#include "text_convert.h"

std::string Utf8ToAnsi(std::string_view text) { return WideToAnsi(Utf8ToWide(text)); }

std::string AnsiToUtf8(std::string_view text) { return WideToUtf8(AnsiToWide(text)); }
