// The settings window's four pages and the options that select them: "opt0".."opt3" show page 0..3 of
// "optswich" (options, connection log, drivers and repairs, DNS). The DNS page refills its adapter list
// every time it is shown, so an adapter plugged in meanwhile appears.
#pragma once

#include <optional>
#include <string>

inline constexpr int kSettingPageCount = 4;
inline constexpr int kDnsPage = 3;

// The page an option name selects; nothing for any other control.
std::optional<int> PageForOption(const std::wstring& name);
// "opt" followed by the page number.
std::wstring OptionForPage(int page);
// The page the window opens on: a start page outside 0..3 (a caller's mistake) opens the first page
// rather than leaving every page option unselected and the tab layout on whatever it showed last.
int OpeningPage(int startPage);
