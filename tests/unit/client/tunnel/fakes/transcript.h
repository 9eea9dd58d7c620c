// A readable, ordered record of what the dial sequences did to the system through the recording fakes
// (processes started and stopped, signals, proxy forms, service reports), one line per step. The
// scratch folder of a test is shown as "<program>\" so that lines are the same on every run.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class Transcript
{
public:
    void SetProgramFolder(std::wstring folder);
    void Add(const std::wstring& line);
    std::vector<std::string> Lines() const;
    // All lines, one per row: what a failing assertion prints.
    std::string Text() const;

private:
    mutable std::mutex mutex_;
    std::wstring programFolder_;
    std::vector<std::string> lines_;
};
