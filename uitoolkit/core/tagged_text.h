// Reader of tagged text, the markup of labels with "showhtml" and of text controls: tags "<x args>" or
// "{x args}" with one lower-case letter, closing tags "</x>" or "{/x}", the escapes "<{>", "<}>", "{<}",
// "{>}", and raw text inside r tags. It turns the text into tokens; layout and drawing work on those.
#pragma once

#include <string>
#include <vector>

namespace ZelUI {

struct TaggedToken
{
    enum Kind { Text, Open, Close, LineBreak };
    Kind kind = Text;
    wchar_t tag = 0;   // the letter of Open and Close
    std::wstring text; // the characters of Text, the arguments of Open
};

// Malformed tags (no letter, no closing bracket) are read as plain text, so nothing typed is lost.
std::vector<TaggedToken> ReadTaggedText(const std::wstring& text);

} // namespace ZelUI
