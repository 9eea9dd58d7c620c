/*
 * Parses skin text in place by recursive descent. ParseLevel reads sibling elements; ParseElement
 * links each new record into the tree and reads its name and attributes; ParseContent reads the
 * leading text, the children and the closing tag. Element and attribute records hold only
 * positions into m_text, and each terminator is written after the parser has read past the
 * character it overwrites. Every error goes through Fail, which stores a bounded message and the
 * text at the failing position; LoadText then drops all records, so no half-built tree is
 * reachable. Each load path calls Release first.
 */
#include "markup.h"

#include "markup_text_decoder.h"
#include "resource_settings.h"

#include <algorithm>
#include <cwchar>

namespace ZelUI {

namespace {

// Fail cuts the stored message and location to these many characters.
const size_t kMaxErrorMessage = 99;
const size_t kMaxErrorLocation = 49;

// Element names accept only ASCII letters, digits, underscore and colon.
bool IsNameChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L':';
}

// Attribute names take anything above a space except the characters that end a name or begin a
// value or tag.
bool IsAttributeNameChar(wchar_t c)
{
    return c > L' ' && c != L'=' && c != L'/' && c != L'>' && c != L'"' && c != L'\'' && c != L'<';
}

struct Entity
{
    const wchar_t* text;
    size_t length;
    wchar_t ch;
};
// Only these five named entities are decoded; any other '&' is copied as is.
const Entity kEntities[] = {
    {L"&amp;", 5, L'&'}, {L"&lt;", 4, L'<'}, {L"&gt;", 4, L'>'}, {L"&quot;", 6, L'"'}, {L"&apos;", 6, L'\''},
};

void CopyBounded(const std::wstring& from, wchar_t* to, size_t size)
{
    if (to == nullptr || size == 0) return;
    // Copies at most size-1 characters and always terminates, truncating silently; a null buffer
    // or zero size writes nothing.
    const size_t n = from.size() < size - 1 ? from.size() : size - 1;
    from.copy(to, n);
    to[n] = L'\0';
}

} // namespace

CMarkup::CMarkup(const wchar_t* xml)
{
    // A null text leaves the document invalid with no error message.
    if (xml != nullptr) Load(xml);
}

CMarkup::~CMarkup() = default;

bool CMarkup::IsValid() const { return m_valid; }

void CMarkup::SetPreserveWhitespace(bool preserve) { m_preserveWhitespace = preserve; }

void CMarkup::Release()
{
    m_text.clear();
    // shrink_to_fit gives back the text buffer's memory; the error strings are kept until the next
    // load.
    m_text.shrink_to_fit();
    m_elements.clear();
    m_attributes.clear();
    m_valid = false;
}

bool CMarkup::Load(const wchar_t* xml)
{
    Release();
    return LoadText(xml != nullptr ? std::wstring(xml) : std::wstring());
}

bool CMarkup::LoadFromMem(const unsigned char* bytes, size_t size, int encoding)
{
    Release();
    std::wstring text;
    const wchar_t* error = DecodeMarkupBytes(bytes, size, encoding, text);
    // Decoding errors carry no location, since there is no text yet.
    if (error != nullptr) return Fail(error, std::wstring::npos);
    return LoadText(std::move(text));
}

bool CMarkup::LoadFromFile(const wchar_t* name, int encoding, bool fullPath)
{
    Release();
    std::vector<unsigned char> bytes;
    const wchar_t* error =
        ResourceSettings::Instance().ReadMarkupSource(name ? name : L"", fullPath, kMaxMarkupFileBytes, bytes);
    if (error != nullptr) return Fail(error, std::wstring::npos);
    // LoadFromMem releases again, which is harmless since nothing was loaded.
    return LoadFromMem(bytes.data(), bytes.size(), encoding);
}

bool CMarkup::LoadText(std::wstring text)
{
    m_text = std::move(text);
    m_errorMessage.clear();
    m_errorLocation.clear();
    m_valid = Parse();
    // m_text keeps the partly terminated text, but with no records GetRoot returns an empty node.
    if (!m_valid) {
        m_elements.clear();
        m_attributes.clear();
    }
    return m_valid;
}

void CMarkup::GetLastErrorMessage(wchar_t* message, size_t size) const { CopyBounded(m_errorMessage, message, size); }

void CMarkup::GetLastErrorLocation(wchar_t* source, size_t size) const { CopyBounded(m_errorLocation, source, size); }

CMarkupNode CMarkup::GetRoot()
{
    // Record 0 is the "none" placeholder, so the first top-level element is record 1 and further
    // top-level elements are its siblings. An empty or comment-only text parses as valid yet has
    // no root.
    if (!m_valid || m_elements.size() < 2) return CMarkupNode();
    return CMarkupNode(this, 1);
}

