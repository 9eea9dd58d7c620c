/*
 * Holds what both crypto library bindings share: digest sizes, one-shot and file digests built on
 * Hasher, and the AES-128-ECB entry points that check for whole blocks before calling the binding.
 */
#include "crypto_library.h"

#include <cstdio>
#include <vector>

namespace {

constexpr size_t kAesBlockSize = 16;

std::string Aes128Ecb(const Aes128Key& key, std::string_view data, CipherDirection direction)
{
    // 32 bytes pass as two blocks; 20 bytes give an empty result without reaching the library.
    if (data.size() % kAesBlockSize != 0) return {};
    return Aes128EcbWholeBlocks(key, data, direction);
}

} // namespace

size_t DigestSize(HashKind kind)
{
    switch (kind) {
    case HashKind::Md5:
        return 16;
    case HashKind::Sha1:
        return 20;
    case HashKind::Sha256:
        return 32;
    }
    return 0;
}

std::string Digest(HashKind kind, std::string_view data)
{
    Hasher hasher(kind);
    hasher.Update(data.data(), data.size());
    return hasher.Finish();
}

std::optional<std::string> DigestOfFile(HashKind kind, const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    Hasher hasher(kind);
    std::vector<char> block(65536);
    size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) hasher.Update(block.data(), got);
    // The read loop ends on both end of file and error; only the error flag tells a partial read
    // apart, and that gives no digest.
    if (std::ferror(file.get())) return std::nullopt;
    return hasher.Finish();
}

std::string Aes128EcbEncrypt(const Aes128Key& key, std::string_view data)
{
    return Aes128Ecb(key, data, CipherDirection::Encrypt);
}

std::string Aes128EcbDecrypt(const Aes128Key& key, std::string_view data)
{
    return Aes128Ecb(key, data, CipherDirection::Decrypt);
}
