// Tagged text: the token reader (tags, escapes, raw text, malformed tags) and the layout with a measure
// of 10 pixels per character (12 when bold) and 16-pixel lines.
#include "tagged_text.h"
#include "tagged_text_layout.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

// Renders tokens compactly so a whole token list compares as one string. Text goes in brackets, an
// open tag is + plus its name with any argument in parentheses, a close tag is -, and a break is
// /. For example, "a <b>bold</b> word" gives "[a ]+b[bold]-b[ word]".
std::wstring Describe(const std::vector<TaggedToken>& tokens)
{
    std::wstring out;
    for (const TaggedToken& t : tokens) {
        switch (t.kind) {
        case TaggedToken::Text:
            out += L"[" + t.text + L"]";
            break;
        case TaggedToken::Open:
            out += std::wstring(L"+") + t.tag + (t.text.empty() ? L"" : L"(" + t.text + L")");
            break;
        case TaggedToken::Close:
            out += std::wstring(L"-") + t.tag;
            break;
        case TaggedToken::LineBreak:
            out += L"/";
            break;
        }
    }
    return out;
}

// {<} and {>} escape brackets, and <r> keeps its contents as raw text. \r\n makes one break. A tag
// name that is uppercase, a digit, preceded by a space, or followed by anything but a space or
// bracket stays text, as does an unfinished tag.
TEST(TaggedText, Tokens)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* tokens;
    } cases[] = {
        {L"plain", L"[plain]"},
        {L"a <b>bold</b> word", L"[a ]+b[bold]-b[ word]"},
        {L"{c #FFFF0000}red{/c}", L"+c(#FFFF0000)[red]-c"},
        {L"<a http://x/>go</a>", L"+a(http://x/)[go]-a"}, // arguments run to the first closing bracket
        {L"{<}b{>} <{>x<}>", L"[<b> {x}]"},
        {L"<r><b>raw</b></r>!", L"+r[<b>raw</b>]-r[!]"},
        {L"one\r\ntwo<n>three", L"[one]/[two]+n[three]"},
        {L"<B> <1> < b> <b <", L"[<B> <1> < b> <b <]"}, // not tags: kept as text
        {L"x<bad>y", L"[x<bad>y]"},                     // letter must be followed by space or bracket
        {L"<b", L"[<b]"},
        {L"</", L"[</]"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(ReadTaggedText(c.text)), c.tokens) << c.text;
}

// Gives every size a fixed value so layouts can be checked by arithmetic. Text is 10 per
// character, or 12 when bold, and a line is the style's size or 16. Unknown images measure zero.
class FixedMetrics : public ITaggedTextMetrics
{
public:
    TaggedTextSize MeasureText(const TaggedTextStyle& style, const std::wstring& text) override
    {
        return TaggedTextSize{static_cast<long>(text.size()) * (style.bold ? 12 : 10), FontHeight(style)};
    }
    long FontHeight(const TaggedTextStyle& style) override { return style.size > 0 ? style.size : 16; }
    TaggedTextSize ImageSize(const TaggedTextImage& image) override
    {
        // A resource image exists only under its resource type.
        if (image.name == L"130") return image.resourceType == L"PNG" ? TaggedTextSize{20, 20} : TaggedTextSize{};
        // The icon's 40-pixel width is split over its frames. "a<i icon.png 4 9>b" measures 10 +
        // 10 + 10 = 30, against 10 + 40 + 10 = 60 with one frame.
        return image.name == L"icon.png" ? TaggedTextSize{40 / image.frames, 30} : TaggedTextSize{};
    }
};

// "ab cd" is 5 × 10 = 50. In bold form it is "ab " at 30 plus "cd" at 2 × 12 = 24, which is 54 in
// two runs.
TEST(TaggedTextLayout, BoldWidensTheWordAndStylesPopAtClosingTags)
{
    FixedMetrics metrics;
    const TaggedTextLayout plain = LayoutTaggedText(L"ab cd", 1000, false, 0, metrics);
    const TaggedTextLayout bold = LayoutTaggedText(L"ab <b>cd</b>", 1000, false, 0, metrics);
    EXPECT_EQ(plain.width, 50);
    EXPECT_EQ(bold.width, 54);
    ASSERT_EQ(bold.runs.size(), 2u);
    EXPECT_TRUE(bold.runs[1].style.bold);

    // Closing b also ends the u opened inside it. The colour gains a full alpha byte (0xFF112233)
    // and is gone after </c>.
    const TaggedTextLayout nested = LayoutTaggedText(L"<c #112233><b>x<u>y</b>z</c>w", 1000, false, 0, metrics);
    ASSERT_EQ(nested.runs.size(), 4u);
    EXPECT_TRUE(nested.runs[1].style.underline && nested.runs[1].style.bold);
    EXPECT_FALSE(nested.runs[2].style.bold) << "closing b also closes the u opened inside it";
    EXPECT_TRUE(nested.runs[2].style.hasColour);
    EXPECT_EQ(nested.runs[2].style.colour, 0xFF112233u);
    EXPECT_FALSE(nested.runs[3].style.hasColour);
}

