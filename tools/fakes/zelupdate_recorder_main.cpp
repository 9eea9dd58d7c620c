// A stand-in for the updater that only records how it was started: it appends its whole command line
// (UTF-8, one line) to "zelupdate.cmdline" beside itself and exits. Tests copy it into a client folder as
// "zelupdate.exe" and check the line the client built.
#include <windows.h>

#include <string>

namespace {

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::string ToUtf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), NULL, 0, NULL, NULL);
    std::string out(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, NULL, NULL);
    return out;
}

} // namespace

int wmain()
{
    const std::string line = ToUtf8(::GetCommandLineW()) + "\n";
    HANDLE file = ::CreateFileW((OwnFolder() + L"zelupdate.cmdline").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, NULL,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, NULL);
    ::CloseHandle(file);
    return 0;
}
