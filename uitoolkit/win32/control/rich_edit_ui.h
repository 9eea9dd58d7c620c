// CRichEditUI: a multi-line text field hosted on the system's rich edit; hosting arrives with the controls' behaviour.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CRichEditUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
