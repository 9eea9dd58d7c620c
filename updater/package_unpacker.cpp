#include "package_unpacker.h"

#include "dos_time.h"
#include "entry_name.h"
#include "file_system.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace kavo::updater {
namespace {

constexpr std::size_t kCopyBlock = 8192;

struct ArchiveCloser
{
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

// "/" works as a separator on both systems, so entry names are joined with it throughout.
std::string OutputPath(const std::string& destination, const std::string& entryName)
{
    std::string path = destination;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    for (char c : entryName) path += c == '\\' ? '/' : c;
    return path;
}

struct EntryInfo
{
    std::string name;
    unz_file_info64 info{};
};

bool ReadEntryInfo(unzFile archive, EntryInfo& entry)
{
    if (unzGetCurrentFileInfo64(archive, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // The whole name is read: a cut name could differ from the one that was checked.
    std::vector<char> name(entry.info.size_filename + 1);
    if (unzGetCurrentFileInfo64(archive, &entry.info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    entry.name.assign(name.data(), entry.info.size_filename);
    return true;
}

// Packages need not carry directory entries: "sub/dir/file.txt" alone must still land in sub/dir. The
// destination exists, so only folders below it are ever made.
bool MakeEntryFolders(const std::string& destination, const std::string& folderName)
{
    return !folderName.empty() && CreateFolderChain(NarrowPathToWide(OutputPath(destination, folderName)));
}

OutputFile OpenOutput(const std::string& destination, const std::string& entryName)
{
    const std::wstring path = NarrowPathToWide(OutputPath(destination, entryName));
    OutputFile file(OpenFileForWriting(path));
    const std::size_t lastSeparator = entryName.find_last_of("/\\");
    if (!file && lastSeparator != std::string::npos &&
        MakeEntryFolders(destination, entryName.substr(0, lastSeparator)))
        file.reset(OpenFileForWriting(path));
    return file;
}

class EntryWriter
{
public:
    EntryWriter(unzFile archive, std::uint64_t& budget) : archive_(archive), budget_(budget) {}

    StopReason Extract(const EntryInfo& entry, const std::string& destination)
    {
        switch (ClassifyEntryName(entry.name)) {
        case EntryKind::Refused:
            return StopReason::RefusedName;
        case EntryKind::Directory:
            return MakeEntryFolders(destination, entry.name) ? StopReason::None : StopReason::BadDirectory;
        case EntryKind::File:
            break;
        }
        if (entry.info.uncompressed_size > budget_) return StopReason::TooLarge;
        if (unzOpenCurrentFile(archive_) != UNZ_OK) return StopReason::DamagedData;
        StopReason reason = CopyInto(destination, entry.name);
        // Closing checks the CRC; a damaged entry stops after its bytes were written.
        const int closed = unzCloseCurrentFile(archive_);
        if (reason == StopReason::None && closed != UNZ_OK) reason = StopReason::DamagedData;
        if (reason == StopReason::None)
            // A wrong time is no reason to fail an upgrade: a failure here is ignored.
            SetFileTimes(NarrowPathToWide(OutputPath(destination, entry.name)),
                         DosDateTimeToLocal(static_cast<std::uint32_t>(entry.info.dosDate)));
        return reason;
    }

private:
    StopReason CopyInto(const std::string& destination, const std::string& entryName)
    {
        OutputFile file = OpenOutput(destination, entryName);
        if (!file) return StopReason::CannotWrite;
        std::vector<char> block(kCopyBlock);
        for (;;) {
            const int got = unzReadCurrentFile(archive_, block.data(), static_cast<unsigned>(block.size()));
            if (got < 0) return StopReason::DamagedData;
            if (got == 0) break;
            // The declared size was checked, but the data itself decides how much comes out.
            if (static_cast<std::uint64_t>(got) > budget_) return StopReason::TooLarge;
            budget_ -= static_cast<std::uint64_t>(got);
            if (std::fwrite(block.data(), 1, static_cast<std::size_t>(got), file.get()) !=
                static_cast<std::size_t>(got))
                return StopReason::CannotWrite;
        }
        return std::fclose(file.release()) == 0 ? StopReason::None : StopReason::CannotWrite;
    }

    unzFile archive_;
    std::uint64_t& budget_;
};

// minizip cannot open an archive whose end record sits at offset 0, which is exactly what an archive
// with no entries is; such a package is complete as it stands.
bool IsEmptyArchive(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFileForReading(NarrowPathToWide(path)), &std::fclose);
    unsigned char record[22];
    if (!file || std::fread(record, 1, sizeof record, file.get()) != sizeof record) return false;
    const unsigned char kEndSignature[4] = {'P', 'K', 5, 6};
    const bool noEntries = record[8] == 0 && record[9] == 0 && record[10] == 0 && record[11] == 0;
    const std::size_t commentSize = record[20] | record[21] << 8;
    std::fseek(file.get(), 0, SEEK_END);
    return std::equal(kEndSignature, kEndSignature + 4, record) && noEntries &&
           std::ftell(file.get()) == static_cast<long>(sizeof record + commentSize);
}

} // namespace

UnpackResult UnpackPackage(const std::string& packagePath, const std::string& destination,
                           const UnpackProgress& progress, const UnpackLimits& limits)
{
    UnpackResult result;
    Archive archive(unzOpen64(packagePath.c_str()));
    if (!archive) {
        if (IsEmptyArchive(packagePath)) result.outcome = UnpackOutcome::AllExtracted;
        return result;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK) {
        result.outcome = UnpackOutcome::CannotReadDirectory;
        return result;
    }
    result.total = global.number_entry;
    if (!FolderExists(NarrowPathToWide(destination))) {
        result.outcome = UnpackOutcome::DestinationUnusable;
        return result;
    }
    std::uint64_t budget = limits.maxTotalBytes;
    EntryWriter writer(archive.get(), budget);
    while (result.extracted < result.total) {
        EntryInfo entry;
        result.reason =
            ReadEntryInfo(archive.get(), entry) ? writer.Extract(entry, destination) : StopReason::BadEntryInfo;
        if (result.reason != StopReason::None) break;
        ++result.extracted;
        if (result.extracted < result.total && unzGoToNextFile(archive.get()) != UNZ_OK) {
            result.reason = StopReason::BadEntryInfo;
            break;
        }
        if (progress) progress(result.extracted, result.total);
    }
    result.outcome = result.extracted == result.total ? UnpackOutcome::AllExtracted : UnpackOutcome::Stopped;
    return result;
}

} // namespace kavo::updater
