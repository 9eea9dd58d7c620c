// Borders and backgrounds read back from a memory bitmap: each border side on its own, the four-value
// "bordersize", pen styles, round corners (background clipped too), two- and three-colour gradients, and
// skins with absurd values for all of them; and a button's hot fore image and focused text colour.
#include "UIlib.h"
#include "memory_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZelUI;

namespace {

// Colours are in the 0xRRGGBB order that canvas_.At returns, so the skin colours #FFFF0000 and
// #FF0000FF read back as kRed and kBlue.
const DWORD kRed = 0xFF0000;
const DWORD kBlue = 0x0000FF;

// Each test paints one control straight into a memory canvas through a manager that has no window,
// then reads pixels back.
class BorderAndBackgroundPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        // The canvas starts every test filled with kBackground, so any pixel of another colour was
        // painted by the control.
        canvas_.Fill(kBackground);
    }
    // Attaches the fixture's manager, places the control at rc and paints it into the canvas DC
    // with rc as the area to paint, with no window or message loop involved.
    void Paint(CControlUI& control, const RECT& rc)
    {
        control.SetManager(&manager_, NULL, false);
        control.SetPos(rc, false);
        control.DoPaint(canvas_.dc(), rc);
    }
    // Counts exact colour matches over the half-open rectangle, so RECT{l, t, r, t + 1} covers
    // exactly one row.
    int Count(const RECT& r, DWORD colour) const
    {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (canvas_.At(x, y) == colour) ++count;
        return count;
    }

    CPaintManagerUI manager_;
    MemoryCanvas canvas_;
};

TEST_F(BorderAndBackgroundPaint, EachSideHasItsOwnWidth)
{
    // A 100 by 50 control, so x 60 and y 35 are the middles of its sides.
    const RECT rc = {10, 10, 110, 60};
    const struct
    {
        const wchar_t* attributes;
        int left, top, right, bottom; // expected widths, measured at the middle of each side (-1: not checked)
    } cases[] = {
        {L"bordersize=\"0,0,0,1\"", 0, 0, 0, 1}, // the list header's divider line
        {L"bordersize=\"1,2,3,4\"", 1, 2, 3, 4},
        {L"leftbordersize=\"3\"", 3, 0, 0, 0},
        {L"topbordersize=\"2\"", 0, 2, 0, 0},
        {L"rightbordersize=\"4\"", 0, 0, 4, 0},
        {L"bottombordersize=\"1\"", 0, 0, 0, 1},
        {L"bordersize=\"2\"", 2, 2, 2, 2},
        {L"bordersize=\"1,2,3,4\" bordersize=\"1\"", 1, 1, 1, 1}, // one value clears the sides
        {L"bordersize=\"-3,-1,0,2\"", 0, 0, 0, 2},                // negative sides are none
        {L"bordersize=\"500,0,0,0\"", 100, -1, -1, -1},           // wider than the control: the whole control
        {L"bordersize=\"1,x,,\"", 1, 0, 0, 0},                    // malformed numbers read as 0
    };
    // Each case gets a fresh canvas and a new control, so nothing from the previous case remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.attributes, c.attributes + wcslen(c.attributes)));
        canvas_.Fill(kBackground);
        CControlUI control;
        // The colour is applied in its own call and the case's attributes on top, so a case can
        // only change the widths.
        control.ApplyAttributeList(L"bordercolor=\"#FFFF0000\"");
        control.ApplyAttributeList(c.attributes);
        Paint(control, rc);
        const int midX = 60, midY = 35;
        int left = 0, top = 0, right = 0, bottom = 0;
        // Each width is the run of red pixels from one edge inward along the middle line; for
        // "1,2,3,4" the run from x 10 at y 35 is 1 pixel and the run down from y 10 at x 60 is 2
        // pixels. For the 500-wide case the left run covers all 100 columns, which is why the
        // other sides are not checked.
        for (int x = rc.left; x < rc.right && canvas_.At(x, midY) == kRed; ++x) ++left;
        for (int y = rc.top; y < rc.bottom && canvas_.At(midX, y) == kRed; ++y) ++top;
        for (int x = rc.right - 1; x >= rc.left && canvas_.At(x, midY) == kRed; --x) ++right;
        for (int y = rc.bottom - 1; y >= rc.top && canvas_.At(midX, y) == kRed; --y) ++bottom;
        const int measured[] = {left, top, right, bottom}, expected[] = {c.left, c.top, c.right, c.bottom};
        for (int side = 0; side < 4; ++side)
            if (expected[side] >= 0) EXPECT_EQ(measured[side], expected[side]) << "side " << side;
        // x 9 is the first column left of the control.
        EXPECT_EQ(canvas_.At(rc.left - 1, midY), kBackground) << "nothing outside the control";
    }
}

