/*
 * Reads entries out of a ZIP archive held in a file or in a caller's memory block. Both openers
 * end in ReadDirectory, which finds the end record near the end of the data and loads every
 * central directory entry into m_entries. ReadEntry looks a name up, checks the entry's declared
 * size against the caller's limit and passes it to ExtractData. ExtractData reads the local header
 * to locate the data, copies stored data or inflates raw deflate data, and checks the CRC. Every
 * read goes through ReadAt, which bounds it by m_size.
 */
#include "zip_archive.h"

#include "file_system.h"
#include "text_convert.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace ZelUI {

namespace {

const uint32_t kEndOfDirectorySignature = 0x06054b50;
const uint32_t kDirectoryEntrySignature = 0x02014b50;
const uint32_t kLocalHeaderSignature = 0x04034b50;
const size_t kEndOfDirectorySize = 22;
const size_t kDirectoryEntrySize = 46;
const size_t kLocalHeaderSize = 30;
const uint16_t kFlagEncrypted = 0x0001;
const uint16_t kFlagUtf8Name = 0x0800;

// Fields are little-endian, so the bytes 0x34, 0x12 read as 0x1234.
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Backslashes match slashes and ASCII letters match either case, so "Skin\Main.XML" finds
// "skin/main.xml".
wchar_t FoldName(wchar_t c)
{
    if (c == L'\\') return L'/';
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameEntryName(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldName(a[i]) != FoldName(b[i])) return false;
    return true;
}

} // namespace

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::wstring& path)
{
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->m_file = OpenFileForReading(path);
    // On failure the unique_ptr deletes the archive, and its destructor closes the file.
    if (archive->m_file == nullptr || !FileLength(archive->m_file, archive->m_size)) return nullptr;
    if (!archive->ReadDirectory()) return nullptr;
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenMemory(const void* data, size_t size)
{
    if (data == nullptr) return nullptr;
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    // The block is used in place, not copied, so it must outlive the archive.
    archive->m_memory = static_cast<const unsigned char*>(data);
    archive->m_size = size;
    if (!archive->ReadDirectory()) return nullptr;
    return archive;
}

ZipArchive::~ZipArchive()
{
    if (m_file != nullptr) std::fclose(m_file);
}

bool ZipArchive::ReadAt(uint64_t offset, void* buffer, size_t size) const
{
    // Two comparisons so that offset + size cannot overflow.
    if (offset > m_size || size > m_size - offset) return false;
    if (m_memory != nullptr) {
        std::memcpy(buffer, m_memory + offset, size);
        return true;
    }
    return SeekFile(m_file, offset) && std::fread(buffer, 1, size, m_file) == size;
}

bool ZipArchive::ReadDirectory()
{
    // The end record sits in the last 22 bytes plus at most a 65535-byte comment.
    if (m_size < kEndOfDirectorySize) return false;
    const uint64_t tail = std::min<uint64_t>(m_size, kEndOfDirectorySize + 0xFFFF);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    if (!ReadAt(m_size - tail, end.data(), end.size())) return false;
    // Because the loop decrements first, the scan starts at the last offset where a 22-byte record
    // fits and walks backward. For a 100-byte file without a comment, 78 is checked first, and
    // offset 0 is tested after the loop.
    size_t at = end.size() - kEndOfDirectorySize + 1;
    do {
        --at;
    } while (at > 0 && Read32(&end[at]) != kEndOfDirectorySignature);
    if (Read32(&end[at]) != kEndOfDirectorySignature) return false;

    const uint16_t count = Read16(&end[at + 10]);
    const uint32_t directorySize = Read32(&end[at + 12]);
    const uint32_t directoryOffset = Read32(&end[at + 16]);
    std::vector<unsigned char> directory(0);
    // Summed in 64 bits so the check cannot wrap.
    if (static_cast<uint64_t>(directoryOffset) + directorySize > m_size) return false;
    directory.resize(directorySize);
    if (!ReadAt(directoryOffset, directory.data(), directory.size())) return false;

    size_t pos = 0;
    for (uint16_t i = 0; i < count; ++i) {
        // Each fixed part, then its name, extra field and comment, must lie inside the directory
        // before it is read. A count larger than the records present fails the whole open.
        if (directory.size() - pos < kDirectoryEntrySize) return false;
        const unsigned char* record = &directory[pos];
        if (Read32(record) != kDirectoryEntrySignature) return false;
        const size_t nameLength = Read16(record + 28);
        const size_t variable = nameLength + Read16(record + 30) + Read16(record + 32);
        if (directory.size() - pos - kDirectoryEntrySize < variable) return false;
        const std::string_view rawName(reinterpret_cast<const char*>(record + kDirectoryEntrySize), nameLength);
        Entry entry;
        entry.flags = Read16(record + 8);
        entry.method = Read16(record + 10);
        entry.crc = Read32(record + 16);
        entry.compressedSize = Read32(record + 20);
        entry.size = Read32(record + 24);
        entry.localHeaderOffset = Read32(record + 42);
        entry.name = (entry.flags & kFlagUtf8Name) ? Utf8ToWide(rawName) : AnsiToWide(rawName);
        m_entries.push_back(std::move(entry));
        pos += kDirectoryEntrySize + variable;
    }
    return true;
}

const ZipArchive::Entry* ZipArchive::FindEntry(const std::wstring& name) const
{
    // When names repeat, the first entry in directory order wins.
    for (const Entry& entry : m_entries)
        if (SameEntryName(entry.name, name)) return &entry;
    return nullptr;
}

ZipArchive::Status ZipArchive::ReadEntry(const std::wstring& name, size_t limit,
                                         std::vector<unsigned char>& bytes) const
{
    // Cleared first so every result other than Ok leaves bytes empty.
    bytes.clear();
    const Entry* entry = FindEntry(name);
    if (entry == nullptr) return Status::NotFound;
    if (entry->size == 0) return Status::Empty;
    if (entry->size > limit) return Status::TooLarge;
    const Status status = ExtractData(*entry, bytes);
    if (status != Status::Ok) bytes.clear();
    return status;
}

ZipArchive::Status ZipArchive::ExtractData(const Entry& entry, std::vector<unsigned char>& bytes) const
{
    if (entry.flags & kFlagEncrypted) return Status::InflateFailed;
    unsigned char local[kLocalHeaderSize];
    if (!ReadAt(entry.localHeaderOffset, local, sizeof local) || Read32(local) != kLocalHeaderSignature)
        return Status::InflateFailed;
    // The local header's own name and extra lengths decide where the data starts. A header at 1000
    // with a 10-byte name and a 4-byte extra puts the data at 1044.
    const uint64_t dataOffset = entry.localHeaderOffset + kLocalHeaderSize + Read16(local + 26) + Read16(local + 28);
    if (dataOffset > m_size || entry.compressedSize > m_size - dataOffset) return Status::InflateFailed;

    std::vector<unsigned char> packed(entry.compressedSize);
    if (!ReadAt(dataOffset, packed.data(), packed.size())) return Status::InflateFailed;
    bytes.resize(entry.size);

    if (entry.method == 0) {
        // Stored data must supply at least the declared size; any extra bytes are ignored.
        if (packed.size() < bytes.size()) return Status::InflateFailed;
        std::memcpy(bytes.data(), packed.data(), bytes.size());
        return crc32(0, bytes.data(), static_cast<uInt>(bytes.size())) == entry.crc ? Status::Ok
                                                                                    : Status::InflateFailed;
    }
    if (entry.method != Z_DEFLATED) return Status::InflateFailed;

    z_stream stream = {};
    // A negative window size makes zlib read raw deflate with no zlib header, as ZIP stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Status::InflateFailed;
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool filled = stream.avail_out == 0;
    inflateEnd(&stream);
    // A stream that still has data once the declared size is filled is accepted (the declared size wins);
    // one that ends exactly there must also match its checksum.
    if (!filled) return Status::InflateFailed;
    if (result == Z_STREAM_END)
        return crc32(0, bytes.data(), static_cast<uInt>(bytes.size())) == entry.crc ? Status::Ok
                                                                                    : Status::InflateFailed;
    // Here the output filled before the stream ended, and those bytes are kept without a CRC
    // check.
    return (result == Z_OK || result == Z_BUF_ERROR) ? Status::Ok : Status::InflateFailed;
}

const wchar_t* ZipArchive::StatusMessage(Status status)
{
    switch (status) {
    case Status::Ok:
        return nullptr;
    case Status::NotFound:
        return L"Could not find ziped file";
    case Status::Empty:
        return L"File is empty";
    case Status::TooLarge:
        return L"File too large";
    case Status::InflateFailed:
        return L"Could not unzip file";
    }
    // Reached only for a value outside the listed statuses.
    return L"Could not unzip file";
}

} // namespace ZelUI
