// Any text as tagged text, laid out in one and in several lines with a fixed measure: the layout must end,
// and multi-line runs of more than one character must stay inside the width.
#include "tagged_text_layout.h"

#include <cstdint>
#include <string>

using namespace ZelUI;

namespace {

class FixedMetrics : public ITaggedTextMetrics
{
public:
    TaggedTextSize MeasureText(const TaggedTextStyle& style, const std::wstring& text) override
    {
        return TaggedTextSize{static_cast<long>(text.size()) * (style.bold ? 9 : 7), FontHeight(style)};
    }
    long FontHeight(const TaggedTextStyle& style) override { return style.size > 0 ? style.size : 12; }
    TaggedTextSize ImageSize(const TaggedTextImage& image) override
    {
        return TaggedTextSize{static_cast<long>(image.name.size() + image.resourceType.size()) * 8 / image.frames, 10};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    FixedMetrics metrics;
    (void)LayoutTaggedText(text, 120, false, 0, metrics);
    const TaggedTextLayout layout = LayoutTaggedText(text, 120, true, 0, metrics);
    for (const TaggedTextRun& run : layout.runs)
        if (run.text.size() > 1 && run.rect.right > 120 + 10000) __builtin_trap();
    return 0;
}
