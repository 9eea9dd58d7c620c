// The element table of the skin language: element names (compared exactly) and the classes they create.
#include "dialog_builder.h"

#include "active_x_ui.h"
#include "check_box_ui.h"
#include "child_layout_ui.h"
#include "combo_box_ui.h"
#include "date_time_ui.h"
#include "edit_ui.h"
#include "horizontal_layout_ui.h"
#include "list_container_element_ui.h"
#include "list_header_item_ui.h"
#include "list_header_ui.h"
#include "list_text_element_ui.h"
#include "list_ui.h"
#include "rich_edit_ui.h"
#include "scroll_bar_ui.h"
#include "slider_ui.h"
#include "tab_layout_ui.h"
#include "text_ui.h"
#include "tile_layout_ui.h"
#include "tree_view_ui.h"
#include "vertical_layout_ui.h"
#include "web_browser_ui.h"

namespace ZelUI {

namespace {

// Factory for one table row. It default-constructs a T, and the caller owns the new control.
template <class T>
CControlUI* Make()
{
    return new T;
}

// One element name and the factory that creates it.
struct ElementClass
{
    LPCTSTR element;
    CControlUI* (*create)();
};

// Searched by a linear scan in this order. Names compare case-sensitively, so "button" creates
// nothing here.
const ElementClass kElements[] = {
    {_T("Control"), Make<CControlUI>},
    {_T("Container"), Make<CContainerUI>},
    {_T("VerticalLayout"), Make<CVerticalLayoutUI>},
    {_T("HorizontalLayout"), Make<CHorizontalLayoutUI>},
    {_T("TileLayout"), Make<CTileLayoutUI>},
    {_T("TabLayout"), Make<CTabLayoutUI>},
    {_T("ChildLayout"), Make<CChildLayoutUI>},
    {_T("Label"), Make<CLabelUI>},
    {_T("Text"), Make<CTextUI>},
    {_T("Button"), Make<CButtonUI>},
    {_T("Option"), Make<COptionUI>},
    {_T("CheckBox"), Make<CCheckBoxUI>},
    {_T("Edit"), Make<CEditUI>},
    {_T("RichEdit"), Make<CRichEditUI>},
    {_T("Progress"), Make<CProgressUI>},
    {_T("Slider"), Make<CSliderUI>},
    {_T("ScrollBar"), Make<CScrollBarUI>},
    {_T("Combo"), Make<CComboUI>},
    {_T("ComboBox"), Make<CComboBoxUI>},
    {_T("DateTime"), Make<CDateTimeUI>},
    {_T("List"), Make<CListUI>},
    {_T("ListHeader"), Make<CListHeaderUI>},
    {_T("ListHeaderItem"), Make<CListHeaderItemUI>},
    {_T("ListTextElement"), Make<CListTextElementUI>},
    {_T("ListLabelElement"), Make<CListLabelElementUI>},
    {_T("ListContainerElement"), Make<CListContainerElementUI>},
    {_T("TreeView"), Make<CTreeViewUI>},
    {_T("ActiveX"), Make<CActiveXUI>},
    {_T("WebBrowser"), Make<CWebBrowserUI>},
};

} // namespace

// Returns NULL for an unknown name, which lets CreateNamedControl try the plugins and then the
// callback.
CControlUI* CDialogBuilder::CreateBuiltinControl(LPCTSTR pstrClass)
{
    for (const ElementClass& entry : kElements)
        if (_tcscmp(entry.element, pstrClass) == 0) return entry.create();
    return NULL;
}

} // namespace ZelUI
