// The image description reader and the nine-part split behind image drawing.
#include "image_description.h"
#include "nine_part_layout.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(ImageDescription, ReadsEveryKey)
{
    // Keys may have spaces around '=', the text may start with a space, and values sit in single
    // quotes.
    const auto r =
        ReadImageDescription(L" file = 'a.png' restype='PNG' dest='1,2,3,4' source='5,6,7,8' corner='1,1,2,2' "
                             L"mask='#FFFF00FF' fade='128' hole='true' xtiled='true' ytiled='false'");
    ASSERT_EQ(r.size(), 1u);
    const ImageDrawRequest& d = r[0];
    EXPECT_EQ(d.name, L"a.png");
    EXPECT_EQ(d.resourceType, L"PNG");
    EXPECT_TRUE(d.hasDest);
    EXPECT_EQ(d.dest, (ImageRect{1, 2, 3, 4}));
    EXPECT_EQ(d.source, (ImageRect{5, 6, 7, 8}));
    EXPECT_EQ(d.corner, (ImageRect{1, 1, 2, 2}));
    EXPECT_TRUE(d.hasMask);
    EXPECT_EQ(d.mask, 0xFFFF00FFu);
    EXPECT_EQ(d.fade, 128);
    EXPECT_TRUE(d.hole);
    EXPECT_TRUE(d.xtiled);
    EXPECT_FALSE(d.ytiled);
}

TEST(ImageDescription, NamesDefaultsAndMalformedText)
{
    // Text with no key at all is taken whole as the name, and res names an image just as file
    // does. Empty values are ignored, and fade is held to 0–255 with 255 as the default. An
    // unterminated value or a word without '=' ends reading but keeps what came before it, so dest
    // still applies in the unterminated row. Unknown keys are skipped, and even empty text yields
    // one request.
    const struct
    {
        const wchar_t* text;
        const wchar_t* name;
        bool hasDest;
        int fade;
    } cases[] = {
        {L"messagebox/bnt1.png", L"messagebox/bnt1.png", false, 255}, // bare name
        {L"res='x.png'", L"x.png", false, 255},
        {L"file='a.png' dest=''", L"a.png", false, 255},    // empty value ignored
        {L"file='a.png' fade='999'", L"a.png", false, 255}, // clamped
        {L"file='a.png' fade='-4'", L"a.png", false, 0},
        {L"file='a.png' dest='1,2,3,4' fade='10", L"a.png", true, 255}, // unterminated: stops there
        {L"file='a.png' junk dest='1,2,3,4'", L"a.png", false, 255},    // stops at the first bad pair
        {L"unknown='1' file='b.png'", L"b.png", false, 255},            // unknown keys are skipped
        {L"", L"", false, 255},
    };
    for (const auto& c : cases) {
        const auto r = ReadImageDescription(c.text);
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].name, c.name) << c.text;
        EXPECT_EQ(r[0].hasDest, c.hasDest) << c.text;
        EXPECT_EQ(r[0].fade, c.fade) << c.text;
    }
}

TEST(ImageDescription, SecondImageDrawsPendingOneWithSettingsSoFar)
{
    // A second file key emits the pending image and starts the next one with the same settings.
    const auto r = ReadImageDescription(L"file='a.png' dest='0,0,10,10' file='b.png'");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].name, L"a.png");
    EXPECT_EQ(r[1].name, L"b.png");
    EXPECT_EQ(r[1].dest, (ImageRect{0, 0, 10, 10})); // settings are not reset
    // The modifier counts on its own: naming nothing, it only adds settings to the last image.
    const auto m =
        ReadImageDescription(L"corner='5,2,8,2' res='zelupdate/bfb1.png'", L"dest='0,0,50,10' source='0,0,50,10'");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].corner, (ImageRect{5, 2, 8, 2}));
    EXPECT_EQ(m[0].dest, (ImageRect{0, 0, 50, 10}));
    EXPECT_EQ(m[0].source, (ImageRect{0, 0, 50, 10}));
    // A type given after the name belongs to that image and does not draw it twice.
    EXPECT_EQ(ReadImageDescription(L"res='a.png' restype='PNG'").size(), 1u);
}