TEST_F(BorderAndBackgroundPaint, PenStylesLeaveGapsAndStayInside)
{
    const RECT rc = {10, 10, 110, 60};
    // Styles 0 to 4 are the GDI pen styles PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT and
    // PS_DASHDOTDOT.
    for (int style = 0; style <= 4; ++style) {
        SCOPED_TRACE(style);
        canvas_.Fill(kBackground);
        CControlUI control;
        control.ApplyAttributeList(L"bordercolor=\"#FFFF0000\" bordersize=\"1\"");
        control.SetBorderStyle(style);
        Paint(control, rc);
        // The top row is 100 pixels wide, so a solid line fills all 100 and a broken one fewer.
        const int onTop = Count(RECT{rc.left, rc.top, rc.right, rc.top + 1}, kRed);
        if (style == PS_SOLID)
            EXPECT_EQ(onTop, 100);
        else {
            EXPECT_GT(onTop, 10);
            EXPECT_LT(onTop, 100) << "a dashed or dotted line has gaps";
        }
        // With a 1-pixel border, everything one pixel in from each edge must stay free of border
        // colour.
        EXPECT_EQ(Count(RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, kRed), 0) << "nothing inside";
        // x 110 is the first column right of the control.
        EXPECT_EQ(canvas_.At(rc.right, 30), kBackground) << "nothing outside";
    }
    // Styles that are no pen style draw solid.
    for (const wchar_t* odd : {L"borderstyle=\"99\"", L"borderstyle=\"-1\"", L"borderstyle=\"dash\""}) {
        // No border colour is set here; only the style the attribute leaves is checked.
        CControlUI control;
        control.ApplyAttributeList(odd);
        EXPECT_EQ(control.GetBorderStyle(), PS_SOLID);
    }
}

TEST_F(BorderAndBackgroundPaint, RoundCornersClipTheBackgroundAndBendTheBorder)
{
    const RECT rc = {10, 10, 110, 60};
    CControlUI control;
    control.ApplyAttributeList(L"bkcolor=\"#FF0000FF\" bordercolor=\"#FFFF0000\" bordersize=\"1\" "
                               L"borderround=\"20,20\"");
    Paint(control, rc);
    // With 20 by 20 corners the corner pixels (10,10), (109,59) and (11,11) lie outside the arc,
    // while (60,10) is on the straight top edge.
    EXPECT_EQ(canvas_.At(rc.left, rc.top), kBackground) << "the corner is cut off";
    EXPECT_EQ(canvas_.At(rc.right - 1, rc.bottom - 1), kBackground);
    EXPECT_EQ(canvas_.At(60, rc.top), kRed) << "the straight part of the border";
    EXPECT_EQ(canvas_.At(60, 35), kBlue) << "the background inside";
    EXPECT_EQ(canvas_.At(rc.left + 1, rc.top + 1), kBackground) << "no background in the cut corner";

    // Absurd corners: negative is square, huge is held to the control.
    for (const wchar_t* odd : {L"borderround=\"-5,-5\"", L"borderround=\"99999,99999\"", L"borderround=\"7\""}) {
        // These shapes only have to keep painting the background inside and nothing beyond the
        // right edge.
        SCOPED_TRACE(std::string(odd, odd + wcslen(odd)));
        canvas_.Fill(kBackground);
        CControlUI shape;
        shape.ApplyAttributeList(L"bkcolor=\"#FF0000FF\" bordercolor=\"#FFFF0000\" bordersize=\"1\"");
        shape.ApplyAttributeList(odd);
        Paint(shape, rc);
        EXPECT_EQ(canvas_.At(60, 35), kBlue);
        EXPECT_EQ(canvas_.At(rc.right, 35), kBackground);
    }
}

