// The connection log: what happened to the tunnel during this run, one time-stamped line per event, read
// by the settings window. Lines are "[YYYY/MM/DD HH:MM:SS] message" in the ANSI code page, ended by
// CR LF; a newline inside a message becomes CR LF too, as a text-mode write on Windows makes it.
//
// WriteConnLog may be called from any thread. Each line reaches the file as one append of the whole line
// (and writers inside the process take turns), so lines of different threads never mix. The file is
// opened and closed for every line; when it cannot be written the line is dropped without a word, as a
// log must not disturb the tunnel it records.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

void WriteConnLog(std::wstring message);

// Empties the log for a new run (deletes the file; a missing file is fine).
void ResetConnLog();

// The bytes WriteConnLog appends for `message` logged at local time `when`.
std::string FormatConnLogLine(const std::tm& when, std::wstring_view message);
