#include "image_cache_key.h"

#include <cwchar>

namespace ZelUI {

bool ImageServesRequest(const std::wstring& cachedType, uint32_t cachedMask, const std::wstring& type, uint32_t mask)
{
    if (type.empty() && mask == 0) return true;
    return cachedType == type && cachedMask == mask;
}

std::wstring ImageVariantKey(const std::wstring& name, const std::wstring& type, uint32_t mask)
{
    // A line feed cannot occur in a file or resource name, so variant keys never meet bare names.
    wchar_t maskText[16];
    std::swprintf(maskText, 16, L"%08X", static_cast<unsigned>(mask));
    return name + L"\n" + type + L"\n" + maskText;
}

} // namespace ZelUI
