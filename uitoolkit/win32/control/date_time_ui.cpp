#include "date_time_ui.h"

namespace ZelUI {

LPCTSTR CDateTimeUI::GetClass() const { return _T("DateTimeUI"); }

LPVOID CDateTimeUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("DateTime")) == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

} // namespace ZelUI
