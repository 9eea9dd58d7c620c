// CListTextElementUI: the text item of lists with columns.
#pragma once

#include "list_label_element_ui.h"

namespace ZelUI {

class CListTextElementUI : public CListLabelElementUI
{
public:
    LPCTSTR GetClass() const override { return _T("ListTextElementUI"); }
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
