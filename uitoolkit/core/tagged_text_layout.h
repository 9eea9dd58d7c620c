// Lays out tagged text into runs of one style each: line breaks at n, p, explicit line breaks and (in
// multi-line text) before a word that does not fit, with fonts, colours, links and selection held on
// stacks that closing tags pop. Measuring is asked of the caller, so the same layout serves GDI drawing,
// size estimation and native tests with a fixed-width measure.
#pragma once

#include "image_description.h"
#include "tagged_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZelUI {

struct TaggedTextStyle
{
    int fontIndex = -1; // the control's font unless f names another
    std::wstring face;  // f with a face name: face, size and flags below
    int size = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool hasColour = false;
    uint32_t colour = 0; // AARRGGBB when hasColour
    int link = -1;       // index of the link this text belongs to
    bool selected = false;
};

struct TaggedTextSize
{
    long cx = 0, cy = 0;
};

struct TaggedTextImage
{
    ImageRect rect;
    std::wstring name;
    std::wstring resourceType; // "restype" of an image given as a description: load it from that resource type
    int frames = 1;
    int frame = 0;
};

// What the layout asks of the drawing side.
class ITaggedTextMetrics
{
public:
    virtual ~ITaggedTextMetrics() = default;
    virtual TaggedTextSize MeasureText(const TaggedTextStyle& style, const std::wstring& text) = 0;
    virtual long FontHeight(const TaggedTextStyle& style) = 0;
    // Size of one frame of the image (its name, resource type and frame count); 0,0 when it cannot be loaded.
    virtual TaggedTextSize ImageSize(const TaggedTextImage& image) = 0;
};

struct TaggedTextRun
{
    ImageRect rect;
    std::wstring text;
    TaggedTextStyle style;
};

struct TaggedTextLink
{
    std::wstring target;
    std::vector<ImageRect> rects;
};

struct TaggedTextLayout
{
    std::vector<TaggedTextRun> runs;
    std::vector<TaggedTextImage> images;
    std::vector<TaggedTextLink> links;
    std::vector<ImageRect> selections;
    long width = 0;  // widest line
    long height = 0; // bottom of the last line
};

// Rectangles are relative to the top-left of the text area of the given width.
TaggedTextLayout LayoutTaggedText(const std::wstring& text, long width, bool multiLine, int fontIndex,
                                  ITaggedTextMetrics& metrics);

// Index of the link whose rectangle holds the point, or -1.
int FindTaggedTextLink(const TaggedTextLayout& layout, long x, long y);

} // namespace ZelUI
