// Reads an attribute list, the form of default attribute lists and of the "dropbox" and scroll bar style
// attributes: name="value" pairs separated by exactly one space. Reading stops at the first pair that does
// not follow the form; the pairs before it are kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZelUI {

std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(const wchar_t* text);

} // namespace ZelUI
