#include "node_list_panel.h"

#include "catalogue_db.h"
#include "node_probe.h"
#include "text_convert.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ZelUI;

namespace {

const wchar_t kRegionItemSkin[] = L"jiasu_diqu.xml";
const wchar_t kNodeItemSkin[] = L"jiasu_list.xml";
const wchar_t* const kModeOptionNames[kModeOptionCount] = {L"mode0", L"mode1", L"mode2", L"mode3", L"mode4", L"mode5"};

template <class T>
T* FindNamed(CPaintManagerUI& paintManager, LPCTSTR name, LPCTSTR kind)
{
    CControlUI* control = paintManager.FindControl(name);
    return control ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

CListUI* FindServerList(CPaintManagerUI& paintManager)
{
    return FindNamed<CListUI>(paintManager, L"serverlist", L"List");
}

// One item from an item skin; the builder reads the skin on its first item and reuses it for the others.
CControlUI* BuildItem(CDialogBuilder& builder, LPCTSTR skin, CPaintManagerUI& paintManager)
{
    return builder.GetMarkup()->IsValid() ? builder.Create(nullptr, &paintManager)
                                          : builder.Create(skin, nullptr, nullptr, &paintManager);
}

CControlUI* RowPart(CControlUI* row, LPCTSTR name)
{
    auto* container = row ? static_cast<CContainerUI*>(row->GetInterface(L"Container")) : nullptr;
    return container ? container->FindSubControl(name) : nullptr;
}

void SetRowText(CControlUI* row, LPCTSTR name, const std::wstring& text)
{
    if (CControlUI* part = RowPart(row, name)) part->SetText(text.c_str());
}

void ShowRowLoads(CListUI& list, const std::vector<int32_t>& loads)
{
    const int rows = std::min(list.GetCount(), static_cast<int>(loads.size()));
    for (int i = 0; i < rows; ++i) {
        CControlUI* row = list.GetItemAt(i);
        SetRowText(row, L"LBL_FZ", LoadText(loads[i]));
        CControlUI* bar = RowPart(row, L"LBL_PRO");
        if (auto* progress = bar ? static_cast<CProgressUI*>(bar->GetInterface(L"Progress")) : nullptr)
            progress->SetValue(loads[i]);
    }
}

} // namespace

struct CNodeListPanel::State
{
    CPaintManagerUI* paintManager;
    HWND window;
    CatalogueDb* catalogue;
    std::function<std::string()> baseAddress;
    bool ikev2Capable;
    std::wstring region; // the current region; "全部" lists every node
    std::shared_ptr<ProbeBoard> board = std::make_shared<ProbeBoard>();

    template <class T>
    T* Find(LPCTSTR name, LPCTSTR kind) const
    {
        return FindNamed<T>(*paintManager, name, kind);
    }
    CListUI* ServerList() const { return FindServerList(*paintManager); }
};

CNodeListPanel::CNodeListPanel(CPaintManagerUI& paintManager, HWND window, CatalogueDb& catalogue,
                               std::function<std::string()> baseAddress, bool ikev2Capable)
    : state_(std::make_shared<State>(
          State{&paintManager, window, &catalogue, std::move(baseAddress), ikev2Capable, kAllRegionsName}))
{}

// Threads still running find their generation gone and write nothing; the board they hold outlives us.
CNodeListPanel::~CNodeListPanel() { state_->board->Retire(); }

void CNodeListPanel::LoadRegions()
{
    auto* regions = state_->Find<CContainerUI>(L"diqulist", L"Container");
    if (!regions) return;
    regions->RemoveAll();
    std::vector<_diqulist> names;
    state_->catalogue->DbLoadRegions(names);
    CDialogBuilder builder;
    for (size_t i = 0; i < names.size(); ++i) {
        CControlUI* item = BuildItem(builder, kRegionItemSkin, *state_->paintManager);
        if (!item) return;
        item->SetText(AnsiToWide(names[i].name).c_str());
        if (i == 0) {
            // Selected before it joins the list, so no "selectchanged" goes out for it.
            if (auto* option = static_cast<COptionUI*>(item->GetInterface(L"Option"))) option->Selected(true);
            state_->region = item->GetText().GetData();
            LoadNodeList();
        }
        regions->Add(item);
    }
}

void CNodeListPanel::LoadNodeList()
{
    std::vector<_vpnlist> nodes; // stays empty when the catalogue cannot be read
    state_->catalogue->DbLoadNodes(nodes);
    nodes = NodesOfRegion(std::move(nodes), state_->region);
    // The new generation first: results of the old list that are still on their way are dropped.
    state_->board->ReplaceList(nodes);

    CListUI* list = state_->ServerList();
    if (list) {
        list->RemoveAll();
        CDialogBuilder builder;
        for (const _vpnlist& node : nodes) {
            CControlUI* row = BuildItem(builder, kNodeItemSkin, *state_->paintManager);
            if (!row) break;
            if (CControlUI* name = RowPart(row, L"LBL_NAME")) {
                name->SetText(AnsiToWide(node.jiename).c_str());
                name->ApplyAttributeList(FlagImageAttributes(node.guoqi).c_str());
            }
            SetRowText(row, L"LBL_MS", AnsiToWide(node.intro));
            row->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(node.jieid)));
            list->Add(row);
        }
    }
    StartProbing();
}

