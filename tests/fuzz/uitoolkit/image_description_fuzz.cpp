// Any text as an image description and as its modifier: reading must end, and every resulting piece of
// nine-part drawing must lie inside the control and inside the image.
#include "image_description.h"
#include "nine_part_layout.h"

#include <cstdint>
#include <string>

using namespace ZelUI;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    const size_t split = text.find(L'|');
    const std::wstring description = text.substr(0, split);
    const std::wstring modifier = split == std::wstring::npos ? std::wstring() : text.substr(split + 1);
    const ImageRect control{10, 10, 110, 60};
    for (const ImageDrawRequest& r : ReadImageDescription(description.c_str(), modifier.c_str())) {
        const ImageRect dest = ResolveImageDestination(r, control);
        const ImageRect source = ResolveImageSource(r, 16, 16);
        NinePartOptions o;
        o.corner = r.corner;
        o.hole = r.hole;
        o.xtiled = r.xtiled;
        o.ytiled = r.ytiled;
        for (const ImagePiece& p : LayoutNineParts(dest, source, o)) {
            if (p.dest.right > control.right || p.dest.bottom > control.bottom) __builtin_trap();
            if (p.source.left < 0 || p.source.right > 16 || p.source.top < 0 || p.source.bottom > 16) __builtin_trap();
        }
    }
    return 0;
}
