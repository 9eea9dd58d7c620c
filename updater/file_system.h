// The few file-system calls unpacking needs, behind one narrow seam: the POSIX version lets the
// unpacking be tested natively, the Windows version sets times the way Explorer shows them.
#pragma once
#include <cstdint>
#include <string>

namespace kavo::updater {

enum class MakeDirectoryResult { Made, AlreadyThere, ParentMissing, Failed };

bool IsDirectory(const std::string& path);
MakeDirectoryResult MakeDirectory(const std::string& path);

// Sets creation (where there is one) and last-write time from a zip entry's DOS date (high 16 bits)
// and time (low 16 bits), read as local time; the access time is left alone. Failures are ignored:
// a wrong time is no reason to fail an upgrade.
void SetFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime);

} // namespace kavo::updater
