// What saving the options does to the autostart entry: set it when start-with-Windows is ticked, remove it
// when it is unticked and "open_run" was "1" before, and leave the registry alone otherwise (unticked and
// already off).
#pragma once

#include <string>

enum class AutoStartChange { Set, Clear, Keep };
AutoStartChange DecideAutoStartChange(const std::wstring& previousOpenRun, bool startWithWindows);
