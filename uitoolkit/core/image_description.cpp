/*
 * Parses the key='value' image string into draw requests; the description and modifier strings
 * share one running settings object. The draw rectangles come from control and image sizes.
 */
#include "image_description.h"

#include "attribute_values.h"

#include <algorithm>
#include <cwctype>

namespace ZelUI {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Reads "key = 'value'" at p; false (p unchanged) when the text there is no such pair.
bool ReadPair(const wchar_t*& p, std::wstring& key, std::wstring& value)
{
    // q scans ahead so that a failed read leaves p where it was, which ends the loop in
    // ReadOneString.
    const wchar_t* q = p;
    while (IsBlank(*q)) ++q;
    const wchar_t* keyStart = q;
    while (*q != L'\0' && *q != L'=' && !IsBlank(*q) && *q != L'\'') ++q;
    if (q == keyStart) return false;
    key.assign(keyStart, q);
    while (IsBlank(*q)) ++q;
    if (*q != L'=') return false;
    ++q;
    while (IsBlank(*q)) ++q;
    if (*q != L'\'') return false;
    const wchar_t* valueStart = ++q;
    while (*q != L'\0' && *q != L'\'') ++q;
    if (*q != L'\'') return false;
    value.assign(valueStart, q);
    // Values have no escape, so a value cannot contain a single quote.
    p = q + 1;
    return true;
}

ImageRect ReadRect(const std::wstring& value)
{
    long n[4] = {};
    ParseNumberList(value.c_str(), n, 4);
    return ImageRect{n[0], n[1], n[2], n[3]};
}

// Applies one pair; returns true when the pair names an image.
bool ApplyPair(ImageDrawRequest& settings, const std::wstring& key, const std::wstring& value)
{
    if (key == L"file" || key == L"res") {
        settings.name = value;
        return true;
    }
    if (key == L"restype")
        settings.resourceType = value;
    else if (key == L"dest") {
        settings.dest = ReadRect(value);
        settings.hasDest = true;
    } else if (key == L"source")
        settings.source = ReadRect(value);
    else if (key == L"corner")
        settings.corner = ReadRect(value);
    else if (key == L"mask") {
        settings.mask = ParseColor(value.c_str());
        settings.hasMask = true;
    } else if (key == L"fade") {
        // An out-of-range fade such as 300 becomes 255, and a negative one becomes 0.
        settings.fade = static_cast<uint8_t>(std::clamp<long>(ParseNumber(value.c_str(), 255), 0, 255));
    } else if (key == L"hole")
        settings.hole = ParseBool(value.c_str());
    else if (key == L"xtiled")
        settings.xtiled = ParseBool(value.c_str());
    else if (key == L"ytiled")
        settings.ytiled = ParseBool(value.c_str());
    return false;
}

void ReadOneString(const wchar_t* text, ImageDrawRequest& settings, std::vector<ImageDrawRequest>& out)
{
    if (text == nullptr || *text == L'\0') return;
    const wchar_t* p = text;
    std::wstring key, value;
    bool anyPair = false;
    bool namedHere = false;
    while (ReadPair(p, key, value)) {
        anyPair = true;
        // A pair with an empty value changes nothing, not even the image name.
        if (value.empty()) continue;
        const bool namesImage = key == L"file" || key == L"res";
        // A second file or res in the same string emits the first image with the settings gathered
        // so far. The later image inherits them: "file='a' dest='0,0,8,8' file='b'" gives a and b,
        // both with that dest.
        if (namesImage && namedHere) out.push_back(settings);
        if (ApplyPair(settings, key, value)) namedHere = true;
    }
    // Text with no pair at all is a bare image name, such as "a.png".
    if (!anyPair) settings.name = text;
}

long ClampCoordinate(long v) { return std::clamp<long>(v, -1000000L, 1000000L); }

} // namespace

std::vector<ImageDrawRequest> ReadImageDescription(const wchar_t* description, const wchar_t* modifier)
{
    std::vector<ImageDrawRequest> out;
    ImageDrawRequest settings;
    // namedHere is per string, so a file in the modifier replaces the description's name instead
    // of emitting it.
    ReadOneString(description, settings, out);
    ReadOneString(modifier, settings, out);
    // The final settings are always added, so the result is never empty, even when both texts are
    // null.
    out.push_back(settings);
    return out;
}

ImageRect ResolveImageDestination(const ImageDrawRequest& request, const ImageRect& control)
{
    // Without a dest the whole control is used.
    if (!request.hasDest) return control;
    ImageRect r;
    // Dest is relative to the control's top-left corner. Clamping to ±1000000 keeps the sums from
    // overflowing.
    r.left = ClampCoordinate(control.left) + ClampCoordinate(request.dest.left);
    r.top = ClampCoordinate(control.top) + ClampCoordinate(request.dest.top);
    // Only right and bottom are capped at the control's edge. Control (10,20,110,70) with dest
    // 5,5,200,30 gives (15,25,110,50).
    r.right = std::min(ClampCoordinate(control.left) + ClampCoordinate(request.dest.right), control.right);
    r.bottom = std::min(ClampCoordinate(control.top) + ClampCoordinate(request.dest.bottom), control.bottom);
    return r;
}

ImageRect ResolveImageSource(const ImageDrawRequest& request, long imageWidth, long imageHeight)
{
    // An all-zero source means the whole image. A 0,0,500,40 source on a 100×50 image becomes
    // (0,0,100,40), and right and bottom never fall below left and top.
    ImageRect s = request.source == ImageRect{} ? ImageRect{0, 0, imageWidth, imageHeight} : request.source;
    s.left = std::clamp<long>(s.left, 0, imageWidth);
    s.top = std::clamp<long>(s.top, 0, imageHeight);
    s.right = std::clamp<long>(s.right, s.left, imageWidth);
    s.bottom = std::clamp<long>(s.bottom, s.top, imageHeight);
    return s;
}

} // namespace ZelUI
