// CTextUI: a label for longer texts whose tagged text may hold links; a click on a link sends "link" with
// the link's index, and the link under the mouse is drawn in the hover colour with the hand cursor.
#pragma once

#include "label_ui.h"

namespace ZelUI {

class CTextUI : public CLabelUI
{
public:
    CTextUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    void DoEvent(TEventUI& event) override;
    // Target text of a link as written in its a tag.
    CUIString GetLinkContent(int index) const;
};

} // namespace ZelUI
