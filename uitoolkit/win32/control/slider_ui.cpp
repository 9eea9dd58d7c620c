#include "slider_ui.h"

namespace ZelUI {

LPCTSTR CSliderUI::GetClass() const { return _T("SliderUI"); }

LPVOID CSliderUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("Slider")) == 0) return this;
    return CProgressUI::GetInterface(pstrName);
}

} // namespace ZelUI
