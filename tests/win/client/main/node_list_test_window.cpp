/*
 * Hosts a node-list panel in a popup window for tests, and passes it the UI notifications and the
 * latency message it would get in the client. Open creates the window from the skin, then builds
 * the panel over the window's paint manager, the catalogue and a callback that returns the fixed
 * base address. It then loads the regions and pumps messages for 200 ms so the first region's
 * nodes can arrive. Close tears the panel down before the window. The row helpers read
 * sub-controls of the "serverlist" rows, and Click drives a control with mouse messages sent to
 * its centre.
 */
#include "node_list_test_window.h"

#include "screenshot.h"

using namespace ZelUI;

NodeListTestWindow::NodeListTestWindow(CatalogueDb& catalogue, std::string baseAddress)
    : catalogue_(catalogue), baseAddress_(std::move(baseAddress))
{}

NodeListTestWindow::~NodeListTestWindow() { Close(); }

bool NodeListTestWindow::Open()
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL)); // the skin folder is found beside the program
    // When Create fails, Open returns false before the panel exists, so Panel() must not be used
    // after a failed Open.
    if (Create(NULL, L"节点列表", WS_POPUP | WS_VISIBLE, 0, 60, 60, 0, 0) == NULL) return false;
    ShowWindow(true);
    ::SetForegroundWindow(m_hWnd);
    panel_ = std::make_unique<CNodeListPanel>(
        m_PaintManager, m_hWnd, catalogue_, [base = baseAddress_] { return base; }, true);
    panel_->LoadRegions();
    PumpMessagesFor(200);
    return true;
}

void NodeListTestWindow::Close()
{
    // The panel goes before the window, as in the main window's end.
    panel_.reset();
    // IsWindow skips a handle that is already destroyed. Clearing m_hWnd makes the destructor's
    // Close after an explicit Close leave the window alone.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_hWnd = NULL;
}

CListUI* NodeListTestWindow::List(LPCTSTR name)
{
    CControlUI* control = Find(name);
    return control ? static_cast<CListUI*>(control->GetInterface(L"List")) : nullptr;
}

std::wstring NodeListTestWindow::RowText(int row, LPCTSTR part)
{
    auto* item = static_cast<CContainerUI*>(List(L"serverlist")->GetItemAt(row)->GetInterface(L"Container"));
    CControlUI* control = item ? item->FindSubControl(part) : nullptr;
    // A row without the named part gives "<missing>" rather than an empty string, so a test can
    // tell an absent part from empty text.
    return control ? control->GetText().GetData() : L"<missing>";
}

int NodeListTestWindow::RowBar(int row)
{
    auto* item = static_cast<CContainerUI*>(List(L"serverlist")->GetItemAt(row)->GetInterface(L"Container"));
    CControlUI* bar = item ? item->FindSubControl(L"LBL_PRO") : nullptr;
    // -1 marks a row that has no "LBL_PRO" bar; otherwise the bar's progress value is returned.
    return bar ? static_cast<CProgressUI*>(bar->GetInterface(L"Progress"))->GetValue() : -1;
}

void NodeListTestWindow::Click(CControlUI* control)
{
    const RECT& rc = control->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The move comes first, so the toolkit sees the pointer over the control before the press and
    // release.
    SendMessage(WM_MOUSEMOVE, 0, at);
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(WM_LBUTTONUP, 0, at);
}

void NodeListTestWindow::Notify(TNotifyUI& msg)
{
    if (panel_ && msg.pSender) {
        const CUIString name = msg.pSender->GetName();
        if (msg.sType == L"selectchanged" && name == L"diqubtn")
            panel_->OnRegionSelected(msg.pSender->GetText().GetData());
        else if (msg.sType == L"itemselect" && name == L"serverlist")
            panel_->OnNodeSelected();
    }
    // Every notification still reaches the base class after the panel has had its share.
    WindowImplBase::Notify(msg);
}

LRESULT NodeListTestWindow::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    if (message == WM_PING_RESULT && panel_) {
        // Only messages that arrive while a panel exists are counted and forwarded.
        ++pingMessages;
        panel_->OnPingResult(wParam, lParam);
        return 0;
    }
    // Any other custom message is marked unhandled and left to the base window.
    handled = FALSE;
    return 0;
}
