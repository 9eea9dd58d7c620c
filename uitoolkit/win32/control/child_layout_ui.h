// CChildLayoutUI: a container whose content is built from another skin file.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CChildLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
