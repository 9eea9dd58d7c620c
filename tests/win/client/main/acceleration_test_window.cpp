/*
 * Runs the acceleration panel inside a real window so tests can drive it. The constructor wires a
 * CTunnelMgr to the setup's dialers, network and catalogue, with the window as its owner. Open
 * creates the window from the skin, and InitWindow then builds the panel with the paint manager,
 * the manager, the member record and a lookup into the setup's node map. Owner callbacks from the
 * manager go to the panel once it exists. The other methods fill lists, press controls with
 * synthetic mouse messages, read control state by name and pump messages until a condition holds.
 */
#include "acceleration_test_window.h"

#include "screenshot.h"
#include "text_convert.h"

using namespace ZelUI;

namespace {

// Returns whatever DbLoadRoutes leaves in a vector that starts empty.
std::vector<_routelist> RoutesOf(CatalogueDb& catalogue, int routeListId)
{
    std::vector<_routelist> ranges;
    catalogue.DbLoadRoutes(routeListId, ranges);
    return ranges;
}

} // namespace

// setup_ is declared before tunnels_, so it is built first and the manager can take references
// into it; the lambda holds a pointer to setup_.catalogue, which lives as long as the window, and
// the last callback drops its text.
AccelerationTestWindow::AccelerationTestWindow(AccelerationTestSetup setup)
    : setup_(std::move(setup)),
      tunnels_(
          *this, setup_.dialers, setup_.net,
          [catalogue = &setup_.catalogue](int id) { return RoutesOf(*catalogue, id); }, [](const std::wstring&) {})
{}

AccelerationTestWindow::~AccelerationTestWindow() = default;

bool AccelerationTestWindow::Open()
{
    // Skins are found below the program's folder, whatever the current directory.
    CPaintManagerUI::SetInstance(::GetModuleHandle(nullptr));
    // Opens at 60,60 with a size of 680 by 420; a null handle from Create means no window, so the
    // test gets false.
    if (Create(nullptr, L"Kavo 加速", WS_POPUP | WS_VISIBLE, 0, 60, 60, 680, 420) == nullptr) return false;
    ShowWindow(true);
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
    // Gives the first paint time to happen before the caller looks at controls.
    PumpMessagesFor(300);
    return true;
}

void AccelerationTestWindow::Close()
{
    // IsWindow skips a handle that is already destroyed; the short pump afterwards lets the
    // destroy messages be handled.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    PumpMessagesFor(50);
}

CControlUI* AccelerationTestWindow::CreateControl(LPCTSTR pstrClass)
{
    // Only the host skin's "jiasu" element is built here, from jiasu.xml with this window as the
    // builder's callback; any other class name gets null.
    if (std::wstring(pstrClass) != L"jiasu") return nullptr;
    CDialogBuilder builder;
    return builder.Create(STRINGorID(L"jiasu.xml"), nullptr, this, &m_PaintManager);
}

void AccelerationTestWindow::InitWindow()
{
    CAccelerationPanel::Context context{
        m_PaintManager,
        m_hWnd,
        tunnels_,
        setup_.member,
        setup_.catalogue,
        [this](int32_t jieid, _vpnlist& node) {
            // An unknown jieid answers false and leaves node untouched.
            auto found = setup_.nodes.find(jieid);
            if (found == setup_.nodes.end()) return false;
            node = found->second;
            return true;
        },
        [this](const std::wstring& text) { balloons_.push_back(text); },
        setup_.ikev2Capable,
        setup_.programFolder,
    };
    // panel_ stays null until this point, which is why the owner callbacks check it.
    panel_ = std::make_unique<CAccelerationPanel>(std::move(context));
}

void AccelerationTestWindow::OnClick(TNotifyUI& msg)
{
    const CUIString name = msg.pSender->GetName();
    if (name == L"btn_connect")
        panel_->StartAcceleration();
    else if (name == L"btn_stop")
        panel_->StopAcceleration();
    // The base class still gets every click, including the two handled above.
    WindowImplBase::OnClick(msg);
}

void AccelerationTestWindow::OnDialStatus(int32_t code, int32_t value)
{
    // Status that arrives before InitWindow has no panel to reach and is dropped.
    if (panel_) panel_->OnDialStatus(code, value);
}

void AccelerationTestWindow::UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received)
{
    if (panel_) panel_->UpdateLinkDisplay(seconds, sent, received);
}

void AccelerationTestWindow::KickOtherLogins()
{
    // Counted even when no reporter is set; kicks_ is atomic because the manager may call in from
    // another thread.
    ++kicks_;
    if (setup_.reporter) setup_.reporter->KickOtherLogins();
}

