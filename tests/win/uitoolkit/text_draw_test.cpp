// Text drawn into a memory bitmap: tagged text (bold, escapes), a vertically centred label, the label text
// effects (outline, shadow, gradient), and a click on a link of a text control.
#include "UIlib.h"
#include "memory_canvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZelUI;

namespace {

// The background that every test fills first; InkRows treats any pixel not exactly equal to it as
// ink.
const DWORD kWhite = 0xFFFFFF;

// The fixture is also the notifier: SetUp registers it with manager_, so every notification from a
// control attached to manager_ adds one entry to notes_ and one to wparams_, in arrival order.
class TextDraw : public ::testing::Test, public INotifyUI
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        // A fixed 16-pixel default font gives the one-line height check in
        // VCenterLabelDrawsOneLine a known scale.
        manager_.SetDefaultFont(L"SimSun", 16, false, false, false);
        manager_.AddNotifier(this);
        canvas_.Fill(kWhite);
    }
    void Notify(TNotifyUI& msg) override
    {
        notes_.push_back(msg.sType.GetData());
        // Narrowed to int; the link test reads the clicked link's index from here.
        wparams_.push_back(static_cast<int>(msg.wParam));
    }
    // Rows (top to bottom) that hold any non-white pixel within the rectangle.
    std::vector<int> InkRows(const RECT& r)
    {
        std::vector<int> rows;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (canvas_.At(x, y) != kWhite) {
                    // Only the first ink pixel of a row matters, so each row appears once and in
                    // increasing order; front() and back() are then the top and bottom ink rows.
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    std::vector<DWORD> Pixels(const RECT& r)
    {
        std::vector<DWORD> out;
        // Row-major order, so the vectors of two rectangles of equal size compare pixel by pixel
        // at the same relative positions.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(canvas_.At(x, y));
        return out;
    }

    CPaintManagerUI manager_;
    MemoryCanvas canvas_;
    std::vector<std::wstring> notes_;
    std::vector<int> wparams_;
};

TEST_F(TextDraw, BoldWidensTheWordAndEscapesDrawAngleBrackets)
{
    const RECT rc = {0, 0, 200, 40};
    const UINT style = DT_SINGLELINE | DT_LEFT | DT_TOP;
    const TaggedTextLayout plain =
        CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, rc, L"ab word", 0xFF000000, -1, style, -1, true);
    // Same rectangle, style and text apart from the tag, so any change in width comes from the
    // bold run.
    const TaggedTextLayout bold =
        CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, rc, L"ab <b>word</b>", 0xFF000000, -1, style, -1, true);
    EXPECT_GT(bold.width, plain.width);
    EXPECT_GT(plain.width, 0);

    // The escapes draw exactly what plain text with the brackets draws.
    CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, rc, L"{<}b{>}", 0xFF000000, -1, style);
    // Fifty pixels below the escaped text, so the two 60-by-30 windows compared below cover the
    // same relative area of each drawing.
    RECT plainRc = {0, 50, 200, 90};
    CRenderEngine::DrawText(canvas_.dc(), &manager_, plainRc, L"<b>", 0xFF000000, -1, style);
    const std::vector<DWORD> escaped = Pixels(RECT{0, 0, 60, 30});
    // Equal pixels show that the escapes drew literal brackets instead of starting a bold run.
    EXPECT_EQ(escaped, Pixels(RECT{0, 50, 60, 80}));
    // Makes sure the compared areas actually hold text and are not both blank.
    EXPECT_FALSE(InkRows(RECT{0, 0, 60, 30}).empty());
}

TEST_F(TextDraw, VCenterLabelDrawsOneLine)
{
    CLabelUI label;
    label.SetManager(&manager_, NULL, false);
    label.SetAttribute(L"valign", L"vcenter");
    label.SetAttribute(L"textcolor", L"#FF000000");
    // Three lines separated by newlines; the checks below expect the vertically centred label to
    // show only one of them.
    label.SetText(L"第一行\n第二行\n第三行");
    label.SetPos(RECT{0, 0, 200, 100}, false);
    label.PaintText(canvas_.dc());
    const std::vector<int> rows = InkRows(RECT{0, 0, 200, 100});
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back() - rows.front(), 20) << "one line of a 16-pixel font";
    EXPECT_GT(rows.front(), 30) << "centred";
}

TEST_F(TextDraw, ClickOnALinkSendsLinkWithItsIndex)
{
    CTextUI text;
    text.SetManager(&manager_, NULL, false);
    text.SetText(L"<a first>one</a> and <a second>two</a>");
    text.SetPos(RECT{10, 10, 190, 60}, false);
    text.PaintText(canvas_.dc());
    // The link rectangles come from a second layout of the same text, in the same rectangle and
    // with word breaking.
    const TaggedTextLayout layout = CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, RECT{10, 10, 190, 60},
                                                                text.GetText(), 0, -1, DT_WORDBREAK, -1, true);
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(text.GetLinkContent(1), L"second");
    const ImageRect& second = layout.links[1].rects.at(0);
    TEventUI click = {};
    click.Type = UIEVENT_BUTTONUP;
    click.pSender = &text;
    // The centre of the first rectangle of link 1, the "two" link.
    click.ptMouse = POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    text.DoEvent(click);
    click.ptMouse = POINT{185, 55}; // beside the links
    text.DoEvent(click);
    // Exactly one note: the click on the link sends "link", and the click beside both links sends
    // nothing.
    ASSERT_EQ(notes_, (std::vector<std::wstring>{L"link"}));
    EXPECT_EQ(wparams_[0], 1);
}

