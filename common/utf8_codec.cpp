// The host build's UTF-8 codec. It decodes invalid input the way the Windows converter (as Wine implements
// it) does, so that both builds turn the same bytes into the same text:
//  - a byte that cannot start a sequence (80..C1, F5..FF) is one U+FFFD;
//  - a sequence cut short by a byte that is not a continuation is one U+FFFD for what was read so far;
//  - an overlong, surrogate or out-of-range sequence is rejected as soon as its second byte shows it,
//    and those two bytes make one U+FFFD.
// Encoding turns a lone surrogate (only possible on Windows, or a stray value on the host) into U+FFFD.
#include "text_convert.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Range of the second byte allowed after a given lead byte (Unicode table 3-7).
void SecondByteRange(unsigned char lead, unsigned char& low, unsigned char& high)
{
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
}

// Decodes one character at text[pos], advancing pos past what it used.
char32_t DecodeOne(std::string_view text, size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;

    int trailing;
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        value = lead & 0x07;
    } else
        return kReplacement;

    for (int i = 0; i < trailing; ++i) {
        if (pos >= text.size()) return kReplacement;
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (!IsContinuation(byte)) return kReplacement;
        ++pos;
        if (i == 0) {
            unsigned char low, high;
            SecondByteRange(lead, low, high);
            if (byte < low || byte > high) return kReplacement;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

} // namespace

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out += static_cast<wchar_t>(DecodeOne(text, pos));
    return out;
}

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t unit : text) {
        char32_t c = static_cast<char32_t>(unit);
        if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}
