/*
 * Routes notifications to member-function handlers listed in message maps. When a notification
 * names a virtual window, that window's pump is tried first, then this pump's own maps. Maps are
 * searched from the most-derived class to its bases, and within one map a handler for the sender's
 * name wins over one for any sender. Virtual window names are stored and looked up lower-cased.
 */
#include "notify_pump.h"

#include "control_ui.h"

namespace ZelUI {

// The root map holds only the terminator; subclasses chain to it with UI_BEGIN_MESSAGE_MAP.
UI_BASE_BEGIN_MESSAGE_MAP(CNotifyPump)
UI_END_MESSAGE_MAP()

namespace {

CUIString LowerName(const CUIString& name)
{
    CUIString lower = name;
    lower.MakeLower();
    return lower;
}

// Calls one entry's handler; false when the entry's signature is not one we can call.
bool CallEntry(CNotifyPump* pump, const UI_MSGMAP_ENTRY& entry, TNotifyUI& msg)
{
    UIMessageMapFunctions fn;
    fn.pfn = entry.pfn;
    switch (entry.nSig) {
    // The stored pointer is read back as the signature nSig names; the lwl handler's LRESULT is
    // discarded.
    case UISig_lwl:
        (pump->*fn.pfn_Notify_lwl)(msg.wParam, msg.lParam);
        return true;
    case UISig_vn:
        (pump->*fn.pfn_Notify_vn)(msg);
        return true;
    default:
        return false;
    }
}

} // namespace

bool CNotifyPump::AddVirtualWnd(CUIString strName, CNotifyPump* pObject)
{
    // Virtual window names compare ignoring case.
    return m_VirtualWndMap.Insert(LowerName(strName), pObject);
}

bool CNotifyPump::RemoveVirtualWnd(CUIString strName) { return m_VirtualWndMap.Remove(LowerName(strName)); }

bool CNotifyPump::LoopDispatch(TNotifyUI& msg)
{
    const CUIString sender = msg.pSender != NULL ? msg.pSender->GetName() : CUIString();
    for (const UI_MSGMAP* map = GetMessageMap(); map != NULL; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
        const UI_MSGMAP_ENTRY* anyControl = NULL;
        for (const UI_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != UISig_end; ++entry) {
            if (entry->sMsgType != msg.sType.GetData()) continue;
            if (!entry->sCtrlName.IsEmpty()) {
                if (entry->sCtrlName == sender.GetData()) return CallEntry(this, *entry, msg); // the named entry wins
            } else {
                anyControl = entry; // the last entry for any control
            }
        }
        // A base class's map is searched only when this map has no matching entry. For example, in
        // one map with a click entry for any control and one for "ok", a click from "ok" calls the
        // second and a click from "cancel" calls the first.
        if (anyControl != NULL) return CallEntry(this, *anyControl, msg);
    }
    // false means only that no callable entry matched; handler results are never reported.
    return false;
}

void CNotifyPump::NotifyPump(TNotifyUI& msg)
{
    if (!msg.sVirtualWnd.IsEmpty()) {
        CNotifyPump* pump = static_cast<CNotifyPump*>(m_VirtualWndMap.Find(LowerName(msg.sVirtualWnd)));
        // When the virtual window's pump has no handler, the message falls back to this pump's own
        // maps.
        if (pump != NULL && pump->LoopDispatch(msg)) return;
    }
    LoopDispatch(msg);
}

} // namespace ZelUI
