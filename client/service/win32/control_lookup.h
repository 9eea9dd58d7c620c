// Finding a skin control of a given kind by name. A skin that names a control of another kind yields
// nothing instead of a wrongly typed pointer, so a bad skin degrades to a control that does nothing.
#pragma once

#include "UIlib.h"

template <typename Control>
Control* FindControlOfKind(ZelUI::CPaintManagerUI& manager, const wchar_t* name, const wchar_t* kind)
{
    ZelUI::CControlUI* control = manager.FindControl(name);
    return control != nullptr ? static_cast<Control*>(control->GetInterface(kind)) : nullptr;
}

inline ZelUI::COptionUI* FindOption(ZelUI::CPaintManagerUI& manager, const wchar_t* name)
{
    return FindControlOfKind<ZelUI::COptionUI>(manager, name, L"Option");
}
