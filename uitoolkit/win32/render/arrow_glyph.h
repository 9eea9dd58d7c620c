// The small filled triangle that plain scroll bar arrows and combo boxes draw when the skin gives them no
// image: centred in a box, pointing one of four ways, sized from the box.
#pragma once

#include "ui_base.h"

namespace ZelUI {

enum class ArrowDirection { Up, Down, Left, Right };

void DrawArrowGlyph(HDC hDC, const RECT& box, ArrowDirection direction, DWORD color);

} // namespace ZelUI
