#include "list_header_ui.h"

namespace ZelUI {

LPVOID CListHeaderUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ListHeader")) == 0) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

SIZE CListHeaderUI::EstimateSize(SIZE szAvailable)
{
    // A header is a fixed row; the body shares out the rest of the list.
    SIZE size = m_cxyFixed;
    if (size.cy == 0) size.cy = 24;
    return size;
}

} // namespace ZelUI
