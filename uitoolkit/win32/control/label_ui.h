// CLabelUI: a control that shows one text with a font, colour, alignment and text padding, optionally
// as tagged text or with text effects; the base of the button, text, edit, progress and date/time controls.
#pragma once

#include "control_ui.h"
#include "tagged_text_layout.h"
#include "text_effects.h"

namespace ZelUI {

class CLabelUI : public CControlUI
{
public:
    CLabelUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    void SetTextStyle(UINT uStyle);
    UINT GetTextStyle() const { return m_uTextStyle; }
    void SetTextColor(DWORD dwTextColor);
    DWORD GetTextColor() const { return m_dwTextColor; }
    void SetDisabledTextColor(DWORD dwTextColor);
    void SetFont(int index);
    int GetFont() const { return m_iFont; }
    RECT GetTextPadding() const { return m_rcTextPadding; }
    void SetTextPadding(RECT rc);
    bool IsShowHtml() const { return m_bShowHtml; }
    void SetShowHtml(bool bShowHtml = true);

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintText(HDC hDC) override;

protected:
    // Draws the given text with the label's font, style and padding in a colour.
    void DrawLabelText(HDC hDC, LPCTSTR text, DWORD color);
    // The same with settings given by the caller (list items borrow their owner's).
    struct TextSettings
    {
        int font;
        UINT style;
        RECT padding;
        bool html;
    };
    TextSettings OwnTextSettings() const { return TextSettings{m_iFont, m_uTextStyle, m_rcTextPadding, m_bShowHtml}; }
    void DrawLabelText(HDC hDC, LPCTSTR text, DWORD color, const TextSettings& settings);

    DWORD m_dwTextColor;
    DWORD m_dwDisabledTextColor;
    int m_iFont;
    UINT m_uTextStyle;
    RECT m_rcTextPadding;
    bool m_bShowHtml;
    // Gradient, shadow and outline of the text ("enabledeffect" and its companions); plain text when off.
    TextEffects m_effects;
    // Where the last painted tagged text put its links (client coordinates), for link clicks.
    TaggedTextLayout m_textLayout;
    int m_iHotLink = -1;

    bool HasLinks() const { return !m_textLayout.links.empty(); }
    // The links' share of the mouse: the hand cursor over a link, the hover colour, and "link" with the
    // link's index when the button is released on one. True when the event is spent.
    bool HandleLinkEvent(TEventUI& event);
};

} // namespace ZelUI
