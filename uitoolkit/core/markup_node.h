// CMarkupNode: a small value naming one element of a CMarkup document. Its attribute index is built on
// first use and holds at most 64 pairs; skins never need more, and the bound keeps the node a fixed size.
// A node is valid only while its document lives.
#pragma once

#include <cstddef>

namespace ZelUI {

class CMarkup;

class CMarkupNode
{
    friend class CMarkup;

public:
    CMarkupNode();
    CMarkupNode(CMarkup* owner, int position);

    bool IsValid() const;
    CMarkupNode GetParent();
    CMarkupNode GetSibling();
    CMarkupNode GetChild();
    CMarkupNode GetChild(const wchar_t* name);
    bool HasSiblings() const;
    bool HasChildren() const;
    const wchar_t* GetName() const;
    const wchar_t* GetValue() const;

    bool HasAttributes();
    bool HasAttribute(const wchar_t* name);
    int GetAttributeCount();
    const wchar_t* GetAttributeName(int index);
    const wchar_t* GetAttributeValue(int index);
    const wchar_t* GetAttributeValue(const wchar_t* name);
    bool GetAttributeValue(int index, wchar_t* value, size_t size);
    bool GetAttributeValue(const wchar_t* name, wchar_t* value, size_t size);

private:
    enum { MAX_XML_ATTRIBUTES = 64 };
    struct AttributeRef
    {
        size_t name;
        size_t value;
    };

    void MapAttributes();
    int FindAttribute(const wchar_t* name);

    CMarkup* m_owner;
    int m_position;
    int m_attributeCount;
    bool m_mapped;
    AttributeRef m_attributes[MAX_XML_ATTRIBUTES];
};

} // namespace ZelUI
