// ZipArchive: the toolkit's small zip reader for skins and images. It reads the central directory of an
// archive on disk or in memory, finds entries by name ignoring ASCII case (and treating "\\" as "/"), and
// inflates one entry into memory with zlib's raw inflate. Sizes come from the central directory and are
// checked against the archive and a caller's limit before anything is allocated, so a hostile archive
// ends in an error status, never in a huge allocation or a read outside the data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ZelUI {

class ZipArchive
{
public:
    enum class Status { Ok, NotFound, Empty, TooLarge, InflateFailed };

    // Null when the file cannot be opened or holds no readable zip directory.
    static std::unique_ptr<ZipArchive> OpenFile(const std::wstring& path);
    // The memory must outlive the archive.
    static std::unique_ptr<ZipArchive> OpenMemory(const void* data, size_t size);
    ~ZipArchive();

    Status ReadEntry(const std::wstring& name, size_t limit, std::vector<unsigned char>& bytes) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const std::wstring& GetEntryName(int index) const { return m_entries[index].name; }

    // The load error message for a status ("Could not find ziped file", ...), nullptr for Ok.
    static const wchar_t* StatusMessage(Status status);

private:
    struct Entry
    {
        std::wstring name;
        uint16_t flags;
        uint16_t method;
        uint32_t crc;
        uint32_t compressedSize;
        uint32_t size;
        uint64_t localHeaderOffset;
    };

    ZipArchive() = default;
    bool ReadAt(uint64_t offset, void* buffer, size_t size) const;
    bool ReadDirectory();
    const Entry* FindEntry(const std::wstring& name) const;
    Status ExtractData(const Entry& entry, std::vector<unsigned char>& bytes) const;

    std::FILE* m_file = nullptr;
    const unsigned char* m_memory = nullptr;
    uint64_t m_size = 0;
    std::vector<Entry> m_entries;
};

} // namespace ZelUI
