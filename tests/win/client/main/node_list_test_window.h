// A window that hosts CNodeListPanel as the main window does: it forwards the region pills' "selectchanged",
// the node list's "itemselect" and the latency message to the panel. It counts the latency messages so that
// tests see which pass they came from. Skin: node_list_test.xml with the client's item skins beside it.
#pragma once

#include "node_list_panel.h"

#include <memory>
#include <string>

class NodeListTestWindow : public ZelUI::WindowImplBase
{
public:
    NodeListTestWindow(CatalogueDb& catalogue, std::string baseAddress);
    ~NodeListTestWindow() override;

    // Creates and shows the window, then loads the regions (and with them the first region's nodes).
    bool Open();
    void Close();

    CNodeListPanel& Panel() { return *panel_; }
    ZelUI::CControlUI* Find(LPCTSTR name) { return m_PaintManager.FindControl(name); }
    ZelUI::CListUI* List(LPCTSTR name);
    // The text of a part ("LBL_YS", ...) of a row of "serverlist".
    std::wstring RowText(int row, LPCTSTR part);
    int RowBar(int row);
    // Clicks the centre of a control as the user would.
    void Click(ZelUI::CControlUI* control);

    int pingMessages = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"KavoNodeListTestWindow"; }
    ZelUI::CUIString GetSkinFolder() override { return L"node-list-skin\\"; }
    ZelUI::CUIString GetSkinFile() override { return L"node_list_test.xml"; }
    void Notify(ZelUI::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

private:
    CatalogueDb& catalogue_;
    std::string baseAddress_;
    std::unique_ptr<CNodeListPanel> panel_;
};
