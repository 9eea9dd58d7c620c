// Any bytes as a zip archive in memory: opening and reading every entry must end in a status, never read
// outside the data, and never allocate more than the limit for an entry.
#include "zip_archive.h"

#include <cstdint>

using namespace ZelUI;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto archive = ZipArchive::OpenMemory(data, size);
    if (!archive) return 0;
    std::vector<unsigned char> bytes;
    const size_t limit = 1 << 20;
    for (int i = 0; i < archive->GetEntryCount() && i < 64; ++i) {
        if (archive->ReadEntry(archive->GetEntryName(i), limit, bytes) == ZipArchive::Status::Ok &&
            bytes.size() > limit)
            __builtin_trap();
    }
    return 0;
}
