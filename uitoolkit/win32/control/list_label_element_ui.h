// CListLabelElementUI: a list item that shows a text and reacts to the mouse and keyboard as list items do.
#pragma once

#include "list_element_ui.h"

namespace ZelUI {

class CListLabelElementUI : public CListElementUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListLabelElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(TEventUI& event) override;
};

} // namespace ZelUI