void CNodeListPanel::OnRegionSelected(const std::wstring& regionName)
{
    state_->region = regionName;
    LoadNodeList();
}

void CNodeListPanel::OnNodeSelected()
{
    CListUI* list = state_->ServerList();
    if (!list || list->GetCurSel() < 0) return;
    _vpnlist node;
    const auto jieid = static_cast<int32_t>(static_cast<uint32_t>(list->GetItemAt(list->GetCurSel())->GetTag()));
    if (!FindNode(jieid, node)) return;
    UpdateModeOptions(node);
    FillRouteSets(node);
}

void CNodeListPanel::UpdateModeOptions(const _vpnlist& node)
{
    COptionUI* options[kModeOptionCount] = {};
    int selected = -1;
    for (int i = 0; i < kModeOptionCount; ++i) {
        options[i] = state_->Find<COptionUI>(kModeOptionNames[i], L"Option");
        if (options[i] && options[i]->IsSelected()) selected = i;
    }
    const ModeOptions decided = DecideModeOptions(node, state_->ikev2Capable, selected);
    for (int i = 0; i < kModeOptionCount; ++i)
        if (options[i]) options[i]->SetEnabled(decided.enabled[i]);
    if (decided.selected != selected && decided.selected >= 0 && options[decided.selected])
        options[decided.selected]->Selected(true);
}

void CNodeListPanel::FillRouteSets(const _vpnlist& node)
{
    auto* list = state_->Find<CListUI>(L"routeslist", L"List");
    if (!list) return;
    std::vector<_routename> sets; // stays empty when the catalogue cannot be read: the placeholder row
    state_->catalogue->DbLoadRouteNamesIn(node.routes, sets);
    const RouteRows rows = BuildRouteRows(sets, node.routes);
    list->RemoveAll();
    for (const RouteRow& r : rows.rows) {
        auto* row = new CListLabelElementUI;
        // Rows made here look as the window's skin styles its plain list rows.
        if (LPCTSTR look = state_->paintManager->GetDefaultAttributeList(L"ListLabelElement"))
            row->ApplyAttributeList(look);
        row->SetText(r.text.c_str());
        row->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(r.tag)));
        row->SetFixedHeight(kRouteRowHeight);
        list->Add(row);
    }
    if (rows.selected >= 0) list->SelectItem(rows.selected, false);
}

void CNodeListPanel::StartProbing()
{
    const std::shared_ptr<ProbeBoard> board = state_->board;
    const int32_t generation = board->BeginPass();
    const HWND window = state_->window;
    CPaintManagerUI* const paintManager = state_->paintManager;

    auto actions = std::make_shared<ProbeActions>();
    actions->fetchLoadAnswer = ServiceLoadFetch(state_->baseAddress ? state_->baseAddress() : "", state_->region);
    actions->measureLatency = MeasureNodeLatency;
    // Results reach the rows on the window's thread, and only while their pass is still the current one:
    // the check runs there, where the list is replaced, so a result can never land in a newer list. The
    // panel's end moves the generation on too, so nothing here touches a panel that is gone.
    actions->showLoads = [board, window, paintManager](int32_t pass) {
        PostToUiThread(window, [board, paintManager, pass] {
            if (!board->IsCurrent(pass)) return;
            if (CListUI* list = FindServerList(*paintManager)) ShowRowLoads(*list, board->RowLoads());
        });
    };
    actions->showLatency = [board, window](int32_t pass, int row, int milliseconds) {
        // Sent, not posted: each worker waits until its result is shown, as with a sent window message.
        SendToUiThread(window, [board, window, pass, row, milliseconds] {
            if (board->IsCurrent(pass)) ::SendMessageW(window, WM_PING_RESULT, row, milliseconds);
        });
    };
    StartProbeThreads(board, generation, actions);
}

void CNodeListPanel::OnPingResult(WPARAM row, LPARAM milliseconds)
{
    CListUI* list = state_->ServerList();
    if (!list || row >= static_cast<WPARAM>(list->GetCount())) return;
    SetRowText(list->GetItemAt(static_cast<int>(row)), L"LBL_YS", LatencyText(milliseconds));
}

bool CNodeListPanel::FindNode(int32_t jieid, _vpnlist& node) const { return state_->board->FindNode(jieid, node); }
