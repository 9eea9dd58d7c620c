// CActiveXUI: hosts a COM control; hosting arrives with the controls' behaviour.
#pragma once

#include "control_ui.h"

namespace ZelUI {

class CActiveXUI : public CControlUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
