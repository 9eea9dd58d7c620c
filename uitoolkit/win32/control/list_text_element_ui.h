// CListTextElementUI: the text item of lists with columns.
#pragma once

#include "list_label_element_ui.h"

namespace ZelUI {

class CListTextElementUI : public CListLabelElementUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListTextElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    // Links in its tagged text ("itemshowhtml") behave as in a text control: hand cursor and "link".
    void DoEvent(TEventUI& event) override;
};

} // namespace ZelUI
