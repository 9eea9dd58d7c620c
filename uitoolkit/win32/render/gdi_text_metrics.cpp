/*
 * Implements the tagged-text metrics interface on a device context. Each measurement selects the
 * style's font into the DC, and the destructor reselects the font that was current at
 * construction. Fonts come from the paint manager: FontFor resolves a style to a handle, and
 * FindOrAddFont scans the manager's custom fonts for an exact match before asking it to add one.
 * The object holds the DC and manager as raw pointers, so both must outlive it.
 */
#include "gdi_text_metrics.h"

namespace ZelUI {

// Captures the DC's current font before any measurement replaces it, so the destructor can restore
// it.
CGdiTextMetrics::CGdiTextMetrics(HDC hDC, CPaintManagerUI* pManager)
    : m_hDC(hDC), m_pManager(pManager), m_oldFont(::GetCurrentObject(hDC, OBJ_FONT))
{}

CGdiTextMetrics::~CGdiTextMetrics() { ::SelectObject(m_hDC, m_oldFont); }

HFONT CGdiTextMetrics::FindOrAddFont(LPCTSTR face, int size, bool bold, bool underline, bool italic)
{
    // Linear scan over the custom fonts. A match needs the same face name by value, the same size
    // and all three flags; null entries are skipped.
    for (DWORD i = 0; i < m_pManager->GetCustomFontCount(); ++i) {
        const TFontInfo* info = m_pManager->GetFontInfo(static_cast<int>(i));
        if (info != NULL && info->sFontName == face && info->iSize == size && info->bBold == bold &&
            info->bUnderline == underline && info->bItalic == italic)
            return info->hFont;
    }
    // No existing font matched, so the manager creates this combination.
    return m_pManager->AddFont(face, size, bold, underline, italic);
}

HFONT CGdiTextMetrics::FontFor(const TaggedTextStyle& style)
{
    // Any link index of 0 or more forces underlining.
    const bool link = style.link >= 0;
    if (!style.face.empty()) {
        // A named face ignores fontIndex. A size of 0 or less falls back to 12.
        return FindOrAddFont(style.face.c_str(), style.size > 0 ? style.size : 12, style.bold, style.underline || link,
                             style.italic);
    }
    const TFontInfo* base = m_pManager->GetFontInfo(style.fontIndex);
    // For an index with no font info, GetFont's handle for that index is used as is, and style
    // flags are ignored.
    if (base == NULL) return m_pManager->GetFont(style.fontIndex);
    const bool bold = base->bBold || style.bold;
    const bool underline = base->bUnderline || style.underline || link;
    const bool italic = base->bItalic || style.italic;
    // Flags only add, so a style cannot remove the base font's bold, underline or italic. When
    // nothing changes, for example a bold style on a bold base, the base handle is returned
    // without searching.
    if (bold == base->bBold && underline == base->bUnderline && italic == base->bItalic) return base->hFont;
    return FindOrAddFont(base->sFontName, base->iSize, bold, underline, italic);
}

TaggedTextSize CGdiTextMetrics::MeasureText(const TaggedTextStyle& style, const std::wstring& text)
{
    ::SelectObject(m_hDC, FontFor(style));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(m_hDC, &tm);
    // The width comes from the text extent and the height from the font's tmHeight.
    return TaggedTextSize{size.cx, tm.tmHeight};
}

long CGdiTextMetrics::FontHeight(const TaggedTextStyle& style)
{
    ::SelectObject(m_hDC, FontFor(style));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(m_hDC, &tm);
    return tm.tmHeight;
}

TaggedTextSize CGdiTextMetrics::ImageSize(const TaggedTextImage& inline_)
{
    const TImageInfo* image = m_pManager->GetImageEx(
        inline_.name.c_str(), inline_.resourceType.empty() ? NULL : inline_.resourceType.c_str());
    // A missing image, or frames below 1 (which would divide by zero), yields a zero size.
    // Otherwise the width is split evenly among frames: a 120-pixel strip of 4 frames measures 30.
    if (image == NULL || inline_.frames < 1) return TaggedTextSize{};
    return TaggedTextSize{image->nX / inline_.frames, image->nY};
}

} // namespace ZelUI
