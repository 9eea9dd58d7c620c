/*
 * Implements a null-terminated wide string whose text stays in the inline m_szBuffer until it
 * outgrows it, then moves to a heap block owned through m_pstr. Every write goes through Assign or
 * Append. These take the source length from TextLength, grow storage with Reserve and rewrite the
 * terminator at m_length, so m_capacity is always one less than the units available. Empty and the
 * destructor free m_pstr only when it is not m_szBuffer.
 */
#include "ui_string.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace ZelUI {

namespace {

// A negative length means the text runs to its terminator, and a null pointer counts as empty.
int TextLength(const wchar_t* text, int length)
{
    if (text == nullptr) return 0;
    if (length >= 0) {
        // A caller's length never reads past the terminator.
        int n = 0;
        while (n < length && text[n] != L'\0') ++n;
        return n;
    }
    return static_cast<int>(std::wcslen(text));
}

wchar_t FoldAscii(wchar_t ch) { return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch; }

} // namespace

// 63 inline units hold 62 characters plus the terminator.
CUIString::CUIString() : m_pstr(m_szBuffer), m_length(0), m_capacity(MAX_LOCAL_STRING_LEN - 1)
{
    m_szBuffer[0] = L'\0';
}

CUIString::CUIString(const wchar_t* text, int length) : CUIString() { Assign(text, length); }

CUIString::CUIString(wchar_t ch) : CUIString() { Assign(&ch, 1); }

CUIString::CUIString(const CUIString& other) : CUIString() { Assign(other.m_pstr, other.m_length); }

CUIString::~CUIString()
{
    if (m_pstr != m_szBuffer) delete[] m_pstr;
}

void CUIString::Reserve(int length)
{
    if (length <= m_capacity) return;
    // Growth at least doubles: from capacity 62, a request for 70 allocates 124 units plus one for
    // the terminator.
    int capacity = m_capacity * 2 > length ? m_capacity * 2 : length;
    wchar_t* grown = new wchar_t[capacity + 1];
    std::wmemcpy(grown, m_pstr, m_length + 1);
    if (m_pstr != m_szBuffer) delete[] m_pstr;
    m_pstr = grown;
    m_capacity = capacity;
}

void CUIString::Assign(const wchar_t* text, int length)
{
    const int n = TextLength(text, length);
    // Empty or Reserve would free or overwrite a source that lies in our own buffer, so it is
    // copied first.
    if (text >= m_pstr && text <= m_pstr + m_length) {
        // Assigning a part of ourselves: copy first so the source survives a reallocation.
        std::wstring copy(text, n);
        Empty();
        Append(copy.c_str(), n);
        return;
    }
    m_length = 0;
    Reserve(n);
    if (n > 0) std::wmemcpy(m_pstr, text, n);
    m_length = n;
    m_pstr[n] = L'\0';
}

void CUIString::Append(const wchar_t* text, int length)
{
    const int n = TextLength(text, length);
    if (n == 0) return;
    if (text >= m_pstr && text <= m_pstr + m_length) {
        std::wstring copy(text, n);
        // The copy lies outside this string, so this call takes the normal path and the recursion
        // ends.
        Append(copy.c_str(), n);
        return;
    }
    Reserve(m_length + n);
    std::wmemcpy(m_pstr + m_length, text, n);
    m_length += n;
    m_pstr[m_length] = L'\0';
}

void CUIString::Empty()
{
    if (m_pstr != m_szBuffer) delete[] m_pstr;
    m_pstr = m_szBuffer;
    m_capacity = MAX_LOCAL_STRING_LEN - 1;
    m_length = 0;
    m_szBuffer[0] = L'\0';
}

CUIString& CUIString::operator=(const CUIString& other)
{
    if (this != &other) Assign(other.m_pstr, other.m_length);
    return *this;
}

CUIString& CUIString::operator=(const wchar_t* text)
{
    Assign(text);
    return *this;
}

CUIString& CUIString::operator=(wchar_t ch)
{
    Assign(&ch, 1);
    return *this;
}

CUIString& CUIString::operator+=(const CUIString& other)
{
    Append(other.m_pstr, other.m_length);
    return *this;
}

CUIString& CUIString::operator+=(const wchar_t* text)
{
    Append(text);
    return *this;
}

CUIString& CUIString::operator+=(wchar_t ch)
{
    Append(&ch, 1);
    return *this;
}

CUIString CUIString::operator+(const CUIString& other) const
{
    CUIString result(*this);
    result += other;
    return result;
}

CUIString CUIString::operator+(const wchar_t* text) const
{
    CUIString result(*this);
    result += text;
    return result;
}

bool CUIString::operator==(const wchar_t* text) const { return Compare(text) == 0; }
bool CUIString::operator!=(const wchar_t* text) const { return Compare(text) != 0; }
bool CUIString::operator<(const CUIString& other) const { return Compare(other.m_pstr) < 0; }

