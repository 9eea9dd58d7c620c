/*
 * Tests or trims setting values at CR, LF or NUL.
 */
#include "client/shell/setting_value.h"

namespace {

// The explicit length keeps the NUL in the set.
constexpr std::wstring_view kLineEnders(L"\r\n\0", 3);

} // namespace

bool IsSingleLineSettingValue(std::wstring_view value)
{
    return value.find_first_of(kLineEnders) == std::wstring_view::npos;
}

std::wstring FirstLineOfSettingValue(std::wstring_view value)
{
    return std::wstring(value.substr(0, value.find_first_of(kLineEnders)));
}