size_t CMarkup::AddElement()
{
    // Growth by half the capacity plus 500 records keeps reallocations rare on large skins.
    if (m_elements.size() == m_elements.capacity()) m_elements.reserve(m_elements.capacity() * 3 / 2 + 500);
    // Growth invalidates references into m_elements, so callers hold indices across any call that
    // may add an element.
    m_elements.emplace_back();
    return m_elements.size() - 1;
}

bool CMarkup::Fail(const wchar_t* message, size_t pos)
{
    // The location copies up to 49 characters from pos, stopping at the first terminator already
    // written there.
    m_errorMessage.assign(message).resize(std::min(m_errorMessage.size(), kMaxErrorMessage));
    m_errorLocation.clear();
    if (pos != std::wstring::npos && pos < m_text.size()) {
        const wchar_t* at = m_text.c_str() + pos;
        const size_t n = std::min(std::wcslen(at), kMaxErrorLocation);
        m_errorLocation.assign(at, n);
    }
    // Always false, so callers can write return Fail(...).
    return false;
}

// Every character up to a space counts as whitespace, control characters included. m_text[size()]
// is the terminator, so scanning stops at the end; whenever m_text[pos] is not a terminator, pos+1
// is readable too, which every look-ahead relies on.
void CMarkup::SkipWhitespace(size_t& pos) const
{
    while (m_text[pos] != L'\0' && m_text[pos] <= L' ') ++pos;
}

bool CMarkup::Parse()
{
    m_elements.clear();
    m_attributes.clear();
    AddElement(); // record 0 stands for "none"
    size_t pos = 0;
    return ParseLevel(pos, 0, true);
}

// Skips "<?...?>" or "<!...->"; an unterminated one runs to the end of the text.
static void SkipDeclarationOrComment(const std::wstring& text, size_t& pos)
{
    // "<?" ends at "?>", and anything starting "<!" ends at "->", so "<!-- note -->" ends after
    // its final "->". Reaching the end of the text leaves pos on the terminator.
    const wchar_t first = text[pos + 1] == L'?' ? L'?' : L'-';
    pos += 2;
    while (text[pos] != L'\0' && !(text[pos] == first && text[pos + 1] == L'>')) ++pos;
    if (text[pos] != L'\0') pos += 2;
}

bool CMarkup::ParseLevel(size_t& pos, size_t parent, bool topLevel)
{
    size_t previous = 0;
    for (;;) {
        SkipWhitespace(pos);
        const wchar_t c = m_text[pos];
        // Only the top level may end with the text; inside an element, running out of text is an
        // error.
        if (c == L'\0') return topLevel ? true : Fail(L"Expected end-tag start", pos);
        // Text after a child element is rejected; only an element's leading text is kept.
        if (c != L'<') return Fail(L"Expected start tag", pos);
        const wchar_t next = m_text[pos + 1];
        // Inside an element, "</" ends the level with pos still on '<' for ParseClosingTag.
        if (next == L'/') return topLevel ? Fail(L"Unmatched closing tag", pos) : true;
        if (next == L'?' || next == L'!') {
            SkipDeclarationOrComment(m_text, pos);
            continue;
        }
        if (!ParseElement(pos, parent, previous)) return false;
    }
}

bool CMarkup::ParseElement(size_t& pos, size_t parent, size_t& previous)
{
    ++pos; // '<'
    const size_t index = AddElement();
    // The record is linked before its name is parsed; on failure LoadText discards all records
    // anyway.
    m_elements[index].parent = parent;
    if (previous != 0)
        m_elements[previous].next = index;
    else if (parent != 0)
        m_elements[parent].child = index;
    previous = index;

    const size_t nameStart = pos;
    while (IsNameChar(m_text[pos])) ++pos;
    if (pos == nameStart) return Fail(L"Error parsing element name", pos);
    const size_t nameEnd = pos;
    m_elements[index].name = nameStart;
    // data starts at the name's end, where the terminator goes, so a self-closing element such as
    // "<a/>" has an empty value.
    m_elements[index].data = nameEnd;
    // The Element reference stays valid only because ParseAttributes adds no element records.
    if (!ParseAttributes(pos, m_elements[index])) return false;

    // Terminators are written only behind the parse position, once the character they replace is consumed.
    if (m_text[pos] == L'/') {
        if (m_text[pos + 1] != L'>') return Fail(L"Expected start-tag closing", pos);
        pos += 2;
        m_text[nameEnd] = L'\0';
        return true;
    }
    if (m_text[pos] != L'>') return Fail(L"Expected start-tag closing", pos);
    ++pos;
    // In "<a>" nameEnd is the '>' itself, already consumed at this point.
    m_text[nameEnd] = L'\0';
    // ParseContent takes the index, not a reference, because parsing children adds records.
    return ParseContent(pos, index);
}