// Out-of-range reads give L'\0' instead of reading past the text.
wchar_t CUIString::operator[](int index) const { return (index >= 0 && index < m_length) ? m_pstr[index] : L'\0'; }

void CUIString::SetAt(int index, wchar_t ch)
{
    if (index >= 0 && index < m_length) m_pstr[index] = ch;
}

int CUIString::Compare(const wchar_t* text) const { return std::wcscmp(m_pstr, text ? text : L""); }

int CUIString::CompareNoCase(const wchar_t* text) const
{
    const wchar_t* a = m_pstr;
    const wchar_t* b = text ? text : L"";
    while (*a != L'\0' && FoldAscii(*a) == FoldAscii(*b)) ++a, ++b;
    return static_cast<int>(FoldAscii(*a)) - static_cast<int>(FoldAscii(*b));
}

CUIString CUIString::Left(int length) const
{
    if (length < 0) length = 0;
    if (length > m_length) length = m_length;
    return CUIString(m_pstr, length);
}

CUIString CUIString::Mid(int start, int length) const
{
    if (start < 0) start = 0;
    if (start > m_length) start = m_length;
    // Arguments are clamped rather than rejected: on "hello", Mid(2) gives "llo" and Mid(9, 2)
    // gives an empty string.
    if (length < 0 || length > m_length - start) length = m_length - start;
    return CUIString(m_pstr + start, length);
}

CUIString CUIString::Right(int length) const
{
    if (length < 0) length = 0;
    if (length > m_length) length = m_length;
    return CUIString(m_pstr + m_length - length, length);
}

int CUIString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= m_length) return -1;
    const wchar_t* found = std::wcschr(m_pstr + start, ch);
    return found ? static_cast<int>(found - m_pstr) : -1;
}

int CUIString::Find(const wchar_t* text, int start) const
{
    if (start < 0 || start > m_length || text == nullptr) return -1;
    const wchar_t* found = std::wcsstr(m_pstr + start, text);
    return found ? static_cast<int>(found - m_pstr) : -1;
}

int CUIString::ReverseFind(wchar_t ch) const
{
    const wchar_t* found = std::wcsrchr(m_pstr, ch);
    return found ? static_cast<int>(found - m_pstr) : -1;
}

int CUIString::Replace(const wchar_t* from, const wchar_t* to)
{
    const int fromLength = TextLength(from, -1);
    if (fromLength == 0) return 0;
    CUIString result;
    int count = 0;
    int position = 0;
    // Each search resumes after the replaced text, so matches never overlap: replacing "aa" with
    // "b" in "aaa" gives "ba" and returns 1. A null to deletes each match.
    for (int found = Find(from, 0); found >= 0; found = Find(from, position)) {
        result.Append(m_pstr + position, found - position);
        result.Append(to);
        position = found + fromLength;
        ++count;
    }
    // Without a match the string is left untouched.
    if (count == 0) return 0;
    result.Append(m_pstr + position, m_length - position);
    *this = result;
    return count;
}

void CUIString::MakeLower()
{
    // towlower follows the C library's current locale, unlike CompareNoCase.
    for (int i = 0; i < m_length; ++i) m_pstr[i] = static_cast<wchar_t>(std::towlower(m_pstr[i]));
}

void CUIString::MakeUpper()
{
    for (int i = 0; i < m_length; ++i) m_pstr[i] = static_cast<wchar_t>(std::towupper(m_pstr[i]));
}

int CUIString::FormatList(int limit, const wchar_t* format, va_list args)
{
    // vswprintf reports -1 both for a short buffer and for a bad format; grow until it fits or the limit
    // is reached, so a long text is never cut silently.
    std::vector<wchar_t> buffer(limit > 0 ? limit + 1 : 256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        // vswprintf consumes the argument list, so every attempt starts from a fresh copy of args.
        const int n = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        // Some C libraries report a cut text as the buffer's length rather than -1: only a text that
        // leaves room to spare is known to be whole.
        if (n >= 0 && (limit > 0 || static_cast<size_t>(n) + 1 < buffer.size())) {
            Assign(buffer.data(), n);
            return n;
        }
        // With a limit, or past 2^24 units, growing stops and the text is kept up to the forced
        // terminator.
        if (limit > 0 || buffer.size() > (1u << 24)) {
            buffer.back() = L'\0';
            Assign(buffer.data());
            return m_length;
        }
        // A 300-unit text fails at 256 units, then fits at 512 since 301 < 512.
        buffer.resize(buffer.size() * 2);
    }
}

int CUIString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatList(0, format, args);
    va_end(args);
    return n;
}

int CUIString::SmallFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // A limit of 63 gives a 64-unit buffer.
    const int n = FormatList(MAX_LOCAL_STRING_LEN, format, args);
    va_end(args);
    return n;
}

} // namespace ZelUI
