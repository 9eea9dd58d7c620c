/*
 * Reads a CMarkup document through its records. A node is the owning document plus an element
 * index, tree links are followed as indices with 0 meaning none, and every string returned points
 * into the document's text buffer, so it lasts only until that document is loaded again or
 * released. Attributes are read through a per-node copy of at most 64 name and value positions,
 * filled on first attribute access; a copied node carries its map with it.
 */
#include "markup_node.h"

#include "markup.h"

#include <cwchar>

namespace ZelUI {

CMarkupNode::CMarkupNode() : m_owner(nullptr), m_position(0), m_attributeCount(0), m_mapped(false) {}

CMarkupNode::CMarkupNode(CMarkup* owner, int position)
    : m_owner(owner), m_position(position), m_attributeCount(0), m_mapped(false)
{}

// Position 0 is the document's "none" record, so it marks an empty node just like a null owner.
bool CMarkupNode::IsValid() const { return m_owner != nullptr && m_position > 0; }

CMarkupNode CMarkupNode::GetParent()
{
    if (!IsValid()) return CMarkupNode();
    const size_t parent = m_owner->m_elements[m_position].parent;
    return parent == 0 ? CMarkupNode() : CMarkupNode(m_owner, static_cast<int>(parent));
}

CMarkupNode CMarkupNode::GetSibling()
{
    if (!IsValid()) return CMarkupNode();
    const size_t next = m_owner->m_elements[m_position].next;
    return next == 0 ? CMarkupNode() : CMarkupNode(m_owner, static_cast<int>(next));
}

bool CMarkupNode::HasSiblings() const { return IsValid() && m_owner->m_elements[m_position].next != 0; }

CMarkupNode CMarkupNode::GetChild()
{
    if (!IsValid()) return CMarkupNode();
    const size_t child = m_owner->m_elements[m_position].child;
    return child == 0 ? CMarkupNode() : CMarkupNode(m_owner, static_cast<int>(child));
}

CMarkupNode CMarkupNode::GetChild(const wchar_t* name)
{
    if (!IsValid() || name == nullptr) return CMarkupNode();
    // Walks the first child's sibling chain; the name match is exact and case-sensitive, and the
    // first match wins.
    for (size_t child = m_owner->m_elements[m_position].child; child != 0; child = m_owner->m_elements[child].next) {
        if (std::wcscmp(m_owner->m_text.c_str() + m_owner->m_elements[child].name, name) == 0)
            return CMarkupNode(m_owner, static_cast<int>(child));
    }
    return CMarkupNode();
}

bool CMarkupNode::HasChildren() const { return IsValid() && m_owner->m_elements[m_position].child != 0; }

const wchar_t* CMarkupNode::GetName() const
{
    // Invalid nodes yield an empty string rather than null.
    return IsValid() ? m_owner->m_text.c_str() + m_owner->m_elements[m_position].name : L"";
}

const wchar_t* CMarkupNode::GetValue() const
{
    return IsValid() ? m_owner->m_text.c_str() + m_owner->m_elements[m_position].data : L"";
}

void CMarkupNode::MapAttributes()
{
    // m_mapped is set before the validity check, so an invalid node maps once to zero attributes.
    if (m_mapped) return;
    m_mapped = true;
    m_attributeCount = 0;
    if (!IsValid()) return;
    const CMarkup::Element& element = m_owner->m_elements[m_position];
    // Attributes beyond the 64th are not visible through the node.
    for (size_t i = 0; i < element.attributeCount && m_attributeCount < MAX_XML_ATTRIBUTES; ++i) {
        const CMarkup::Attribute& attribute = m_owner->m_attributes[element.firstAttribute + i];
        m_attributes[m_attributeCount++] = {attribute.name, attribute.value};
    }
}

int CMarkupNode::FindAttribute(const wchar_t* name)
{
    MapAttributes();
    if (name == nullptr) return -1;
    // Exact and case-sensitive; with duplicate names the earliest wins. A null name still maps
    // first and then gives -1.
    for (int i = 0; i < m_attributeCount; ++i)
        if (std::wcscmp(m_owner->m_text.c_str() + m_attributes[i].name, name) == 0) return i;
    return -1;
}

bool CMarkupNode::HasAttributes()
{
    MapAttributes();
    return m_attributeCount > 0;
}

bool CMarkupNode::HasAttribute(const wchar_t* name) { return FindAttribute(name) >= 0; }

int CMarkupNode::GetAttributeCount()
{
    MapAttributes();
    return m_attributeCount;
}

const wchar_t* CMarkupNode::GetAttributeName(int index)
{
    MapAttributes();
    if (index < 0 || index >= m_attributeCount) return L"";
    return m_owner->m_text.c_str() + m_attributes[index].name;
}

const wchar_t* CMarkupNode::GetAttributeValue(int index)
{
    MapAttributes();
    if (index < 0 || index >= m_attributeCount) return L"";
    return m_owner->m_text.c_str() + m_attributes[index].value;
}

// A missing name gives index -1 and so an empty string.
const wchar_t* CMarkupNode::GetAttributeValue(const wchar_t* name) { return GetAttributeValue(FindAttribute(name)); }

bool CMarkupNode::GetAttributeValue(int index, wchar_t* value, size_t size)
{
    MapAttributes();
    // On failure the buffer is left untouched.
    if (index < 0 || index >= m_attributeCount || value == nullptr || size == 0) return false;
    const wchar_t* text = m_owner->m_text.c_str() + m_attributes[index].value;
    // Longer values are truncated to size-1 characters without notice; wcsncpy also pads shorter
    // ones with terminators.
    std::wcsncpy(value, text, size - 1);
    value[size - 1] = L'\0';
    return true;
}

bool CMarkupNode::GetAttributeValue(const wchar_t* name, wchar_t* value, size_t size)
{
    return GetAttributeValue(FindAttribute(name), value, size);
}

} // namespace ZelUI
