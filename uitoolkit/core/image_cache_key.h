// How the paint manager's image cache tells images apart. The first use of an image name loads it with
// that use's resource type and mask and keeps it under the bare name, so a later use by name alone (as
// skins use the images they declare) gets it. A use that asks for another type or mask than that image
// was loaded with gets an image of its own, kept under a key made of name, type and mask: the same file
// with two masks gives two images.
#pragma once

#include <cstdint>
#include <string>

namespace ZelUI {

// True when a cached image loaded with (cachedType, cachedMask) serves a use asking for
// (type, mask); a use asking for neither is served by any.
bool ImageServesRequest(const std::wstring& cachedType, uint32_t cachedMask, const std::wstring& type, uint32_t mask);

// The cache key of the image a use with its own type or mask gets; never equal to a bare name.
std::wstring ImageVariantKey(const std::wstring& name, const std::wstring& type, uint32_t mask);

} // namespace ZelUI
