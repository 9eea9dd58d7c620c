/*
 * Opens the file, rejects a length that cannot be read, is zero or exceeds limit, and reads the
 * rest in one fread. Once the file is open it is closed on every path, and bytes is left empty
 * whenever an error message is returned.
 */
#include "read_whole_file.h"

#include "file_system.h"

namespace ZelUI {

const wchar_t* ReadWholeFile(const std::wstring& path, size_t limit, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::FILE* file = OpenFileForReading(path);
    if (file == nullptr) return L"Error opening file";
    uint64_t length = 0;
    const wchar_t* error = nullptr;
    if (!FileLength(file, length))
        error = L"Could not read file";
    else if (length == 0)
        error = L"File is empty";
    else if (length > limit)
        error = L"File too large";
    else {
        // The cast to size_t loses nothing, because length was just checked not to exceed limit.
        bytes.resize(static_cast<size_t>(length));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            bytes.clear();
            error = L"Could not read file";
        }
    }
    std::fclose(file);
    return error;
}

} // namespace ZelUI
