// CMarkup: one parsed skin document. The whole text lives in one wide buffer; parsing writes terminators
// into it so that element names, attribute values and text content are read in place without copies,
// which is what keeps loading a large skin cheap. Errors are reported as a message and the text at the
// failing position, never by exceptions. CMarkupNode (markup_node.h) is the view callers walk the tree with.
#pragma once

#include "markup_node.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ZelUI {

enum MarkupEncoding { XMLFILE_ENCODING_UTF8 = 0, XMLFILE_ENCODING_UNICODE = 1, XMLFILE_ENCODING_ASNI = 2 };

// Files and zip entries larger than this are refused before any buffer is allocated.
constexpr size_t kMaxMarkupFileBytes = 4194304;

class CMarkup
{
    friend class CMarkupNode;

public:
    explicit CMarkup(const wchar_t* xml = nullptr);
    ~CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    bool Load(const wchar_t* xml);
    bool LoadFromMem(const unsigned char* bytes, size_t size, int encoding = XMLFILE_ENCODING_UTF8);
    // A name relative to the resource path or the resource zip, or with fullPath a path as given.
    bool LoadFromFile(const wchar_t* name, int encoding = XMLFILE_ENCODING_UTF8, bool fullPath = false);
    void Release();
    bool IsValid() const;

    void SetPreserveWhitespace(bool preserve = true);
    void GetLastErrorMessage(wchar_t* message, size_t size) const;
    void GetLastErrorLocation(wchar_t* source, size_t size) const;
    const wchar_t* GetLastErrorMessage() const { return m_errorMessage.c_str(); }
    const wchar_t* GetLastErrorLocation() const { return m_errorLocation.c_str(); }

    CMarkupNode GetRoot();

private:
    struct Element
    {
        size_t name = 0;   // position of the element's name in the text
        size_t next = 0;   // next sibling, 0 for none
        size_t child = 0;  // first child, 0 for none
        size_t parent = 0; // parent, 0 for none
        size_t data = 0;   // position of the text content
        size_t firstAttribute = 0;
        size_t attributeCount = 0;
    };
    struct Attribute
    {
        size_t name;
        size_t value;
    };

    bool LoadText(std::wstring text);
    bool Parse();
    bool ParseLevel(size_t& pos, size_t parent, bool topLevel);
    bool ParseElement(size_t& pos, size_t parent, size_t& previous);
    bool ParseAttributes(size_t& pos, Element& element);
    bool ParseContent(size_t& pos, size_t index);
    bool ParseClosingTag(size_t& pos, size_t index);
    size_t DecodeText(size_t& pos, wchar_t stop, bool collapseSpaces);
    size_t AddElement();
    bool Fail(const wchar_t* message, size_t pos);
    void SkipWhitespace(size_t& pos) const;

    std::wstring m_text;
    std::vector<Element> m_elements;
    std::vector<Attribute> m_attributes;
    bool m_preserveWhitespace = true;
    bool m_valid = false;
    std::wstring m_errorMessage;
    std::wstring m_errorLocation;
};

} // namespace ZelUI