TEST(ImageDescription, DestinationAndSourceClipping)
{
    const ImageRect control{100, 50, 200, 80};
    // Destination numbers are offsets from the control's top-left, and the result is cut at the
    // control's right and bottom. For example, 10,5,500,500 becomes 110,55,600,550 and is then cut
    // to 110,55,200,80. Without dest, the whole control is used. The huge offsets come out at
    // 1000100, which shows each offset is held to 1000000 before it is added. With the left past
    // the right, the rectangle is empty.
    const struct
    {
        const wchar_t* text;
        ImageRect expected;
    } dests[] = {
        {L"a.png", control},
        {L"file='a' dest='0,0,10,10'", {100, 50, 110, 60}},
        {L"file='a' dest='10,5,500,500'", {110, 55, 200, 80}}, // cut at the control's right and bottom
        {L"file='a' dest='2147483647,0,2147483647,10'", {1000100, 50, 200, 60}},
    };
    for (const auto& c : dests) {
        EXPECT_EQ(ResolveImageDestination(ReadImageDescription(c.text).back(), control), c.expected) << c.text;
    }
    // The source is in the image's own pixels, 40 by 20 here. No source means the whole image,
    // values are clipped to the image's bounds, and an inverted rectangle collapses to an empty
    // one at its top-left corner.
    const struct
    {
        const wchar_t* text;
        ImageRect expected;
    } sources[] = {
        {L"a.png", {0, 0, 40, 20}},
        {L"file='a' source='10,0,30,20'", {10, 0, 30, 20}},
        {L"file='a' source='-5,-5,100,100'", {0, 0, 40, 20}},
        {L"file='a' source='30,10,10,5'", {30, 10, 30, 10}}, // inverted: empty, draws nothing
    };
    for (const auto& c : sources) {
        EXPECT_EQ(ResolveImageSource(ReadImageDescription(c.text).back(), 40, 20), c.expected) << c.text;
    }
}

// Collects only the destination of each piece, in order, so that tile layouts can be compared.
std::vector<ImageRect> Dests(const std::vector<ImagePiece>& pieces)
{
    std::vector<ImageRect> out;
    for (const auto& p : pieces) out.push_back(p.dest);
    return out;
}

TEST(NinePartLayout, CornersKeepSizeAndCentreStretches)
{
    NinePartOptions o;
    // corner gives the left, top, right and bottom widths that keep their size: 2, 3, 4 and 5.
    // Pieces go row by row from the top-left, so index 4 is the centre and index 8 the
    // bottom-right. The bottom-right is placed at 100-4, 50-5 and taken from 10-4, 10-5.
    o.corner = ImageRect{2, 3, 4, 5};
    const auto pieces = LayoutNineParts({0, 0, 100, 50}, {0, 0, 10, 10}, o);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0].dest, (ImageRect{0, 0, 2, 3}));
    EXPECT_EQ(pieces[0].source, (ImageRect{0, 0, 2, 3}));
    EXPECT_EQ(pieces[8].dest, (ImageRect{96, 45, 100, 50}));
    EXPECT_EQ(pieces[8].source, (ImageRect{6, 5, 10, 10}));
    EXPECT_EQ(pieces[4].dest, (ImageRect{2, 3, 96, 45}));
    EXPECT_EQ(pieces[4].source, (ImageRect{2, 3, 6, 5}));

    // hole leaves out the centre piece, so eight pieces remain.
    o.hole = true;
    EXPECT_EQ(LayoutNineParts({0, 0, 100, 50}, {0, 0, 10, 10}, o).size(), 8u);
}

TEST(NinePartLayout, TilingRepeatsAndCutsTheLastTile)
{
    NinePartOptions o;
    o.xtiled = true;
    // With no corners, a 25-wide destination and a 10-wide source give two whole tiles and a last
    // tile 5 wide, whose source is cut to match rather than squeezed.
    const auto pieces = LayoutNineParts({0, 0, 25, 10}, {0, 0, 10, 10}, o);
    EXPECT_EQ(Dests(pieces), (std::vector<ImageRect>{{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 25, 10}}));
    EXPECT_EQ(pieces[2].source, (ImageRect{0, 0, 5, 10}));
    o.xtiled = false;
    o.ytiled = true;
    EXPECT_EQ(Dests(LayoutNineParts({0, 0, 10, 15}, {0, 0, 10, 10}, o)),
              (std::vector<ImageRect>{{0, 0, 10, 10}, {0, 10, 10, 15}}));
}

TEST(NinePartLayout, AbsurdCornersAndEmptyRectanglesDrawNothingWrong)
{
    NinePartOptions o;
    // Negative and oversized corners must still give pieces that are non-empty and that lie inside
    // both the image and the destination.
    o.corner = ImageRect{-5, 1000, 1000, -1};
    for (const auto& p : LayoutNineParts({0, 0, 20, 20}, {0, 0, 8, 8}, o)) {
        EXPECT_FALSE(p.dest.IsEmpty());
        EXPECT_FALSE(p.source.IsEmpty());
        EXPECT_GE(p.source.left, 0);
        EXPECT_LE(p.source.right, 8);
        EXPECT_LE(p.dest.right, 20);
    }
    // An empty destination or an empty image gives no pieces at all.
    EXPECT_TRUE(LayoutNineParts({0, 0, 0, 20}, {0, 0, 8, 8}, {}).empty());
    EXPECT_TRUE(LayoutNineParts({0, 0, 20, 20}, {0, 0, 0, 0}, {}).empty());
}

} // namespace