void AccelerationTestWindow::RunFastHeartbeat(CTunnelMgr& manager)
{
    // Without a reporter there is no heartbeat and the call returns at once.
    if (!setup_.reporter) return;
    HeartbeatEnv env;
    env.log = [](const std::wstring&) {};
    // Each tick shows the tick count as elapsed seconds, with zero traffic.
    env.showElapsed = [this](int32_t ticks) { UpdateLinkDisplay(ticks, 0, 0); };
    const int tickMs = setup_.heartbeatTickMs;
    // The interval is copied into the lambda, so later changes to setup_ do not affect a running
    // loop.
    env.sleepTick = [tickMs] { ::Sleep(tickMs); };
    FastHeartbeatLoop(LinkOfManager(manager), *setup_.reporter, env);
}

CListUI* AccelerationTestWindow::List(const wchar_t* name)
{
    CControlUI* control = m_PaintManager.FindControl(name);
    return control ? static_cast<CListUI*>(control->GetInterface(L"List")) : nullptr;
}

void AccelerationTestWindow::ListNodes()
{
    CListUI* list = List(L"serverlist");
    // Rows are rebuilt from scratch in map order, which is ascending jieid; each row's tag holds
    // its jieid.
    list->RemoveAll();
    for (const auto& [jieid, node] : setup_.nodes) {
        auto* row = new CListLabelElementUI;
        row->SetText(AnsiToWide(node.jiename).c_str());
        row->SetFixedHeight(40);
        row->SetAttribute(L"textpadding", L"14,0,0,0");
        row->SetTag(static_cast<UINT_PTR>(jieid));
        list->Add(row);
    }
}

void AccelerationTestWindow::SelectNodeRow(int row) { List(L"serverlist")->SelectItem(row); }

void AccelerationTestWindow::ListRouteSets(const std::vector<std::pair<std::wstring, int32_t>>& rows, int selectedRow)
{
    CListUI* list = List(L"routeslist");
    list->RemoveAll();
    for (const auto& [text, tag] : rows) {
        auto* row = new CListLabelElementUI;
        row->SetText(text.c_str());
        row->SetFixedHeight(23);
        row->SetAttribute(L"textpadding", L"8,0,0,0");
        row->SetTag(static_cast<UINT_PTR>(tag));
        list->Add(row);
    }
    // A negative selectedRow leaves the list without a selection.
    if (selectedRow >= 0) list->SelectItem(selectedRow);
}

void AccelerationTestWindow::SelectMode(int option)
{
    // For example, option 5 selects the control named "mode5".
    const std::wstring name = L"mode" + std::to_wstring(option);
    static_cast<COptionUI*>(m_PaintManager.FindControl(name.c_str())->GetInterface(L"Option"))->Selected(true);
}

void AccelerationTestWindow::Click(const wchar_t* name)
{
    CControlUI* control = m_PaintManager.FindControl(name);
    const RECT& rc = control->GetPos();
    // Aims at the control's centre; for a rect of 100,20,180,50 that is (140,35). SendMessage is
    // synchronous, so the click handler has run when Click returns.
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessage(WM_MOUSEMOVE, 0, at);
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(WM_LBUTTONUP, 0, at);
}

std::wstring AccelerationTestWindow::Text(const wchar_t* name)
{
    CControlUI* control = m_PaintManager.FindControl(name);
    // A missing control gives "<missing>", which tests can tell apart from an empty text.
    return control ? std::wstring(control->GetText().GetData()) : L"<missing>";
}

bool AccelerationTestWindow::Visible(const wchar_t* name)
{
    CControlUI* control = m_PaintManager.FindControl(name);
    return control != nullptr && control->IsVisible();
}

int AccelerationTestWindow::Page()
{
    CControlUI* control = m_PaintManager.FindControl(L"jiasuswitch");
    return static_cast<CTabLayoutUI*>(control->GetInterface(L"TabLayout"))->GetCurSel();
}

int AccelerationTestWindow::ProgressValue()
{
    CControlUI* control = m_PaintManager.FindControl(L"Progress_bfb");
    return static_cast<CProgressUI*>(control->GetInterface(L"Progress"))->GetValue();
}

bool AccelerationTestWindow::PumpUntil(const std::function<bool()>& done, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap; done is
        // tested before each 20 ms pump and once more after the last one.
        if (::GetTickCount() - start > limitMs) return false;
        PumpMessagesFor(20);
    }
    return true;
}

std::wstring AccelerationTestWindow::Screenshot(const std::wstring& name) { return SaveWindowScreenshot(m_hWnd, name); }
