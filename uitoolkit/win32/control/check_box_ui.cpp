/*
 * Answers the "CheckBoxUI" class name and the "CheckBox" interface, and hands every other
 * interface name to COptionUI.
 */
#include "check_box_ui.h"

namespace ZelUI {

LPCTSTR CCheckBoxUI::GetClass() const { return _T("CheckBoxUI"); }

LPVOID CCheckBoxUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("CheckBox")) == 0) return this;
    return COptionUI::GetInterface(pstrName);
}

} // namespace ZelUI
