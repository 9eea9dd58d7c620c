// A stand-in for the user's data protection: seals by tagging and reversing the bytes, so a test can see
// what was sealed, and refuses what it did not seal. "Broken" seals nothing, as a system without a
// profile key would.
#pragma once

#include "client/shell/user_data_protection.h"

#include <algorithm>

class FakeUserDataProtection : public IUserDataProtection
{
public:
    explicit FakeUserDataProtection(bool broken = false) : broken_(broken) {}

    std::optional<std::string> Seal(const std::string& bytes) const override
    {
        if (broken_) return std::nullopt;
        return kTag + std::string(bytes.rbegin(), bytes.rend());
    }
    std::optional<std::string> Unseal(const std::string& sealed) const override
    {
        if (broken_ || sealed.compare(0, kTag.size(), kTag) != 0) return std::nullopt;
        return std::string(sealed.rbegin(), sealed.rend() - static_cast<std::ptrdiff_t>(kTag.size()));
    }

private:
    inline static const std::string kTag = "sealed!";
    bool broken_;
};
