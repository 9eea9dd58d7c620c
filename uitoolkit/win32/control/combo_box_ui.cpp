#include "combo_box_ui.h"

namespace ZelUI {

LPCTSTR CComboBoxUI::GetClass() const { return _T("ComboBoxUI"); }

LPVOID CComboBoxUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ComboBox")) == 0) return this;
    return CComboUI::GetInterface(pstrName);
}

} // namespace ZelUI
