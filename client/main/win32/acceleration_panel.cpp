// The acceleration panel's user actions: starting and stopping a connection, and the controls they read
// and write. The notifications of a running connection are in acceleration_panel_status.cpp.
#include "acceleration_panel.h"

#include "acceleration_rules.h"
#include "client/service/catalogue_db.h"
#include "client/shell/conn_log.h"
#include "ordered_work_queue.h"
#include "status_page_change.h"
#include "text_convert.h"
#include "tunnel_mgr.h"

using namespace ZelUI;

namespace {

// Shown when the manager still winds down the last connection; the user can simply try again.
constexpr wchar_t kPreviousConnectionEnding[] = L"上一次连接尚未结束，请稍后再试！";

// Looks a control up by name and asks it for the interface of the given kind; the result is null
// when the control is absent or answers null, so every caller can simply skip a missing control.
template <typename T>
T* FindAs(CPaintManagerUI& manager, const wchar_t* name, const wchar_t* kind)
{
    CControlUI* control = manager.FindControl(name);
    return control ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

CListUI* FindList(CPaintManagerUI& manager, const wchar_t* name) { return FindAs<CListUI>(manager, name, L"List"); }

// The selected row's Tag, or 0 when GetItemAt finds no row for the current selection.
int32_t SelectedRowTag(CListUI& list)
{
    CControlUI* row = list.GetItemAt(list.GetCurSel());
    return row ? static_cast<int32_t>(row->GetTag()) : 0;
}

// Reads the options mode0, mode1 and so on, one for each entry of ModeOptions; an option that is
// missing counts as not selected.
ModeOptions ReadModeOptions(CPaintManagerUI& manager)
{
    ModeOptions selected{};
    for (int i = 0; i < static_cast<int>(selected.size()); ++i) {
        const std::wstring name = L"mode" + std::to_wstring(i);
        const COptionUI* option = FindAs<COptionUI>(manager, name.c_str(), L"Option");
        selected[i] = option != nullptr && option->IsSelected();
    }
    return selected;
}

} // namespace

CAccelerationPanel::CAccelerationPanel(Context context)
    : context_(std::move(context)), work_(std::make_shared<OrderedWorkQueue>())
{}

// Closing the shared queue means drains still posted to the window, which hold their own reference
// to it, find nothing to run, so no queued piece touches this panel after it is gone.
CAccelerationPanel::~CAccelerationPanel() { work_->Close(); }

void CAccelerationPanel::StartAcceleration()
{
    // Set before any check, so a failure left over from the previous connection no longer makes
    // StopAcceleration return to the selection page.
    displayState_ = DIAL_PROGRESS;
    ConnectChoice choice;
    int32_t jieid = 0;
    if (CListUI* servers = FindList(context_.paintManager, L"serverlist")) {
        choice.serverRow = servers->GetCurSel();
        jieid = SelectedRowTag(*servers);
    }
    if (CListUI* routeSets = FindList(context_.paintManager, L"routeslist")) {
        choice.routeRowSelected = routeSets->GetCurSel() >= 0;
        choice.routeSetId = SelectedRowTag(*routeSets);
    }
    _vpnlist node;
    // The node is looked up only with a server row selected and findNode set; otherwise
    // CheckConnectChoice gets null and decides the refusal from that.
    const bool listed = choice.serverRow >= 0 && context_.findNode && context_.findNode(jieid, node);
    const StartRefusal refusal = CheckConnectChoice(choice, listed ? &node : nullptr, context_.member.radiusids);
    if (refusal != StartRefusal::None) {
        ShowNotice(RefusalText(refusal));
        return;
    }

    _routename routeSet;
    context_.catalogue.DbLoadRouteName(choice.routeSetId, routeSet);
    const int32_t mode = ResolveTunnelMode(ReadModeOptions(context_.paintManager), node.modedef, context_.ikev2Capable);
    const TunnelParams params = MakeTunnelParams(node, choice.routeSetId, routeSet, context_.member, mode);
    // A false Start is reported as the previous connection still ending, and the page is left
    // unchanged.
    if (!context_.tunnels.Start(params)) {
        ShowNotice(kPreviousConnectionEnding);
        return;
    }

    // DialingStarted shows the status page with progress 0 and the connected and failed views
    // hidden; the labels below then show this dial's node, mode and route list, with traffic and
    // time starting at "--".
    ApplyChange(DialingStarted());
    SetText(L"ok_jiename", params.nodeName);
    SetText(L"ok_mode", params.modeName);
    SetText(L"ok_fs", params.routeListName);
    for (const wchar_t* name : {L"ok_up", L"ok_down", L"ok_times"}) SetText(name, L"--");
    WriteConnLog(L"连接节点：" + params.nodeName);
    WriteConnLog(L"连接模式：" + params.modeName);
}

void CAccelerationPanel::StopAcceleration()
{
    // A dial still in progress is cancelled; the user is back at the selection at once.
    const bool dialing = context_.tunnels.IsBusy() && !context_.tunnels.IsConnectedFlagSet();
    if (context_.tunnels.Stop() && dialing) cancelledByUser_ = true;
    // After a failure the status page stays until this Stop brings the selection back; a cancelled
    // dial returns to the selection at once.
    if (displayState_ == DIAL_FAILED || cancelledByUser_) ShowPage(kSelectionPage);
}

bool CAccelerationPanel::IsStatusPageShown() const
{
    const CTabLayoutUI* tabs = FindAs<CTabLayoutUI>(context_.paintManager, L"jiasuswitch", L"TabLayout");
    return tabs != nullptr && tabs->GetCurSel() != kSelectionPage;
}

void CAccelerationPanel::ApplyChange(const StatusPageChange& change)
{
    if (change.page) ShowPage(*change.page);
    if (change.connectedVisible) SetVisible(L"conn_ok", *change.connectedVisible);
    if (change.failedVisible) SetVisible(L"conn_fail", *change.failedVisible);
    // One value drives both the bar and its text, e.g. 42 sets the bar to 42 and the label to
    // "42%".
    if (change.progressValue) {
        if (auto* bar = FindAs<CProgressUI>(context_.paintManager, L"Progress_bfb", L"Progress"))
            bar->SetValue(*change.progressValue);
        SetText(L"Progress_text", ProgressText(*change.progressValue));
    }
    if (change.progressVisible) {
        SetVisible(L"Progress_text", *change.progressVisible);
        SetVisible(L"Progress_bfb", *change.progressVisible);
    }
    if (change.errorText) SetText(L"conn_text", *change.errorText);
    if (change.errorVisible) SetVisible(L"conn_text", *change.errorVisible);
    if (!change.balloon.empty() && context_.showBalloon) context_.showBalloon(change.balloon);
}

void CAccelerationPanel::ShowNotice(const std::wstring& text) const
{
    // Narrow-text boxes, as the client has always shown its refusals.
    ::MessageBoxA(context_.window, WideToAnsi(text).c_str(), WideToAnsi(L"提示").c_str(), MB_ICONERROR);
}

void CAccelerationPanel::ShowPage(int page)
{
    if (auto* tabs = FindAs<CTabLayoutUI>(context_.paintManager, L"jiasuswitch", L"TabLayout")) tabs->SelectItem(page);
}

void CAccelerationPanel::SetText(const wchar_t* name, const std::wstring& text)
{
    if (CControlUI* control = context_.paintManager.FindControl(name)) control->SetText(text.c_str());
}

void CAccelerationPanel::SetVisible(const wchar_t* name, bool visible)
{
    if (CControlUI* control = context_.paintManager.FindControl(name)) control->SetVisible(visible);
}
