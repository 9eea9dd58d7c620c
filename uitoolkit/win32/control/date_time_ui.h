// CDateTimeUI: a date field hosted on the system's date picker.
#pragma once

#include "label_ui.h"

namespace ZelUI {

class CDateTimeUI : public CLabelUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace ZelUI
