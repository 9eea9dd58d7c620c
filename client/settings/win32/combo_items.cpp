/*
 * Reaches a toolkit combo through three interfaces looked up by name (Container, IListOwner,
 * ListItem), each null when the control lacks it, so every function does nothing or returns empty
 * text for a null combo or an unsupported control.
 */
#include "combo_items.h"

using namespace ZelUI;

namespace {

CContainerUI* AsContainer(CControlUI* combo)
{
    return combo ? static_cast<CContainerUI*>(combo->GetInterface(L"Container")) : nullptr;
}

IListOwnerUI* AsListOwner(CControlUI* combo)
{
    return combo ? static_cast<IListOwnerUI*>(combo->GetInterface(L"IListOwner")) : nullptr;
}

IListItemUI* AsListItem(CControlUI* item)
{
    return item ? static_cast<IListItemUI*>(item->GetInterface(L"ListItem")) : nullptr;
}

} // namespace

void ClearComboItems(CControlUI* combo)
{
    if (CContainerUI* items = AsContainer(combo)) items->RemoveAll();
}

void AddComboItem(CControlUI* combo, const std::wstring& text, UINT_PTR tag, int maxHeight)
{
    CContainerUI* items = AsContainer(combo);
    if (!items) return;
    auto* item = new CListLabelElementUI;
    item->SetText(text.c_str());
    item->SetTag(tag);
    item->SetMaxHeight(maxHeight);
    // The item is deleted here only when the container refuses it; once added, the container holds
    // it.
    if (!items->Add(item)) delete item;
}

void SelectComboItem(CControlUI* combo, int index)
{
    if (IListOwnerUI* owner = AsListOwner(combo)) {
        owner->SelectItem(index);
        return;
    }
    CContainerUI* items = AsContainer(combo);
    for (int i = 0; items && i < items->GetCount(); ++i) {
        // Every item is set selected or unselected, so at most the one at `index` ends selected;
        // an index outside the list unselects all.
        if (IListItemUI* item = AsListItem(items->GetItemAt(i))) item->Select(i == index);
    }
}

std::wstring SelectedComboText(CControlUI* combo)
{
    CContainerUI* items = AsContainer(combo);
    if (!items) return L"";
    if (IListOwnerUI* owner = AsListOwner(combo)) {
        // A null item at the current selection gives empty text.
        CControlUI* selected = items->GetItemAt(owner->GetCurSel());
        return selected ? selected->GetText().GetData() : L"";
    }
    // Without a list owner, the first item whose own state is selected wins.
    for (int i = 0; i < items->GetCount(); ++i) {
        CControlUI* item = items->GetItemAt(i);
        IListItemUI* listItem = AsListItem(item);
        if (listItem && listItem->IsSelected()) return item->GetText().GetData();
    }
    return L"";
}
