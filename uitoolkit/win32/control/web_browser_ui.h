// CWebBrowserUI: the embedded web browser, an ActiveX host.
#pragma once

#include "active_x_ui.h"

namespace ZelUI {

class CWebBrowserUI : public CActiveXUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
