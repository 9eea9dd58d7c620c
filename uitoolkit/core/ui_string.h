// CUIString: the toolkit's wide string. Texts of up to 62 characters live in an inline buffer so that the
// many short names, attribute values and captions of a skin cost no heap allocation; longer ones move to
// the heap. wchar_t is a UTF-16 unit on Windows and a UTF-32 unit on Linux; either way one unit per index.
#pragma once

#include <cstdarg>

namespace ZelUI {

class CUIString
{
public:
    enum { MAX_LOCAL_STRING_LEN = 63 };

    CUIString();
    CUIString(const wchar_t* text, int length = -1);
    CUIString(wchar_t ch);
    CUIString(const CUIString& other);
    ~CUIString();

    CUIString& operator=(const CUIString& other);
    CUIString& operator=(const wchar_t* text);
    CUIString& operator=(wchar_t ch);
    CUIString& operator+=(const CUIString& other);
    CUIString& operator+=(const wchar_t* text);
    CUIString& operator+=(wchar_t ch);
    CUIString operator+(const CUIString& other) const;
    CUIString operator+(const wchar_t* text) const;

    bool operator==(const wchar_t* text) const;
    bool operator!=(const wchar_t* text) const;
    bool operator<(const CUIString& other) const;
    wchar_t operator[](int index) const;
    operator const wchar_t*() const { return m_pstr; }

    const wchar_t* GetData() const { return m_pstr; }
    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    void Empty();
    void Assign(const wchar_t* text, int length = -1);
    void Append(const wchar_t* text, int length = -1);
    void SetAt(int index, wchar_t ch);

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    CUIString Left(int length) const;
    CUIString Mid(int start, int length = -1) const;
    CUIString Right(int length) const;
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int Replace(const wchar_t* from, const wchar_t* to);
    void MakeLower();
    void MakeUpper();

    // printf-style formatting of any length; SmallFormat keeps at most 63 characters.
    int Format(const wchar_t* format, ...);
    int SmallFormat(const wchar_t* format, ...);

private:
    void Reserve(int length);
    int FormatList(int limit, const wchar_t* format, va_list args);

    wchar_t* m_pstr;
    int m_length;
    int m_capacity;
    wchar_t m_szBuffer[MAX_LOCAL_STRING_LEN];
};

} // namespace ZelUI
