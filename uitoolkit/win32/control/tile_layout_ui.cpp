#include "tile_layout_ui.h"

namespace ZelUI {

LPCTSTR CTileLayoutUI::GetClass() const { return _T("TileLayoutUI"); }

LPVOID CTileLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("TileLayout")) == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

} // namespace ZelUI
