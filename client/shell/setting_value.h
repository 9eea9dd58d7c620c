// What may go into config.ini as a value. The profile functions write a value as it is, so a carriage
// return or line feed inside it would end the line and let the rest become keys or sections of their
// own, and a zero would silently cut it short. Values that come from the service are therefore cut to
// their first line before they are stored, and the writer refuses anything else that is not one line.
#pragma once

#include <string>
#include <string_view>

// True when the value holds no CR, LF or NUL.
bool IsSingleLineSettingValue(std::wstring_view value);

// The value up to its first CR, LF or NUL.
std::wstring FirstLineOfSettingValue(std::wstring_view value);
