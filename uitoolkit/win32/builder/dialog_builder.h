// CDialogBuilder: turns a skin document into a tree of controls. It loads the skin (a resource, XML text
// or a file under the resource path or zip), registers the root's Image, Font and Default elements with
// the paint manager, applies the Window element's attributes, and builds every other element into a
// control through the element table, plug-ins and the caller's IDialogBuilderCallback.
#pragma once

#include "control_ui.h"
#include "markup.h"

namespace ZelUI {

class CPaintManagerUI;

class IDialogBuilderCallback
{
public:
    virtual ~IDialogBuilderCallback() = default;
    virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;
};

class CDialogBuilder
{
public:
    CDialogBuilder();
    CControlUI* Create(STRINGorID xml, LPCTSTR type = NULL, IDialogBuilderCallback* pCallback = NULL,
                       CPaintManagerUI* pManager = NULL, CControlUI* pParent = NULL);
    CControlUI* Create(IDialogBuilderCallback* pCallback = NULL, CPaintManagerUI* pManager = NULL,
                       CControlUI* pParent = NULL);
    CMarkup* GetMarkup();
    void GetLastErrorMessage(LPTSTR pstrMessage, SIZE_T cchMax) const;
    void GetLastErrorLocation(LPTSTR pstrSource, SIZE_T cchMax) const;

    // The control class of an element name of the skin language, or null for names it does not know.
    static CControlUI* CreateBuiltinControl(LPCTSTR pstrClass);

private:
    bool LoadSource(STRINGorID xml, LPCTSTR type);
    void RegisterResources(CMarkupNode& root, CPaintManagerUI* pManager);
    void ApplyWindowAttributes(CMarkupNode& root, CPaintManagerUI* pManager);
    CControlUI* ParseLevel(CMarkupNode* pRoot, CControlUI* pParent = NULL, CPaintManagerUI* pManager = NULL);
    CControlUI* BuildInclude(CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager);
    CControlUI* CreateNamedControl(LPCTSTR pstrClass);
    void ApplyAttributes(CControlUI* pControl, CMarkupNode& node, CPaintManagerUI* pManager);

    CMarkup m_xml;
    IDialogBuilderCallback* m_pCallback;
    CUIString m_sType; // resource type of a skin loaded from a resource, used again for Include
};

} // namespace ZelUI
