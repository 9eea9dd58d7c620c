// Image descriptions drawn into a memory bitmap and read back pixel by pixel: nine-part corners, hole,
// tiling, fade (through AlphaBlend and through the own blending routine), dest clipping, several images
// in one description, the mask colour, and the progress bar's fore image.
#include "UIlib.h"
#include "memory_canvas.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace ZelUI;

namespace {

// Colours are written as 0xRRGGBB, the same form WritePng takes and the tests compare against what
// the canvas reads back.
const DWORD kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlack = 0x000000;

// Callback for stb_image_write: each chunk is appended to the std::string passed as context, so
// the whole PNG collects in memory before it is written to the file.
void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// Writes a width x height opaque PNG whose pixel colours (0xRRGGBB) come from the function.
void WritePng(const std::wstring& path, int width, int height, const std::function<DWORD(int, int)>& colour)
{
    // Bytes go row by row, four per pixel, alpha always 255; kRed 0xFF0000 becomes 255,0,0,255.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const DWORD c = colour(x, y);
            rgba.insert(rgba.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                     static_cast<unsigned char>(c), 255});
        }
    std::string png;
    // The stride is width * 4 because the rows have four channels and no padding.
    stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4);
    FILE* file = _wfopen(path.c_str(), L"wb");
    // A failed ASSERT here only returns from WritePng; the suite setup goes on with the next
    // picture.
    ASSERT_NE(file, nullptr);
    fwrite(png.data(), 1, png.size(), file);
    fclose(file);
}

class ImageDraw : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so every test reads the same pictures from the shared dir_
    // folder.
    static void SetUpTestSuite()
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        dir_ = std::wstring(folder) + L"zelui-image-draw-test\\";
        ::CreateDirectoryW(dir_.c_str(), NULL);
        // Borders of two pixels red, centre blue.
        WritePng(dir_ + L"frame.png", 10, 10,
                 [](int x, int y) { return (x < 2 || x >= 8 || y < 2 || y >= 8) ? kRed : kBlue; });
        // Left half white, right half black: tiling and stretching tell apart.
        WritePng(dir_ + L"stripe.png", 10, 10, [](int x, int) { return x < 5 ? kWhite : kBlack; });
        WritePng(dir_ + L"white.png", 4, 4, [](int, int) { return kWhite; });
        WritePng(dir_ + L"red.png", 4, 4, [](int, int) { return kRed; });
        WritePng(dir_ + L"blue.png", 4, 4, [](int, int) { return kBlue; });
        // Two pixels wide: green on the left, red on the right, for the mask test.
        WritePng(dir_ + L"greenleft.png", 2, 1, [](int x, int) { return x == 0 ? kGreen : kRed; });
    }
    // Each test looks for images in the temporary folder, not in a zip.
    void SetUp() override
    {
        CPaintManagerUI::SetResourceZip(L"", false);
        CPaintManagerUI::SetResourcePath(dir_.c_str());
    }
    // Resets the blend routine so the fade test's switch does not carry over into later tests.
    void TearDown() override { CRenderEngine::UseOwnAlphaBlend(false); }

    bool Draw(const RECT& control, const wchar_t* description, const wchar_t* modifier = NULL)
    {
        return CRenderEngine::DrawImageString(canvas_.dc(), &manager_, control, description, modifier);
    }

    static std::wstring dir_;
    CPaintManagerUI manager_;
    MemoryCanvas canvas_;
};

std::wstring ImageDraw::dir_;

// The 10x10 frame is stretched to 100x50, but its 2-pixel corners and edges keep their size: red
// at x 0–1 and 98–99, blue from x 2 to 97, and x 100 lies outside the control.
TEST_F(ImageDraw, NinePartCornersKeepTheirSizeAndHoleLeavesTheCentre)
{
    const RECT control = {0, 0, 100, 50};
    ASSERT_TRUE(Draw(control, L"file='frame.png' corner='2,2,2,2'"));
    const struct
    {
        int x, y;
        DWORD colour;
    } frame[] = {{0, 0, kRed},    {1, 1, kRed},   {2, 25, kBlue}, {1, 25, kRed},
                 {97, 25, kBlue}, {98, 25, kRed}, {50, 1, kRed},  {50, 2, kBlue},
                 {50, 47, kBlue}, {50, 48, kRed}, {99, 49, kRed}, {100, 25, kBackground}};
    for (const auto& p : frame) EXPECT_EQ(canvas_.At(p.x, p.y), p.colour) << p.x << "," << p.y;

    const RECT beside = {110, 0, 160, 50};
    // With hole set, the centre part is skipped, so 135,25 keeps the background while the border
    // at 111 is still red.
    ASSERT_TRUE(Draw(beside, L"file='frame.png' corner='2,2,2,2' hole='true'"));
    EXPECT_EQ(canvas_.At(135, 25), kBackground);
    EXPECT_EQ(canvas_.At(111, 25), kRed);
}

