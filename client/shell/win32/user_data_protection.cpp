// The system's data protection (DPAPI): the key belongs to the signed-in user and never leaves the system.
#include "client/shell/user_data_protection.h"

#include <windows.h>

#include <dpapi.h>

#include <string_view>

namespace {

// Mixed into every blob, so that other programs of the same user that unseal blobs without knowing it
// cannot read the client's.
constexpr std::string_view kEntropy = "kavo remembered login";

// Points into the bytes, which must outlive the blob.
DATA_BLOB BlobOf(std::string_view bytes)
{
    return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

// Takes the system's buffer into a string and gives it back to the system.
std::string TakeBlob(DATA_BLOB& blob)
{
    std::string bytes(reinterpret_cast<const char*>(blob.pbData), blob.cbData);
    SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
    return bytes;
}

class SystemProtection : public IUserDataProtection
{
public:
    std::optional<std::string> Seal(const std::string& bytes) const override
    {
        DATA_BLOB in = BlobOf(bytes), entropy = BlobOf(kEntropy), out{};
        if (!CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
            return std::nullopt;
        return TakeBlob(out);
    }

    std::optional<std::string> Unseal(const std::string& sealed) const override
    {
        DATA_BLOB in = BlobOf(sealed), entropy = BlobOf(kEntropy), out{};
        if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
            return std::nullopt;
        return TakeBlob(out);
    }
};

} // namespace

const IUserDataProtection& SystemUserDataProtection()
{
    static const SystemProtection protection;
    return protection;
}
