// Measures tagged text with GDI for the portable layout, and finds the font for a style: the control's
// font or a numbered one, its bold, underlined or italic variant, or a named face and size; a combination
// the manager does not know yet is added to its fonts once.
#pragma once

#include "ui_base.h"
#include "paint_manager.h"
#include "tagged_text_layout.h"

namespace ZelUI {

class CGdiTextMetrics : public ITaggedTextMetrics
{
public:
    CGdiTextMetrics(HDC hDC, CPaintManagerUI* pManager);
    ~CGdiTextMetrics() override;

    HFONT FontFor(const TaggedTextStyle& style);
    TaggedTextSize MeasureText(const TaggedTextStyle& style, const std::wstring& text) override;
    long FontHeight(const TaggedTextStyle& style) override;
    TaggedTextSize ImageSize(const TaggedTextImage& image) override;

private:
    HFONT FindOrAddFont(LPCTSTR face, int size, bool bold, bool underline, bool italic);

    HDC m_hDC;
    CPaintManagerUI* m_pManager;
    HGDIOBJ m_oldFont;
};

} // namespace ZelUI