// Tiles start at x 0, 10 and 20, and the last one is cut at 25; x 24 falls in that tile's white
// half (24−20 = 4 < 5), whereas stretching would have put black there.
TEST_F(ImageDraw, TilingRepeatsAndCutsTheLastTile)
{
    ASSERT_TRUE(Draw(RECT{0, 0, 25, 10}, L"file='stripe.png' xtiled='true'"));
    const struct
    {
        int x;
        DWORD colour;
    } cases[] = {{0, kWhite},  {4, kWhite},  {5, kBlack},  {10, kWhite},
                 {15, kBlack}, {20, kWhite}, {24, kWhite}, {25, kBackground}};
    for (const auto& c : cases) EXPECT_EQ(canvas_.At(c.x, 5), c.colour) << c.x;
}

// The canvas is blackened before each pass, so white at fade 128 should give about 128 in each
// channel; the tolerance of 2 allows for rounding.
TEST_F(ImageDraw, FadeGivesHalfCoverageWithEitherBlendRoutine)
{
    for (bool own : {false, true}) {
        CRenderEngine::UseOwnAlphaBlend(own);
        ::PatBlt(canvas_.dc(), 0, 0, 20, 20, BLACKNESS);
        ASSERT_TRUE(Draw(RECT{0, 0, 20, 20}, L"file='white.png' fade='128'"));
        const DWORD c = canvas_.At(10, 10);
        // Shifts 0, 8 and 16 pick out the blue, green and red bytes.
        for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((c >> shift) & 0xFF), 128, 2) << "own " << own;
    }
}

TEST_F(ImageDraw, DestIsCutAtTheControlAndSeveralImagesShareTheDest)
{
    // The dest is relative to the control's corner (10,10), giving x 10–110 and y 10–20, then cut
    // at the control's right edge 30: so x 29 is red, x 30 is background, and y 20 is below the
    // dest.
    ASSERT_TRUE(Draw(RECT{10, 10, 30, 30}, L"file='red.png' dest='0,0,100,10'"));
    EXPECT_EQ(canvas_.At(29, 15), kRed);
    EXPECT_EQ(canvas_.At(30, 15), kBackground);
    EXPECT_EQ(canvas_.At(15, 20), kBackground);

    // The second image is drawn with the settings accumulated so far, over the first one.
    ASSERT_TRUE(Draw(RECT{50, 0, 100, 50}, L"file='red.png' dest='0,0,10,10' file='blue.png'"));
    // The blue image uses the same dest, 50–60 by 0–10, so 55,5 is blue and 70,20 is outside both
    // images.
    EXPECT_EQ(canvas_.At(55, 5), kBlue);
    EXPECT_EQ(canvas_.At(70, 20), kBackground);

    // A missing file makes the call fail and leaves the pixels untouched.
    EXPECT_FALSE(Draw(RECT{0, 60, 10, 70}, L"file='missing.png'"));
    EXPECT_EQ(canvas_.At(5, 65), kBackground);
}

TEST_F(ImageDraw, MaskColourBecomesTransparent)
{
    // The mask is pure green; stretched to 20 pixels, the green left half (x < 10) turns
    // transparent and the red right half stays.
    ASSERT_TRUE(Draw(RECT{0, 0, 20, 10}, L"file='greenleft.png' mask='#FF00FF00'"));
    EXPECT_EQ(canvas_.At(2, 5), kBackground);
    EXPECT_EQ(canvas_.At(17, 5), kRed);
}

TEST_F(ImageDraw, ProgressForeImageFollowsTheValueRules)
{
    const struct
    {
        int min, max, value;
        int lastRedX; // -1: nothing drawn
    } cases[] = {{0, 0, 5, 99}, {0, 100, 50, 49}, {0, 100, -3, -1}, {0, 100, 300, 99}};
    for (const auto& c : cases) {
        ::PatBlt(canvas_.dc(), 0, 0, 100, 10, BLACKNESS);
        CProgressUI progress;
        progress.SetManager(&manager_, NULL, false);
        progress.SetAttribute(L"foreimage", L"red.png");
        progress.SetMinValue(c.min);
        progress.SetMaxValue(c.max);
        progress.SetValue(c.value);
        progress.SetPos(RECT{0, 0, 100, 10}, false);
        progress.PaintStatusImage(canvas_.dc());
        if (c.lastRedX >= 0) {
            EXPECT_EQ(canvas_.At(c.lastRedX, 5), kRed) << c.value;
        }
        // For a full bar there is no pixel after x 99 to check; for an empty bar this checks x 0.
        if (c.lastRedX < 99) {
            EXPECT_EQ(canvas_.At(c.lastRedX + 1, 5), kBlack) << c.value;
        }
    }
}

} // namespace