// Counts the pixels of the rectangle for which the test holds.
template <class Test>
int CountPixels(const MemoryCanvas& canvas, const RECT& r, Test test)
{
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (test(canvas.At(x, y))) ++count;
    return count;
}

// Channel extractors for pixels in 0xRRGGBB form; for example, 0xFF2010 gives red 255, green 32
// and blue 16.
int Red(DWORD c) { return (c >> 16) & 0xFF; }
int Green(DWORD c) { return (c >> 8) & 0xFF; }
int Blue(DWORD c) { return c & 0xFF; }
// Only pixels close to a pure colour count, so blended edge pixels count as neither colour;
// 0xFF2010 is reddish because 255 > 180, 32 < 90 and 16 < 90.
bool Reddish(DWORD c) { return Red(c) > 180 && Green(c) < 90 && Blue(c) < 90; }
bool Greenish(DWORD c) { return Green(c) > 120 && Red(c) < 90 && Blue(c) < 90; }
bool Bluish(DWORD c) { return Blue(c) > 180 && Red(c) < 90 && Green(c) < 90; }

TEST_F(TextDraw, LabelTextEffectsDrawOutlineShadowAndGradient)
{
    // The new font's index is the count before it is added, so big refers to the bold 36-pixel
    // font.
    const int big = static_cast<int>(manager_.GetCustomFontCount());
    manager_.AddFont(L"微软雅黑", 36, true, false, false);
    const RECT whole = {0, 0, MemoryCanvas::kWidth, MemoryCanvas::kHeight};
    struct Case
    {
        const wchar_t* attributes;
        bool (*expected)(DWORD); // a colour only the effect brings
        bool (*text)(DWORD);     // the text's own fill
    } cases[] = {
        {L"enabledeffect=\"true\" enabledstroke=\"true\" strokecolor=\"#FFFF0000\"", Reddish, Bluish},
        {L"enabledeffect=\"true\" enabledshadow=\"true\" shadowoffset=\"4,4\" textshadowcolora=\"#FF00C000\"", Greenish,
         Bluish},
        // Off: the companions alone change nothing.
        {L"enabledeffect=\"false\" enabledstroke=\"true\" strokecolor=\"#FFFF0000\"", nullptr, Bluish},
    };
    // Each case starts from a white canvas and a fresh label, so one case's effect cannot show up
    // in the next.
    for (const Case& c : cases) {
        canvas_.Fill(kWhite);
        CLabelUI label;
        label.SetManager(&manager_, NULL, false);
        label.SetAttribute(L"textcolor", L"#FF0000FF");
        label.SetFont(big);
        label.ApplyAttributeList(c.attributes);
        label.SetText(L"加速 AB");
        label.SetPos(whole, false);
        label.PaintText(canvas_.dc());
        // The blue fill must show in every case, whether or not the effect is on.
        EXPECT_GT(CountPixels(canvas_, whole, c.text), 40) << c.attributes;
        // Without an expected colour, the case checks that no red appears: the stroke colour is
        // set but the effect is disabled.
        if (c.expected != nullptr)
            EXPECT_GT(CountPixels(canvas_, whole, c.expected), 40) << c.attributes;
        else
            EXPECT_EQ(CountPixels(canvas_, whole, Reddish), 0) << c.attributes;
    }

    // A horizontal gradient from red to blue: the text's left part is redder than its right part.
    canvas_.Fill(kWhite);
    CLabelUI gradient;
    gradient.SetManager(&manager_, NULL, false);
    gradient.ApplyAttributeList(L"textcolor=\"#FFFF0000\" textcolor1=\"#FF0000FF\" gradientangle=\"0\" "
                                L"enabledeffect=\"true\" align=\"left\" valign=\"vcenter\"");
    gradient.SetFont(big);
    gradient.SetText(L"渐变渐变");
    gradient.SetPos(whole, false);
    gradient.PaintText(canvas_.dc());
    // Two 50-pixel strips over the left and right parts of the left-aligned text; with angle 0 the
    // gradient runs from red at the left to blue at the right.
    const RECT left = {0, 0, 50, MemoryCanvas::kHeight}, right = {110, 0, 160, MemoryCanvas::kHeight};
    EXPECT_GT(CountPixels(canvas_, left, Reddish), CountPixels(canvas_, left, Bluish));
    EXPECT_GT(CountPixels(canvas_, right, Bluish), CountPixels(canvas_, right, Reddish));
}

} // namespace
