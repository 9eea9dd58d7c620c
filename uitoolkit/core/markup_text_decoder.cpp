/*
 * Turns raw file bytes into wide text for the markup parser, returning null on success and an
 * error message otherwise; text is cleared first, so a failure leaves it empty.
 */
#include "markup_text_decoder.h"

#include "text_convert.h"

#include <string_view>

namespace ZelUI {

namespace {

std::wstring DecodeUtf16(const unsigned char* bytes, size_t size, bool bigEndian)
{
    std::wstring text;
    text.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2) {
        // Each pair of bytes becomes one wchar_t in the given byte order; surrogate pairs are not
        // combined, and an odd final byte is dropped.
        const unsigned unit = bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8);
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

} // namespace

const wchar_t* DecodeMarkupBytes(const unsigned char* bytes, size_t size, int encoding, std::wstring& text)
{
    text.clear();
    if (bytes == nullptr || size == 0) return L"File is empty";
    const std::string_view raw(reinterpret_cast<const char*>(bytes), size);
    // The cases are the MarkupEncoding values: UTF-8, UTF-16 and ANSI.
    switch (encoding) {
    case 0:
        // A leading UTF-8 byte-order mark is stripped.
        text = Utf8ToWide(raw.substr(raw.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0));
        return nullptr;
    case 1:
        // Without a byte-order mark the byte order is unknown; refusing is safer than guessing.
        if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
            // FF FE marks little-endian and FE FF big-endian; the mark itself is not kept.
            text = DecodeUtf16(bytes + 2, size - 2, false);
            return nullptr;
        }
        if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
            text = DecodeUtf16(bytes + 2, size - 2, true);
            return nullptr;
        }
        return L"File is empty";
    case 2:
        text = AnsiToWide(raw);
        return nullptr;
    default:
        return L"File is empty";
    }
}

} // namespace ZelUI