// Each row gives the text, wrap width, multi-line flag, expected height and an upper bound on
// width. For example, "abcdefghij" at width 35 fits 3 characters per line, so it takes 4 lines and
// 64 pixels. "<p 4>" adds 4 to two 16-pixel lines for 36.
TEST(TaggedTextLayout, LineBreaking)
{
    FixedMetrics metrics;
    const struct
    {
        const wchar_t* text;
        long width;
        bool multiLine;
        long height;
        long widest;
    } cases[] = {
        {L"aaa bbb ccc", 75, true, 32, 80},
        {L"aaa bbb ccc", 1000, true, 16, 110},
        {L"one\ntwo", 1000, true, 32, 30},
        {L"one\ntwo", 1000, false, 16, 60}, // single line ignores breaks
        {L"one<n>two", 1000, false, 16, 60},
        {L"one<p 4>two", 1000, true, 36, 30}, // paragraph spacing
        {L"<p>two", 1000, true, 16, 30},      // no empty line at the start
        {L"abcdefghij", 35, true, 64, 30},    // a word wider than the line is cut
        {L"中文字符", 25, true, 32, 20},      // wide characters break anywhere
        {L"<y 40>x</y>", 1000, true, 40, 10},
        {L"a<i icon.png>b", 1000, true, 30, 60},
        {L"a<i icon.png 4 9>b", 1000, true, 30, 30}, // frame out of range reads as 0
        {L"a<i missing.png>b", 1000, true, 16, 20},
        {L"a<i res='130' restype='PNG'>b", 1000, true, 20, 40}, // the resource type reaches the loader
        {L"a<i res='130'>b", 1000, true, 16, 20},               // without it, no such image
        {L"<x 15>a", 1000, true, 16, 25},
        {L"<f Arial 24 Bold>a</f>", 1000, true, 24, 12},
    };
    for (const auto& c : cases) {
        const TaggedTextLayout layout = LayoutTaggedText(c.text, c.width, c.multiLine, 0, metrics);
        EXPECT_EQ(layout.height, c.height) << c.text;
        EXPECT_LE(layout.width, c.widest) << c.text;
        // Runs of one character are exempt, since a single character wider than the line cannot be
        // cut further.
        for (const auto& run : layout.runs) {
            if (c.multiLine && run.text.size() > 1) {
                EXPECT_LE(run.rect.right, c.width) << c.text;
            }
        }
    }
}

// "see " takes 40 and "one" takes 30, so the first link covers 40 to 70 on the first 16-pixel
// line. FindTaggedTextLink returns the link's index, or -1 off every link.
TEST(TaggedTextLayout, LinksRecordTargetsAndRectangles)
{
    FixedMetrics metrics;
    const TaggedTextLayout layout = LayoutTaggedText(L"see <a first>one</a> and <a>two two</a>", 100, true, 0, metrics);
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[0].target, L"first");
    EXPECT_EQ(layout.links[1].target, L"");
    ASSERT_EQ(layout.links[0].rects.size(), 1u);
    EXPECT_EQ(layout.links[0].rects[0], (ImageRect{40, 0, 70, 16}));
    EXPECT_EQ(FindTaggedTextLink(layout, 45, 5), 0);
    EXPECT_EQ(FindTaggedTextLink(layout, 5, 5), -1);
    // The second link wraps onto the next line and keeps one rectangle per line.
    EXPECT_EQ(layout.links[1].rects.size(), 2u);
    EXPECT_EQ(FindTaggedTextLink(layout, layout.links[1].rects[1].left + 1, layout.links[1].rects[1].top + 1), 1);
}

// A 100,000-character single-line text stays one run. Thousands of unmatched brackets, stray
// closing tags and out-of-range numbers must still lay out without a fatal failure.
TEST(TaggedTextLayout, HugeAndHostileTextEnds)
{
    FixedMetrics metrics;
    const std::wstring longText(100000, L'x');
    const TaggedTextLayout single = LayoutTaggedText(longText, 100, false, 0, metrics);
    EXPECT_EQ(single.runs.size(), 1u);
    const std::wstring tags = std::wstring(20000, L'<') + L"b>" + std::wstring(20000, L'{') + L"/b}</a></z>";
    EXPECT_NO_FATAL_FAILURE(LayoutTaggedText(tags, 100, true, 0, metrics));
    EXPECT_NO_FATAL_FAILURE(LayoutTaggedText(L"<x -99999999999>a<y 99999999999>b<p 99999999>", 100, true, 0, metrics));
}

} // namespace
