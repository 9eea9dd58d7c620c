// Any bytes as a skin in each of the three encodings, with and without whitespace preservation: loading
// must end with a valid tree or an error message, and walking the tree must stay inside the document.
#include "markup.h"

#include <cstdint>
#include <cwchar>

using namespace ZelUI;

namespace {

void Walk(CMarkupNode node, int depth)
{
    for (; node.IsValid(); node = node.GetSibling()) {
        (void)std::wcslen(node.GetName());
        (void)std::wcslen(node.GetValue());
        for (int i = 0; i < node.GetAttributeCount(); ++i) {
            (void)std::wcslen(node.GetAttributeName(i));
            (void)std::wcslen(node.GetAttributeValue(i));
        }
        (void)node.GetAttributeValue(L"name");
        if (node.GetParent().IsValid() != (depth > 0)) __builtin_trap();
        if (depth < 200) Walk(node.GetChild(), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the encoding and the whitespace mode; the rest is the document.
    const int encoding = data[0] % 3;
    CMarkup markup;
    markup.SetPreserveWhitespace((data[0] & 4) == 0);
    if (markup.LoadFromMem(data + 1, size - 1, encoding)) {
        Walk(markup.GetRoot(), 0);
    } else {
        if (*markup.GetLastErrorMessage() == L'\0') __builtin_trap(); // a failure always says why
        if (std::wcslen(markup.GetLastErrorLocation()) > 49) __builtin_trap();
    }
    return 0;
}
