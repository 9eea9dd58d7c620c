// Which cached image serves which use: by name alone any, with a type or mask only the matching one.
#include "image_cache_key.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(ImageCacheKey, UsesWithTheirOwnTypeOrMaskGetTheirOwnImage)
{
    struct Case
    {
        const wchar_t* cachedType;
        uint32_t cachedMask;
        const wchar_t* type;
        uint32_t mask;
        bool serves;
    } cases[] = {
        {L"", 0xFFFF00FF, L"", 0, true},           // a declared masked image, used by name
        {L"PNG", 0, L"", 0, true},                 // a resource image, used by name
        {L"", 0, L"", 0xFFFF00FF, false},          // first loaded unmasked, now asked with a mask
        {L"", 0xFFFF00FF, L"", 0xFF00FF00, false}, // two different masks
        {L"", 0xFFFF00FF, L"", 0xFFFF00FF, true},
        {L"PNG", 0, L"FILE", 0, false},
        {L"PNG", 0, L"PNG", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageServesRequest(c.cachedType, c.cachedMask, c.type, c.mask), c.serves)
            << c.cachedType << " " << c.cachedMask << " " << c.type << " " << c.mask;
}

TEST(ImageCacheKey, VariantKeysDifferByTypeAndMaskAndNeverEqualABareName)
{
    const std::wstring a = ImageVariantKey(L"a.png", L"", 0xFFFF00FF);
    const std::wstring b = ImageVariantKey(L"a.png", L"", 0xFF00FF00);
    const std::wstring c = ImageVariantKey(L"a.png", L"PNG", 0xFFFF00FF);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, L"a.png");
    EXPECT_EQ(a, ImageVariantKey(L"a.png", L"", 0xFFFF00FF));
}

} // namespace
