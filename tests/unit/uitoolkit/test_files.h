// Scratch files for the toolkit's tests: a fresh folder per test program, files written from bytes, and
// real zip archives written with minizip.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::wstring ScratchFolder(); // ends in a slash
std::wstring WriteScratchFile(const std::wstring& name, const std::string& bytes);
std::string ReadScratchFile(const std::wstring& path);

struct ZipItem
{
    std::string name;
    std::string data;
    bool stored = false;
};
std::string MakeZip(const std::vector<ZipItem>& items); // the archive's bytes
