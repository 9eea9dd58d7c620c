// Filling and reading a combo box of text items. The combo's own selection (its list-owner side) decides
// when it has one; otherwise the items' own selected state does, so the window also works with a combo
// that only holds its items.
#pragma once

#include "UIlib.h"

#include <string>

void ClearComboItems(ZelUI::CControlUI* combo);
void AddComboItem(ZelUI::CControlUI* combo, const std::wstring& text, UINT_PTR tag, int maxHeight);
void SelectComboItem(ZelUI::CControlUI* combo, int index);
// The selected item's text; empty when nothing is selected.
std::wstring SelectedComboText(ZelUI::CControlUI* combo);
