// Text drawn into a memory bitmap: tagged text (bold, escapes), a vertically centred label, and a click on
// a link of a text control.
#include "UIlib.h"
#include "memory_canvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZelUI;

namespace {

const DWORD kWhite = 0xFFFFFF;

class TextDraw : public ::testing::Test, public INotifyUI
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        manager_.SetDefaultFont(L"SimSun", 16, false, false, false);
        manager_.AddNotifier(this);
        canvas_.Fill(kWhite);
    }
    void Notify(TNotifyUI& msg) override
    {
        notes_.push_back(msg.sType.GetData());
        wparams_.push_back(static_cast<int>(msg.wParam));
    }
    // Rows (top to bottom) that hold any non-white pixel within the rectangle.
    std::vector<int> InkRows(const RECT& r)
    {
        std::vector<int> rows;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (canvas_.At(x, y) != kWhite) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    std::vector<DWORD> Pixels(const RECT& r)
    {
        std::vector<DWORD> out;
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
    const TaggedTextLayout plain = CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, rc, L"ab word", 0xFF000000, -1, style, -1, true);
    const TaggedTextLayout bold = CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, rc, L"ab <b>word</b>", 0xFF000000, -1, style, -1, true);
    EXPECT_GT(bold.width, plain.width);
    EXPECT_GT(plain.width, 0);

    // The escapes draw exactly what plain text with the brackets draws.
    CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, rc, L"{<}b{>}", 0xFF000000, -1, style);
    RECT plainRc = {0, 50, 200, 90};
    CRenderEngine::DrawText(canvas_.dc(), &manager_, plainRc, L"<b>", 0xFF000000, -1, style);
    const std::vector<DWORD> escaped = Pixels(RECT{0, 0, 60, 30});
    EXPECT_EQ(escaped, Pixels(RECT{0, 50, 60, 80}));
    EXPECT_FALSE(InkRows(RECT{0, 0, 60, 30}).empty());
}

TEST_F(TextDraw, VCenterLabelDrawsOneLine)
{
    CLabelUI label;
    label.SetManager(&manager_, NULL, false);
    label.SetAttribute(L"valign", L"vcenter");
    label.SetAttribute(L"textcolor", L"#FF000000");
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
    const TaggedTextLayout layout = CRenderEngine::DrawHtmlText(canvas_.dc(), &manager_, RECT{10, 10, 190, 60},
                                                                text.GetText(), 0, -1, DT_WORDBREAK, -1, true);
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(text.GetLinkContent(1), L"second");
    const ImageRect& second = layout.links[1].rects.at(0);
    TEventUI click = {};
    click.Type = UIEVENT_BUTTONUP;
    click.pSender = &text;
    click.ptMouse = POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    text.DoEvent(click);
    click.ptMouse = POINT{185, 55}; // beside the links
    text.DoEvent(click);
    ASSERT_EQ(notes_, (std::vector<std::wstring>{L"link"}));
    EXPECT_EQ(wparams_[0], 1);
}

} // namespace
