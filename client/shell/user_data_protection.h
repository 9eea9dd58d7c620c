// Sealing small secrets with the signed-in user's data-protection key, so that a copy of the file they are
// stored in is useless to anyone else (another user of the machine, a backup, a stolen disk). The client
// seals the remembered password with it; tests bind a reversible fake.
#pragma once

#include <optional>
#include <string>

class IUserDataProtection
{
public:
    virtual ~IUserDataProtection() = default;
    // The sealed form of the bytes, or nothing when the system could not seal them.
    virtual std::optional<std::string> Seal(const std::string& bytes) const = 0;
    // The bytes again, or nothing when the blob is not one this user sealed (or was changed).
    virtual std::optional<std::string> Unseal(const std::string& sealed) const = 0;
};

// CryptProtectData under the current user's key (Windows only).
const IUserDataProtection& SystemUserDataProtection();
