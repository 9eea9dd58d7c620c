/*
 * Draws a small filled triangle centred in a box, pointing up, down, left or right, sized from the
 * box's shorter side and coloured from a 0xRRGGBB value. Pen and brush are created, selected,
 * restored and deleted within the one call.
 */
#include "arrow_glyph.h"

namespace ZelUI {

void DrawArrowGlyph(HDC hDC, const RECT& box, ArrowDirection direction, DWORD color)
{
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const int width = box.right - box.left, height = box.bottom - box.top;
    // This is both half the base width and the triangle's height; (min + 2) / 4 rounds to nearest.
    // A 16×16 box gives 4, so the Up triangle runs from cy−2 to cy+2 and is 8 pixels across. A box
    // under 2 pixels on its short side, or an inverted one, gives 0 or less and draws nothing.
    const int size = ((width < height ? width : height) + 2) / 4;
    if (size <= 0) return;
    POINT points[3];
    switch (direction) {
    case ArrowDirection::Up:
        points[0] = POINT{cx, cy - size / 2};
        points[1] = POINT{cx - size, cy + size / 2};
        points[2] = POINT{cx + size, cy + size / 2};
        break;
    case ArrowDirection::Down:
        points[0] = POINT{cx, cy + size / 2};
        points[1] = POINT{cx - size, cy - size / 2};
        points[2] = POINT{cx + size, cy - size / 2};
        break;
    case ArrowDirection::Left:
        points[0] = POINT{cx - size / 2, cy};
        points[1] = POINT{cx + size / 2, cy - size};
        points[2] = POINT{cx + size / 2, cy + size};
        break;
    case ArrowDirection::Right:
        points[0] = POINT{cx + size / 2, cy};
        points[1] = POINT{cx - size / 2, cy - size};
        points[2] = POINT{cx - size / 2, cy + size};
        break;
    }
    // The colour has red in bits 16–23. RGB() repacks it into COLORREF order and drops any top
    // byte.
    const COLORREF rgb = RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    HBRUSH brush = ::CreateSolidBrush(rgb);
    // The one-pixel outline uses the fill colour, so the edges match the fill. Both objects are
    // deselected before they are deleted.
    HPEN pen = ::CreatePen(PS_SOLID, 1, rgb);
    HGDIOBJ oldBrush = ::SelectObject(hDC, brush);
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    ::Polygon(hDC, points, 3);
    ::SelectObject(hDC, oldBrush);
    ::SelectObject(hDC, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

} // namespace ZelUI
