#include "combo_ui.h"

namespace ZelUI {

LPCTSTR CComboUI::GetClass() const { return _T("ComboUI"); }

LPVOID CComboUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Combo")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

} // namespace ZelUI
