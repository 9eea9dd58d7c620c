// SHA-256 for checking a downloaded package against the digest its description names. Small and
// portable so that both builds check with the same code.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kavo::updater {

class Sha256
{
public:
    Sha256();
    void Update(const void* data, std::size_t size);
    std::array<std::uint8_t, 32> Finish();

private:
    void Compress(const std::uint8_t* block);
    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

std::string ToLowerHex(const std::array<std::uint8_t, 32>& digest);

// Lower-case hex digest of a file's contents; nothing when the file cannot be read.
std::optional<std::string> Sha256OfFile(const std::string& path);

// True only when the file can be read and its digest equals expectedHex (either case). A malformed
// expected value never matches: a description with a garbled digest installs nothing.
bool FileMatchesSha256(const std::string& path, const std::string& expectedHex);

} // namespace kavo::updater