TEST_F(BorderAndBackgroundPaint, GradientsRunFromTopToBottom)
{
    // The control is 51 rows high, so y 35 is row 25 of 0 to 50, halfway, where red and blue
    // should each be about half of 255.
    const RECT rc = {10, 10, 110, 61};
    CControlUI two;
    two.ApplyAttributeList(L"bkcolor=\"#FFFF0000\" bkcolor2=\"#FF0000FF\"");
    Paint(two, rc);
    EXPECT_EQ(canvas_.At(50, rc.top), kRed);
    EXPECT_EQ(canvas_.At(50, rc.bottom - 1), kBlue);
    const DWORD middle = canvas_.At(50, 35);
    // Bits 16 to 23 are red and the low byte is blue.
    EXPECT_NEAR(static_cast<int>(middle >> 16), 128, 3);
    EXPECT_NEAR(static_cast<int>(middle & 0xFF), 127, 3);
    // Equal colours at both ends of a row mean the gradient runs only vertically.
    EXPECT_EQ(canvas_.At(rc.left, 35), canvas_.At(rc.right - 1, 35)) << "the same across the width";

    canvas_.Fill(kBackground);
    CControlUI three;
    three.ApplyAttributeList(L"bkcolor=\"#FF000000\" bkcolor2=\"#FFFFFFFF\" bkcolor3=\"#FF000000\"");
    Paint(three, rc);
    EXPECT_EQ(canvas_.At(50, rc.top), 0x000000u);
    // Row 26 from the top is where the test expects the white middle stop.
    EXPECT_EQ(canvas_.At(50, rc.top + 26), 0xFFFFFFu) << "the middle colour at the middle";
    EXPECT_EQ(canvas_.At(50, rc.bottom - 1), 0x000000u);

    // Translucent stops blend with what is below.
    canvas_.Fill(0x000000);
    CControlUI translucent;
    translucent.ApplyAttributeList(L"bkcolor=\"#80FFFFFF\" bkcolor2=\"#80FFFFFF\"");
    Paint(translucent, rc);
    EXPECT_NEAR(static_cast<int>(canvas_.At(50, 30) & 0xFF), 128, 2);
}

// The folder of the running program plus gallery-skin; without a backslash in the path, npos + 1
// is 0 and only "gallery-skin\" is returned.
std::wstring GallerySkinFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"gallery-skin\\";
}

// Delivers an event with only its type and sender set straight to the control, which puts a button
// in its hot or focused state without any window input.
void RaiseOn(CControlUI& control, int type)
{
    TEventUI event = {};
    event.Type = type;
    event.pSender = &control;
    control.Event(event);
}

TEST_F(BorderAndBackgroundPaint, ButtonsShowTheirHotForeImageAndFocusedTextColour)
{
    CPaintManagerUI::SetResourceZip(L"", false);
    // With no zip, bar.png and dot.png are loaded from the gallery skin folder.
    CPaintManagerUI::SetResourcePath(GallerySkinFolder().c_str());
    const RECT rc = {10, 10, 60, 60};
    // Each call builds a new button, so no state is carried between calls, and returns the pixels
    // of rc row by row for whole-image comparison.
    auto paint = [&](const wchar_t* attributes, bool hot) {
        canvas_.Fill(kBackground);
        CButtonUI button;
        button.ApplyAttributeList(attributes);
        // The manager is attached before the mouse-enter event, so the button already has it when
        // it handles the event.
        button.SetManager(&manager_, NULL, false);
        if (hot) RaiseOn(button, UIEVENT_MOUSEENTER);
        Paint(button, rc);
        std::vector<DWORD> pixels;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) pixels.push_back(canvas_.At(x, y));
        return pixels;
    };
    const auto plain = paint(L"foreimage=\"bar.png\" hotforeimage=\"dot.png\"", false);
    const auto hot = paint(L"foreimage=\"bar.png\" hotforeimage=\"dot.png\"", true);
    EXPECT_NE(plain, hot) << "the hot fore image replaces the fore image";
    EXPECT_EQ(paint(L"foreimage=\"bar.png\"", true), plain) << "without one, hot shows the fore image";
    EXPECT_EQ(paint(L"foreimage=\"bar.png\" hotforeimage=\"missing.png\"", true), plain)
        << "a missing hot fore image falls back to the fore image";

    // A large font makes the text cover well over 10 pixels.
    manager_.SetDefaultFont(L"SimSun", 24, false, false, false);
    CButtonUI focused;
    focused.ApplyAttributeList(L"text=\"焦点\" textcolor=\"#FF000000\" focusedtextcolor=\"#FFFF0000\"");
    focused.SetManager(&manager_, NULL, false);
    canvas_.Fill(kBackground);
    Paint(focused, rc);
    // Unfocused, the text is black, so no red may appear.
    EXPECT_EQ(Count(rc, kRed), 0);
    RaiseOn(focused, UIEVENT_SETFOCUS);
    canvas_.Fill(kBackground);
    Paint(focused, rc);
    EXPECT_GT(Count(rc, kRed), 10) << "focused text in the focused text colour";
}

} // namespace
