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

// A skin that includes itself (through Include or ChildLayout, directly or in a ring) or nests absurdly
// deep would build until the stack runs out; the builder stops at these limits, reports a builder error
// and builds the rest of the window.
const int kMaxNestedSkinDocuments = 16;     // documents being built inside one another on one thread
const int kMaxElementDepth = 256;           // elements nested inside one another, across those documents
const int kMaxIncludeCount = 256;           // copies one Include may build
const int kMaxSkinDocumentsPerBuild = 4096; // documents one build may build inside it, against Include blow-ups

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
    // The builder's own errors (limits reached, bad Include counts) of this build and of the documents it
    // built inside it, one per line; empty when there were none.
    const CUIString& GetBuildErrors() const { return m_sBuildErrors; }
    // For a part of a window built later than the document holding it (a child layout): how many skin
    // documents enclose it, counted against the nesting limit.
    void SetEnclosingDocuments(int count) { m_nEnclosingDocuments = count; }

    // The control class of an element name of the skin language, or null for names it does not know.
    static CControlUI* CreateBuiltinControl(LPCTSTR pstrClass);

private:
    bool LoadSource(STRINGorID xml, LPCTSTR type);
    CControlUI* CreateFromRoot(CMarkupNode& root, CPaintManagerUI* pManager, CControlUI* pParent);
    void RegisterResources(CMarkupNode& root, CPaintManagerUI* pManager);
    void ApplyWindowAttributes(CMarkupNode& root, CPaintManagerUI* pManager);
    CControlUI* ParseLevel(CMarkupNode* pRoot, CControlUI* pParent = NULL, CPaintManagerUI* pManager = NULL);
    CControlUI* BuildInclude(CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager);
    CControlUI* CreateNamedControl(LPCTSTR pstrClass);
    void ApplyAttributes(CControlUI* pControl, CMarkupNode& node, CPaintManagerUI* pManager);

    CMarkup m_xml;
    IDialogBuilderCallback* m_pCallback;
    void ReportBuildError(const CUIString& message);

    CUIString m_sType; // resource type of a skin loaded from a resource, used again for Include
    CUIString m_sBuildErrors;
    CDialogBuilder* m_pOuter; // the builder whose build this one is part of, which collects its errors
    int m_nEnclosingDocuments;
};

} // namespace ZelUI
