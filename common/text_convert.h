// Text conversions shared by the client, the updater and the toolkit.
//
// Windows and the toolkit work in UTF-16 (wchar_t); records, the catalogue, settings and request bodies are
// narrow text in the system's ANSI code page; the service answers in UTF-8. Every conversion between these
// goes through here. On Windows the system converters do the work (CP_ACP, CP_UTF8); the host build has its
// own UTF-8 codec and reaches the ANSI code page through iconv (GBK unless SetAnsiCodePage says otherwise),
// so portable code is tested against real Chinese bytes.
//
// All functions take explicit lengths: embedded NULs are converted like any other character. Invalid input
// never fails: an undecodable UTF-8 sequence becomes U+FFFD, a character the code page cannot hold becomes
// its default character "?", and an invalid double-byte sequence becomes "?", as the Windows converters do.
// On the host wchar_t holds UTF-32, so a character outside the BMP is one unit there and two on Windows; it
// still becomes "??" in the code page, one default character per UTF-16 unit, as on Windows.
#pragma once

#include <string>
#include <string_view>

std::string WideToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// Service text (UTF-8) into records (ANSI), by way of UTF-16, and back.
std::string Utf8ToAnsi(std::string_view text);
std::string AnsiToUtf8(std::string_view text);

// Chooses the iconv code page that stands for the ANSI code page ("GBK" by default).
// Returns false, keeping the current one, when iconv does not know the name; on Windows the system
// decides and this always returns false.
bool SetAnsiCodePage(const char* iconvName);
