// A program folder of its own for one test, below the test's working folder in the build tree, removed
// at the end. Its path ends in a separator, as the dialers expect of a program folder.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& name)
    {
        static std::atomic<int> next{0};
        path_ = std::filesystem::current_path() / "scratch" / (name + "_" + std::to_string(next++));
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::wstring Folder() const { return path_.wstring() + L"/"; }
    static void Write(const std::wstring& path, const std::string& text)
    {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << text;
    }
    static std::string Read(const std::wstring& path)
    {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Exists(const std::wstring& path) { return std::filesystem::exists(std::filesystem::path(path)); }

private:
    std::filesystem::path path_;
};
