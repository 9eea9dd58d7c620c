/*
 * ReadTaggedText scans the string once, left to right, with a single raw flag. Outside raw text it
 * recognises line breaks, escapes and tags, and gathers every other character into Text tokens.
 * Inside an r tag only the closing r tag is recognised. ReadEscape is tried before ReadTag at each
 * opener.
 */
#include "tagged_text.h"

namespace ZelUI {

namespace {

bool IsOpener(wchar_t c) { return c == L'<' || c == L'{'; }
bool IsCloser(wchar_t c) { return c == L'>' || c == L'}'; }

// The escapes write the bracket characters themselves.
bool ReadEscape(const std::wstring& s, size_t i, wchar_t& literal)
{
    // Needs three characters starting at i.
    if (i + 2 >= s.size()) return false;
    const std::wstring three = s.substr(i, 3);
    if (three == L"<{>")
        literal = L'{';
    else if (three == L"<}>")
        literal = L'}';
    else if (three == L"{<}")
        literal = L'<';
    else if (three == L"{>}")
        literal = L'>';
    else
        return false;
    return true;
}

size_t FindCloser(const std::wstring& s, size_t from)
{
    for (size_t i = from; i < s.size(); ++i)
        if (IsCloser(s[i])) return i;
    return std::wstring::npos;
}

// Reads a tag at i (s[i] is an opener); on success fills the token and moves i past the tag.
bool ReadTag(const std::wstring& s, size_t& i, TaggedToken& token)
{
    size_t p = i + 1;
    const bool closing = p < s.size() && s[p] == L'/';
    if (closing) ++p;
    // The letter must be a-z right after the opener or slash: "<b>" is a tag, while "<B>" and "<
    // b>" are read as text.
    if (p >= s.size() || s[p] < L'a' || s[p] > L'z') return false;
    const wchar_t letter = s[p++];
    if (p >= s.size()) return false;
    // An opening tag needs a space or a closer right after the letter, so "<bold>" is text.
    // Closing tags skip this check: "</bx>" closes b.
    if (!closing && s[p] != L' ' && !IsCloser(s[p])) return false;
    // The first '>' or '}' of either kind ends the tag, so "<a x}" ends at the brace.
    const size_t end = FindCloser(s, p);
    if (end == std::wstring::npos) return false;
    token.kind = closing ? TaggedToken::Close : TaggedToken::Open;
    token.tag = letter;
    // Arguments are everything between the space after the letter and the closer: "<a link>" gives
    // "link", and "<b>" gives an empty string because end equals p.
    token.text = closing || end == p ? std::wstring() : s.substr(p + 1, end - p - 1);
    i = end + 1;
    return true;
}

void AppendText(std::vector<TaggedToken>& out, wchar_t c)
{
    // Consecutive characters merge into one Text token; any tag or line break in between starts a
    // new token.
    if (out.empty() || out.back().kind != TaggedToken::Text) out.push_back(TaggedToken{});
    out.back().text.push_back(c);
}

} // namespace

std::vector<TaggedToken> ReadTaggedText(const std::wstring& s)
{
    std::vector<TaggedToken> out;
    bool raw = false;
    size_t i = 0;
    while (i < s.size()) {
        const wchar_t c = s[i];
        wchar_t literal = 0;
        TaggedToken tag;
        if (raw) {
            size_t at = i;
            // Inside raw text, only a closing r tag ends the mode; every other tag, escape, '\r'
            // and '\n' is kept as characters.
            if (IsOpener(c) && ReadTag(s, at, tag) && tag.kind == TaggedToken::Close && tag.tag == L'r') {
                raw = false;
                out.push_back(tag);
                i = at;
            } else {
                AppendText(out, c);
                ++i;
            }
        } else if (c == L'\n') {
            // A line break token carries no text. '\r' is skipped below, so both CR LF and LF give
            // one break.
            out.push_back(TaggedToken{TaggedToken::LineBreak, 0, std::wstring()});
            ++i;
        } else if (c == L'\r') {
            ++i; // part of a CR LF line break
        } else if (IsOpener(c) && ReadEscape(s, i, literal)) {
            AppendText(out, literal);
            i += 3;
        } else if (IsOpener(c) && ReadTag(s, i, tag)) {
            // The r tag's own token is still emitted, and raw mode starts with the next character.
            if (tag.kind == TaggedToken::Open && tag.tag == L'r') raw = true;
            out.push_back(tag);
        } else {
            AppendText(out, c);
            ++i;
        }
    }
    return out;
}

} // namespace ZelUI
