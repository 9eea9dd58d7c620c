/*
 * Maps option control names to settings page numbers and back, and keeps the opening page within
 * 0..3.
 */
#include "setting_pages.h"

namespace {
constexpr wchar_t kOptionPrefix[] = L"opt";
}

std::optional<int> PageForOption(const std::wstring& name)
{
    const std::wstring prefix = kOptionPrefix;
    // "opt2" passes (four characters, right prefix), while "opt10" and "option" fail on length.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const wchar_t digit = name.back();
    // A single trailing digit from '0' up to one below the page count: "opt3" gives 3, "opt4"
    // nothing.
    if (digit < L'0' || digit >= L'0' + kSettingPageCount) return std::nullopt;
    return digit - L'0';
}

std::wstring OptionForPage(int page) { return kOptionPrefix + std::to_wstring(page); }

// A start page of -1 or 4 opens page 0; 0..3 open as given.
int OpeningPage(int startPage) { return startPage >= 0 && startPage < kSettingPageCount ? startPage : 0; }