bool CMarkup::ParseAttributes(size_t& pos, Element& element)
{
    // An element's attributes are contiguous, since its children are parsed only after all of
    // them.
    element.firstAttribute = m_attributes.size();
    for (;;) {
        SkipWhitespace(pos);
        const wchar_t c = m_text[pos];
        if (c == L'\0') return Fail(L"Expected start-tag closing", pos);
        if (c == L'/' || c == L'>') return true;
        const size_t nameStart = pos;
        while (IsAttributeNameChar(m_text[pos])) ++pos;
        if (pos == nameStart) return Fail(L"Error while parsing attributes", pos);
        const size_t nameEnd = pos;
        SkipWhitespace(pos);
        if (m_text[pos] != L'=') return Fail(L"Error while parsing attributes", pos);
        ++pos;
        // Written only after '=' is consumed, since in "a=" the name ends on the '='.
        m_text[nameEnd] = L'\0';
        SkipWhitespace(pos);
        // Only double-quoted values are accepted.
        if (m_text[pos] != L'"') return Fail(L"Expected attribute value", pos);
        ++pos;
        const size_t valueStart = pos;
        // Entities are decoded and whitespace is kept as is.
        const size_t valueEnd = DecodeText(pos, L'"', false);
        // An unterminated value is reported at its start.
        if (m_text[pos] != L'"') return Fail(L"Error while parsing attribute string", valueStart);
        ++pos;
        // valueEnd is at or before the closing quote, which has already been consumed.
        m_text[valueEnd] = L'\0';
        m_attributes.push_back({nameStart, valueStart});
        ++element.attributeCount;
    }
}

bool CMarkup::ParseContent(size_t& pos, size_t index)
{
    m_elements[index].data = pos;
    // Whitespace is preserved by default; collapsing applies only after
    // SetPreserveWhitespace(false).
    const size_t textEnd = DecodeText(pos, L'<', !m_preserveWhitespace);
    if (m_text[pos] == L'\0') return Fail(L"Expected end-tag start", pos);
    // Children are parsed only when the leading text is followed by something other than "</".
    if (m_text[pos + 1] != L'/' && !ParseLevel(pos, index, false)) return false;
    if (!ParseClosingTag(pos, index)) return false;
    // Written last: in "<a>x</a>" textEnd is the '<' that the closing tag still had to read.
    m_text[textEnd] = L'\0';
    return true;
}

bool CMarkup::ParseClosingTag(size_t& pos, size_t index)
{
    if (m_text[pos] != L'<' || m_text[pos + 1] != L'/') return Fail(L"Expected end-tag start", pos);
    pos += 2;
    SkipWhitespace(pos);
    const wchar_t* name = m_text.c_str() + m_elements[index].name;
    const size_t length = std::wcslen(name);
    // A longer closing name such as "</ab>" for "a" passes this prefix test, then fails at the '>'
    // check.
    if (std::wcsncmp(m_text.c_str() + pos, name, length) != 0) return Fail(L"Unmatched closing tag", pos);
    pos += length;
    SkipWhitespace(pos);
    if (m_text[pos] != L'>') return Fail(L"Unmatched closing tag", pos);
    ++pos;
    return true;
}

size_t CMarkup::DecodeText(size_t& pos, wchar_t stop, bool collapseSpaces)
{
    const size_t start = pos;
    // Decodes in place. out never passes pos, because each step writes at most one character for
    // each one or more read, so unread text is never overwritten. Returns where the caller writes
    // the terminator and leaves pos on the stop character or the end.
    size_t out = pos;
    for (;;) {
        const wchar_t c = m_text[pos];
        if (c == L'\0' || c == stop) return out;
        // Collapsing drops whitespace only after a written plain space: "a  \n b" becomes "a b",
        // while a lone '\n' is kept as is.
        if (collapseSpaces && c <= L' ' && out > start && m_text[out - 1] == L' ') {
            ++pos;
            continue;
        }
        if (c == L'&') {
            const Entity* match = nullptr;
            for (const Entity& entity : kEntities)
                if (std::wcsncmp(m_text.c_str() + pos, entity.text, entity.length) == 0) match = &entity;
            if (match != nullptr) {
                m_text[out++] = match->ch;
                pos += match->length;
                continue;
            }
        }
        m_text[out++] = c;
        ++pos;
    }
}

} // namespace ZelUI
