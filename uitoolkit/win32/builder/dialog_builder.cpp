/*
 * Builds control trees from skin markup. Create loads the document, and CreateFromRoot registers
 * its images, fonts and default attribute lists, applying Window attributes only for a top-level
 * window build. ParseLevel then walks the elements recursively: each control is created, its
 * children are built, it joins its parent's container, and only then are its attributes applied.
 * Include elements build each copy with a nested CDialogBuilder, and thread-local counters bound
 * document nesting, element depth and documents per build. t_currentBuilder links each nested
 * builder to its enclosing one, so every builder up the chain records the build errors.
 */
#include "dialog_builder.h"

#include "attribute_values.h"
#include "container_ui.h"
#include "paint_manager.h"
#include "tree_node_ui.h"
#include "tree_view_ui.h"

#include <vector>

namespace ZelUI {

namespace {

// Include sources are read into a buffer of 499 characters plus a terminator.
const size_t kMaxIncludeSource = 499;

bool HasName(CMarkupNode& node, LPCTSTR name) { return _tcscmp(node.GetName(), name) == 0; }

// The build in progress on this thread: documents and elements nested now, and the innermost builder.
thread_local int t_documentDepth = 0;
// Counts ParseLevel levels across documents, so elements inside Included files add to the depth of
// the including file.
thread_local int t_elementDepth = 0;
thread_local int t_documentsBuilt = 0; // within the outermost build now running
// The builder running Create on this thread. It is saved and restored around each build, so nested
// builders can find their enclosing one.
thread_local CDialogBuilder* t_currentBuilder = NULL;

// Counts one level for as long as it lives.
class NestingLevel
{
public:
    // The destructor undoes the increment on every return path, including the early returns.
    explicit NestingLevel(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingLevel() { --m_depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& m_depth;
};

} // namespace

CDialogBuilder::CDialogBuilder() : m_pCallback(NULL), m_pOuter(NULL), m_nEnclosingDocuments(0) {}

void CDialogBuilder::ReportBuildError(const CUIString& message)
{
    ::OutputDebugStringW((CUIString(_T("ZelUI skin: ")) + message + _T("\n")).GetData());
    // Each message is appended, newline-separated, to this builder and every outer builder. The
    // outermost builder therefore collects the errors of all nested builds.
    for (CDialogBuilder* builder = this; builder != NULL; builder = builder->m_pOuter) {
        if (!builder->m_sBuildErrors.IsEmpty()) builder->m_sBuildErrors += _T("\n");
        builder->m_sBuildErrors += message;
    }
}

CMarkup* CDialogBuilder::GetMarkup() { return &m_xml; }

void CDialogBuilder::GetLastErrorMessage(LPTSTR pstrMessage, SIZE_T cchMax) const
{
    m_xml.GetLastErrorMessage(pstrMessage, cchMax);
}

void CDialogBuilder::GetLastErrorLocation(LPTSTR pstrSource, SIZE_T cchMax) const
{
    m_xml.GetLastErrorLocation(pstrSource, cchMax);
}

bool CDialogBuilder::LoadSource(STRINGorID xml, LPCTSTR type)
{
    // An id loads a resource of the given type from the resource DLL and reads it as UTF-8. Text
    // starting with '<' is the markup itself, and any other text is a file name.
    if (xml.IsId()) {
        HINSTANCE module = CPaintManagerUI::GetResourceDll();
        HRSRC resource = ::FindResource(module, xml.m_lpstr, type);
        if (resource == NULL) return false;
        HGLOBAL loaded = ::LoadResource(module, resource);
        const DWORD size = ::SizeofResource(module, resource);
        if (loaded == NULL || size == 0) return false;
        // m_sType is recorded only for resource loads. BuildInclude uses it to read Include
        // sources as resource ids of the same type.
        m_sType = type;
        return m_xml.LoadFromMem(static_cast<const unsigned char*>(::LockResource(loaded)), size,
                                 XMLFILE_ENCODING_UTF8);
    }
    if (xml.m_lpstr == NULL) return false;
    if (*xml.m_lpstr == _T('<')) return m_xml.Load(xml.m_lpstr);
    return m_xml.LoadFromFile(xml.m_lpstr, XMLFILE_ENCODING_UTF8, false);
}

CControlUI* CDialogBuilder::Create(STRINGorID xml, LPCTSTR type, IDialogBuilderCallback* pCallback,
                                   CPaintManagerUI* pManager, CControlUI* pParent)
{
    if (!LoadSource(xml, type)) return NULL;
    return Create(pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent)
{
    m_pCallback = pCallback;
    CMarkupNode root = m_xml.GetRoot();
    if (!root.IsValid()) return NULL;
    // A builder reentered for its own nested call keeps its existing outer link instead of linking
    // to itself.
    if (t_currentBuilder != this) m_pOuter = t_currentBuilder;
    // The nesting limit counts documents now being built on this thread plus
    // m_nEnclosingDocuments.
    if (t_documentDepth + m_nEnclosingDocuments >= kMaxNestedSkinDocuments) {
        ReportBuildError(_T("more than 16 skin documents built inside one another (a skin that includes itself?); ")
                         _T("the innermost is left out"));
        return NULL;
    }
    // A new build starts the budget; parts built later for a document (child layouts) share its budget.
    if (t_documentDepth == 0 && m_nEnclosingDocuments == 0) t_documentsBuilt = 0;
    // Every document built in one outermost build counts, including each Include copy, so wide
    // repeated Includes hit this limit even when shallow.
    if (++t_documentsBuilt > kMaxSkinDocumentsPerBuild) {
        ReportBuildError(_T("more than 4096 skin documents in one build (Includes within Includes?); the rest is ")
                         _T("left out"));
        return NULL;
    }
    // The depth is held for the rest of Create, and t_currentBuilder points at this builder only
    // while CreateFromRoot runs.
    NestingLevel document(t_documentDepth);
    CDialogBuilder* const enclosing = t_currentBuilder;
    t_currentBuilder = this;
    CControlUI* built = CreateFromRoot(root, pManager, pParent);
    t_currentBuilder = enclosing;
    return built;
}

CControlUI* CDialogBuilder::CreateFromRoot(CMarkupNode& root, CPaintManagerUI* pManager, CControlUI* pParent)
{
    if (pManager != NULL) {
        // Resources are registered for every build with a manager, including Included files, so
        // those files can add their own images, fonts and defaults.
        RegisterResources(root, pManager);
        // A file built into a part of a window (an Include, a child layout) does not resize the window.
        if (HasName(root, _T("Window")) && pManager->GetPaintWindow() != NULL && pParent == NULL)
            ApplyWindowAttributes(root, pManager);
    }
    return ParseLevel(&root, pParent, pManager);
}

// Only the root's direct children are scanned. An Image, Font or Default element nested deeper is
// ignored.
void CDialogBuilder::RegisterResources(CMarkupNode& root, CPaintManagerUI* pManager)
{
    for (CMarkupNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
        if (HasName(node, _T("Image"))) {
            LPCTSTR name = node.GetAttributeValue(_T("name"));
            LPCTSTR restype = node.GetAttributeValue(_T("restype"));
            const DWORD mask = ParseColor(node.GetAttributeValue(_T("mask")));
            // An empty restype is passed as NULL.
            if (*name) pManager->AddImage(name, *restype ? restype : NULL, mask);
        } else if (HasName(node, _T("Font"))) {
            LPCTSTR face = node.GetAttributeValue(_T("name"));
            // A Font without a size attribute gets 12.
            const int size = ParseNumber(node.GetAttributeValue(_T("size")), 12);
            const bool bold = ParseBool(node.GetAttributeValue(_T("bold")));
            const bool underline = ParseBool(node.GetAttributeValue(_T("underline")));
            const bool italic = ParseBool(node.GetAttributeValue(_T("italic")));
            if (*face == 0) continue; // a Font without a face adds nothing and shifts no numbers
            pManager->AddFont(face, size, bold, underline, italic);
            if (ParseBool(node.GetAttributeValue(_T("default"))))
                pManager->SetDefaultFont(face, size, bold, underline, italic);
        } else if (HasName(node, _T("Default"))) {
            LPCTSTR name = node.GetAttributeValue(_T("name"));
            if (*name) pManager->AddDefaultAttributeList(name, node.GetAttributeValue(_T("value")));
        }
    }
}

void CDialogBuilder::ApplyWindowAttributes(CMarkupNode& root, CPaintManagerUI* pManager)
{
    for (int i = 0; i < root.GetAttributeCount(); ++i) {
        const CUIString name = root.GetAttributeName(i);
        LPCTSTR value = root.GetAttributeValue(i);
        long n[4];
        // Every attribute value is parsed as up to four numbers before its name is checked, e.g.
        // size="800,600" gives SetInitSize(800, 600).
        ParseNumberList(value, n, 4);
        if (name == _T("size"))
            pManager->SetInitSize(n[0], n[1]);
        else if (name == _T("sizebox")) {
            RECT rc = {n[0], n[1], n[2], n[3]};
            pManager->SetSizeBox(rc);
        } else if (name == _T("caption")) {
            RECT rc = {n[0], n[1], n[2], n[3]};
            pManager->SetCaptionRect(rc);
        } else if (name == _T("roundcorner"))
            pManager->SetRoundCorner(n[0], n[1]);
        else if (name == _T("mininfo"))
            pManager->SetMinInfo(n[0], n[1]);
        else if (name == _T("maxinfo"))
            pManager->SetMaxInfo(n[0], n[1]);
        else if (name == _T("showdirty"))
            pManager->SetShowUpdateRect(ParseBool(value));
        else if (name == _T("alpha"))
            pManager->SetTransparent(ParseNumber(value));
        else if (name == _T("bktrans"))
            pManager->SetBackgroundTransparent(ParseBool(value));
        else if (name == _T("disabledfontcolor"))
            pManager->SetDefaultDisabledColor(ParseColor(value));
        else if (name == _T("defaultfontcolor"))
            pManager->SetDefaultFontColor(ParseColor(value));
        else if (name == _T("linkfontcolor"))
            pManager->SetDefaultLinkFontColor(ParseColor(value));
        else if (name == _T("linkhoverfontcolor"))
            pManager->SetDefaultLinkHoverFontColor(ParseColor(value));
        else if (name == _T("selectedcolor"))
            pManager->SetDefaultSelectedBkColor(ParseColor(value));
    }
}

// Built-in elements come first, then plugins in registration order, then the callback. The first
// non-NULL result wins, so no plugin can take a built-in name.
CControlUI* CDialogBuilder::CreateNamedControl(LPCTSTR pstrClass)
{
    if (CControlUI* control = CreateBuiltinControl(pstrClass)) return control;
    CStdPtrArray* plugins = CPaintManagerUI::GetPlugins();
    for (int i = 0; i < plugins->GetSize(); ++i)
        if (CControlUI* control = reinterpret_cast<LPCREATECONTROL>(plugins->GetAt(i))(pstrClass)) return control;
    return m_pCallback != NULL ? m_pCallback->CreateControl(pstrClass) : NULL;
}

void CDialogBuilder::ApplyAttributes(CControlUI* pControl, CMarkupNode& node, CPaintManagerUI* pManager)
{
    // The control sees the manager while its attributes are read (for fonts, images and groups), without
    // being initialised; AttachDialog attaches the whole tree later.
    CControlUI* parent = pControl->GetParent();
    if (pManager != NULL) {
        pControl->SetManager(pManager, parent, false);
        // The defaults for this element name are applied before the node's own attributes, so the
        // node's values override them.
        if (LPCTSTR defaults = pManager->GetDefaultAttributeList(node.GetName()))
            pControl->ApplyAttributeList(defaults);
    }
    for (int i = 0; i < node.GetAttributeCount(); ++i)
        pControl->SetAttribute(node.GetAttributeName(i), node.GetAttributeValue(i));
    if (pManager == NULL) return;
    // The manager is detached again, so attachment and initialisation happen through InitControls
    // or AttachDialog.
    pControl->SetManager(NULL, parent, false);
    // Built into a tree that is already attached: attach it now, so its name is entered under its final name.
    if (parent != NULL && parent->GetManager() != NULL) parent->GetManager()->InitControls(pControl, parent);
}

CControlUI* CDialogBuilder::BuildInclude(CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager)
{
    if (!node.HasAttribute(_T("source"))) return NULL;
    // count defaults to 1. A count of 0 builds nothing and returns NULL.
    const int count = ParseNumber(node.GetAttributeValue(_T("count")), 1);
    if (count < 0 || count > kMaxIncludeCount) {
        ReportBuildError(CUIString(_T("Include count \"")) + node.GetAttributeValue(_T("count")) +
                         _T("\" is outside 0..256; the Include is left out"));
        return NULL;
    }
    wchar_t source[kMaxIncludeSource + 1] = {};
    node.GetAttributeValue(_T("source"), source, kMaxIncludeSource + 1);
    CControlUI* first = NULL;
    // Each copy gets its own builder and is added to pParent by that nested build. Only the first
    // copy built is returned.
    for (int i = 0; i < count; ++i) {
        CDialogBuilder builder;
        CControlUI* built = NULL;
        // When this document came from a resource, source is read by _ttoi as a decimal resource
        // id, so text that is not a number gives 0.
        if (!m_sType.IsEmpty())
            built =
                builder.Create(STRINGorID(static_cast<UINT>(_ttoi(source))), m_sType, m_pCallback, pManager, pParent);
        else
            built = builder.Create(STRINGorID(source), NULL, m_pCallback, pManager, pParent);
        if (first == NULL) first = built;
    }
    return first;
}

// Builds the children of pRoot under pParent and returns the first control built, or NULL if none
// was.
CControlUI* CDialogBuilder::ParseLevel(CMarkupNode* pRoot, CControlUI* pParent, CPaintManagerUI* pManager)
{
    // The parent's container, or the row of a tree node parent.
    IContainerUI* container = NULL;
    CTreeNodeUI* parentNode = NULL;
    if (pParent != NULL) {
        parentNode = static_cast<CTreeNodeUI*>(pParent->GetInterface(_T("TreeNode")));
        // Children of a tree node go into the node's horizontal row container, not into the node
        // itself.
        container = parentNode != NULL ? static_cast<IContainerUI*>(parentNode->GetTreeNodeHoriznotal())
                                       : static_cast<IContainerUI*>(pParent->GetInterface(_T("IContainer")));
    }
    if (t_elementDepth >= kMaxElementDepth) {
        ReportBuildError(_T("elements nested more than 256 deep; the deeper ones are left out"));
        return NULL;
    }
    NestingLevel level(t_elementDepth);
    CControlUI* first = NULL;
    for (CMarkupNode node = pRoot->GetChild(); node.IsValid(); node = node.GetSibling()) {
        LPCTSTR name = node.GetName();
        // These elements are handled by RegisterResources and skipped at every level here.
        if (_tcscmp(name, _T("Image")) == 0 || _tcscmp(name, _T("Font")) == 0 || _tcscmp(name, _T("Default")) == 0)
            continue;

        if (_tcscmp(name, _T("Include")) == 0) {
            CControlUI* built = BuildInclude(node, pParent, pManager);
            if (first == NULL) first = built;
            continue;
        }

        // Under a tree node, the new node joins its parent before attributes and children. Under a
        // tree view, attributes and children come first and Add comes last.
        if (_tcscmp(name, _T("TreeNode")) == 0) {
            CTreeNodeUI* treeNode = new CTreeNodeUI;
            CTreeViewUI* treeView = pParent ? static_cast<CTreeViewUI*>(pParent->GetInterface(_T("TreeView"))) : NULL;
            if (parentNode != NULL) {
                if (!parentNode->AddChildNode(treeNode)) {
                    delete treeNode;
                    continue;
                }
                ApplyAttributes(treeNode, node, pManager);
                if (node.HasChildren()) ParseLevel(&node, treeNode, pManager);
            } else if (treeView != NULL) {
                ApplyAttributes(treeNode, node, pManager);
                if (node.HasChildren()) ParseLevel(&node, treeNode, pManager);
                if (!treeView->Add(treeNode)) {
                    delete treeNode;
                    continue;
                }
            } else {
                delete treeNode;
                // A TreeNode outside a tree stops this level. Siblings already added stay in the
                // parent, and the rest are not built.
                return NULL;
            }
            if (first == NULL) first = treeNode;
            continue;
        }

        CControlUI* control = CreateNamedControl(name);
        if (control == NULL) continue; // unknown element: it and everything inside it are left out

        // Children are built before this control joins its parent and before its own attributes
        // are applied.
        if (node.HasChildren()) ParseLevel(&node, control, pManager);

        if (pParent != NULL) {
            // The parent is no container, so the control is deleted and the remaining siblings are
            // not built.
            if (container == NULL) {
                delete control;
                return NULL;
            }
            if (!container->Add(control)) {
                delete control;
                continue;
            }
        }
        // Attributes come last, once the control has a parent, so ApplyAttributes can attach it to
        // an already attached tree.
        ApplyAttributes(control, node, pManager);
        if (first == NULL) first = control;
    }
    return first;
}

} // namespace ZelUI
