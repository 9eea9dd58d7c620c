// CNotifyPump: routes a notification to a handler by its type and the sender's name, through a chain of
// notification maps (each class's map points to its base's), and to virtual windows: other pumps that
// handle the notifications of controls marked with their name. The UI_* macros declare and fill the maps.
#pragma once

#include "ui_base.h"
#include "std_string_ptr_map.h"

namespace ZelUI {

class CNotifyPump;
// The one pointer type every entry stores; handlers of other signatures are cast to it and read
// back through UIMessageMapFunctions as nSig says.
typedef void (CNotifyPump::*UI_PMSG)(TNotifyUI& msg);

// Handler signatures of a map entry; 0 ends the entry array.
enum UISig { UISig_end = 0, UISig_lwl, UISig_vn };

// One row of a map: matched on sMsgType, and also on sCtrlName when that is not empty; nSig says
// how pfn is called.
struct UI_MSGMAP_ENTRY
{
    CUIString sMsgType;
    // Empty means any sender; otherwise it is compared exactly with the sender's GetName, without
    // lowering.
    CUIString sCtrlName;
    UINT nSig;
    UI_PMSG pfn;
};

struct UI_MSGMAP
{
    // Returns the base class's map, or NULL at the root, so LoopDispatch can walk up the chain.
    const UI_MSGMAP*(__stdcall* pfnGetBaseMap)();
    // The array ends at the entry whose nSig is UISig_end, which UI_END_MESSAGE_MAP supplies.
    const UI_MSGMAP_ENTRY* lpEntries;
};

// CallEntry writes pfn and then reads the member that the entry's nSig names.
union UIMessageMapFunctions
{
    UI_PMSG pfn;
    LRESULT (CNotifyPump::*pfn_Notify_lwl)(WPARAM, LPARAM);
    void (CNotifyPump::*pfn_Notify_vn)(TNotifyUI&);
};

// Placed in a class body. GetMessageMap is virtual, so dispatch starts at the most-derived class's
// map. messageMap is protected so a derived class's _GetBaseMessageMap can take the base's
// address.
#define UI_DECLARE_MESSAGE_MAP()                                                                                       \
private:                                                                                                               \
    static const ZelUI::UI_MSGMAP_ENTRY _messageEntries[];                                                             \
                                                                                                                       \
protected:                                                                                                             \
    static const ZelUI::UI_MSGMAP messageMap;                                                                          \
    static const ZelUI::UI_MSGMAP* __stdcall _GetBaseMessageMap();                                                     \
    virtual const ZelUI::UI_MSGMAP* GetMessageMap() const;

// For the root of a chain: its base-map function returns NULL, ending the walk. It opens the entry
// array that UI_END_MESSAGE_MAP closes.
#define UI_BASE_BEGIN_MESSAGE_MAP(theClass)                                                                            \
    const ZelUI::UI_MSGMAP* __stdcall theClass::_GetBaseMessageMap() { return NULL; }                                  \
    const ZelUI::UI_MSGMAP* theClass::GetMessageMap() const { return &theClass::messageMap; }                          \
    const ZelUI::UI_MSGMAP theClass::messageMap = {&theClass::_GetBaseMessageMap, &theClass::_messageEntries[0]};      \
    const ZelUI::UI_MSGMAP_ENTRY theClass::_messageEntries[] = {

// Chains to baseClass's map, so baseClass must itself declare and define one.
#define UI_BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                      \
    const ZelUI::UI_MSGMAP* __stdcall theClass::_GetBaseMessageMap() { return &baseClass::messageMap; }                \
    const ZelUI::UI_MSGMAP* theClass::GetMessageMap() const { return &theClass::messageMap; }                          \
    const ZelUI::UI_MSGMAP theClass::messageMap = {&theClass::_GetBaseMessageMap, &theClass::_messageEntries[0]};      \
    const ZelUI::UI_MSGMAP_ENTRY theClass::_messageEntries[] = {

// Adds the terminating entry, then closes the entry array and its definition.
#define UI_END_MESSAGE_MAP()                                                                                           \
    {                                                                                                                  \
        _T(""), _T(""), ZelUI::UISig_end, (ZelUI::UI_PMSG)0                                                            \
    }                                                                                                                  \
    }                                                                                                                  \
    ;

// Any control of that type: handler(TNotifyUI&).
#define UI_ON_MSGTYPE(msgtype, memberFxn) {msgtype, _T(""), ZelUI::UISig_vn, (ZelUI::UI_PMSG)&memberFxn},
// The named control only: handler(TNotifyUI&).
#define UI_ON_MSGTYPE_CTRNAME(msgtype, ctrname, memberFxn)                                                             \
    {msgtype, ctrname, ZelUI::UISig_vn, (ZelUI::UI_PMSG)&memberFxn},
// Click notifications from the named control only, with a handler taking TNotifyUI&.
#define UI_ON_CLICK_CTRNAME(ctrname, memberFxn) {_T("click"), ctrname, ZelUI::UISig_vn, (ZelUI::UI_PMSG)&memberFxn},
#define UI_ON_SELECTCHANGED_CTRNAME(ctrname, memberFxn)                                                                \
    {_T("selectchanged"), ctrname, ZelUI::UISig_vn, (ZelUI::UI_PMSG)&memberFxn},
// Any control of that type: handler(WPARAM, LPARAM).
#define UI_ON_MSGTYPE_LWL(msgtype, memberFxn)                                                                          \
    {msgtype, _T(""), ZelUI::UISig_lwl, (ZelUI::UI_PMSG)(LRESULT(ZelUI::CNotifyPump::*)(WPARAM, LPARAM)) & memberFxn},

// Handler classes derive from it, declare UI_DECLARE_MESSAGE_MAP, and call NotifyPump for each
// notification they receive.
class CNotifyPump
{
public:
    virtual ~CNotifyPump() = default;
    bool AddVirtualWnd(CUIString strName, CNotifyPump* pObject);
    bool RemoveVirtualWnd(CUIString strName);
    void NotifyPump(TNotifyUI& msg);
    bool LoopDispatch(TNotifyUI& msg);

    // CNotifyPump's own map holds no handlers and ends every chain.
    UI_DECLARE_MESSAGE_MAP()

private:
    // Keys are lower-cased by AddVirtualWnd, RemoveVirtualWnd and NotifyPump, so lookups ignore
    // case.
    CStdStringPtrMap m_VirtualWndMap;
};

} // namespace ZelUI
