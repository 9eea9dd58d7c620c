/*
 * Collects lines under one mutex, stores them as UTF-8, and replaces the folder set by
 * SetProgramFolder with "<program>\" in each line added after it.
 */
#include "transcript.h"

#include "text_convert.h"

void Transcript::SetProgramFolder(std::wstring folder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    programFolder_ = std::move(folder);
}

void Transcript::Add(const std::wstring& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::wstring shown = line;
    // With no folder set, the line is kept as given. With folder "C:/s/", "start C:/s/a.exe"
    // becomes "start <program>\a.exe".
    if (!programFolder_.empty()) {
        for (size_t at = shown.find(programFolder_); at != std::wstring::npos; at = shown.find(programFolder_, at))
            shown.replace(at, programFolder_.size(), L"<program>\\");
    }
    lines_.push_back(WideToUtf8(shown));
}

std::vector<std::string> Transcript::Lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string Transcript::Text() const
{
    std::string text;
    for (const std::string& line : Lines()) text += line + "\n";
    return text;
}
