// Skins built into real windows under Wine: from loose files, from a zip file and from a "ZIPRES" memory
// zip, with the skin's fonts, default attribute lists, Include and unknown elements checked on the tree.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int kZipResourceId = 131;

class SkinBuild : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false); // each test names its own source
    }
};

struct Source
{
    const char* what;
    const wchar_t* folder;
    UILIB_RESOURCETYPE type;
    const wchar_t* zip;
    LPCTSTR resourceId;
};

// The window built from the test skin, whatever its source: the same tree, fonts and defaults.
void ExpectTestSkin(SkinTestWindow& window, const char* what)
{
    CPaintManagerUI& manager = window.GetPaintManager();
    ASSERT_NE(window.Find(L"okbtn"), nullptr) << what;

    // Font numbering: the Font without a name adds nothing and shifts nothing.
    EXPECT_EQ(manager.GetCustomFontCount(), 2u);
    EXPECT_STREQ(manager.GetFontInfo(0)->sFontName, L"微软雅黑");
    EXPECT_STREQ(manager.GetFontInfo(1)->sFontName, L"宋体");
    EXPECT_TRUE(manager.GetFontInfo(1)->bBold);
    EXPECT_EQ(static_cast<CLabelUI*>(window.Find(L"hint"))->GetFont(), 1);

    // The Default list for Button applies first; the element's own attributes override it.
    EXPECT_EQ(window.Find(L"okbtn")->GetFixedHeight(), 30);
    EXPECT_EQ(window.Find(L"other")->GetFixedHeight(), 34);
    EXPECT_EQ(window.Find(L"okbtn")->GetBkColor(), 0xFF3C8CE7u);

    // Include with count 3 builds the included button three times into the same parent.
    CContainerUI* includes = static_cast<CContainerUI*>(window.Find(L"includes"));
    ASSERT_NE(includes, nullptr);
    ASSERT_EQ(includes->GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(includes->GetItemAt(i)->GetClass(), L"ButtonUI");

    // "button" is not "Button": it and its children are left out.
    EXPECT_EQ(window.Find(L"lower"), nullptr);
    EXPECT_EQ(window.Find(L"inner"), nullptr);

    // The Window attributes reached the manager, and the layout placed the tree.
    EXPECT_EQ(manager.GetCaptionRect().bottom, 40);
    EXPECT_EQ(manager.GetMinInfo().cx, 200);
    RECT rc;
    ::GetWindowRect(window.GetHWND(), &rc);
    EXPECT_EQ(rc.right - rc.left, 420);
    EXPECT_EQ(rc.bottom - rc.top, 300);
    EXPECT_EQ(window.Find(L"okbtn")->GetWidth(), 120);
    EXPECT_EQ(window.Find(L"okbtn")->GetPos().left, 20);
    EXPECT_EQ(window.Count(L"windowinit"), 1);
}

TEST_F(SkinBuild, FromLooseFileZipFileAndZipResource)
{
    const Source sources[] = {
        {"loose files", L"zelui-test-skin\\", UILIB_FILE, L"", L""},
        {"zip file", L"zelui-test-zip\\", UILIB_ZIP, L"skin.zip", L""},
        {"ZIPRES memory zip", L"nothing-here\\", UILIB_ZIPRESOURCE, L"", MAKEINTRESOURCE(kZipResourceId)},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        SkinTestWindow window(source.folder, L"main.xml", source.type, source.zip, source.resourceId);
        ASSERT_TRUE(window.CreateAndShow());
        ExpectTestSkin(window, source.what);
        const std::string shot = std::string("zelui_skin_") + (source.type == UILIB_FILE  ? "file"
                                                               : source.type == UILIB_ZIP ? "zip"
                                                                                          : "zipres");
        EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), std::wstring(shot.begin(), shot.end())).empty());
        ::DestroyWindow(window.GetHWND());
        EXPECT_TRUE(window.gone);
    }
}

TEST_F(SkinBuild, MissingZipResourceLeavesAnEmptyWindow)
{
    SkinTestWindow window(L"", L"main.xml", UILIB_ZIPRESOURCE, L"", MAKEINTRESOURCE(999));
    ASSERT_TRUE(window.CreateAndShow());
    EXPECT_TRUE(::IsWindow(window.GetHWND()));
    EXPECT_EQ(window.GetPaintManager().GetRoot(), nullptr);
    EXPECT_TRUE(window.notifications.empty());
    ::DestroyWindow(window.GetHWND());
}

TEST_F(SkinBuild, WindowInitArrivesOnceAcrossRelayouts)
{
    SkinTestWindow window(L"zelui-test-skin\\", L"main.xml");
    ASSERT_TRUE(window.CreateAndShow());
    ::SetWindowPos(window.GetHWND(), NULL, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);
    window.Find(L"okbtn")->SetText(L"变了");
    window.Find(L"other")->SetVisible(false);
    PumpMessagesFor(200);
    EXPECT_EQ(window.Count(L"windowinit"), 1);
    EXPECT_EQ(window.Find(L"okbtn")->GetWidth(), 120);
    ::DestroyWindow(window.GetHWND());
}

TEST_F(SkinBuild, BuilderOnTextReportsErrorsAndBuildsIntoAParent)
{
    CDialogBuilder broken;
    EXPECT_EQ(broken.Create(STRINGorID(L"<Window><Button name='x'/></Window>")), nullptr);
    wchar_t message[100];
    broken.GetLastErrorMessage(message, 100);
    EXPECT_STREQ(message, L"Expected attribute value");

    CDialogBuilder missing;
    EXPECT_EQ(missing.Create(STRINGorID(L"no-such-skin.xml")), nullptr);

    CVerticalLayoutUI parent;
    CDialogBuilder builder;
    CControlUI* first = builder.Create(STRINGorID(L"<Window><Label name=\"a\"/><Unknown><Label/></Unknown>"
                                                  L"<Button name=\"b\"/></Window>"),
                                       NULL, NULL, NULL, &parent);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), L"a");
    EXPECT_EQ(parent.GetCount(), 2);
}

TEST_F(SkinBuild, TreeNodesGoIntoTreeViewsAndTheirParentNodes)
{
    CVerticalLayoutUI parent;
    CDialogBuilder builder;
    CControlUI* tree =
        builder.Create(STRINGorID(L"<Window><TreeView name=\"tree\">"
                                  L"<TreeNode name=\"n1\" text=\"一\"><TreeNode name=\"n11\"/>"
                                  L"<TreeNode name=\"n12\"><Button name=\"rowbtn\"/></TreeNode></TreeNode>"
                                  L"<TreeNode name=\"n2\"/></TreeView></Window>"),
                       NULL, NULL, NULL, &parent);
    ASSERT_NE(tree, nullptr);
    CTreeViewUI* view = static_cast<CTreeViewUI*>(tree->GetInterface(L"TreeView"));
    ASSERT_NE(view, nullptr);
    // Every node is listed after its parent and the parent's earlier children.
    std::vector<std::wstring> order;
    for (int i = 0; i < view->GetCount(); ++i) order.push_back(view->GetItemAt(i)->GetName().GetData());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"n1", L"n11", L"n12", L"n2"}));
    CTreeNodeUI* n12 = static_cast<CTreeNodeUI*>(view->GetItemAt(2)->GetInterface(L"TreeNode"));
    EXPECT_STREQ(n12->GetParentNode()->GetName(), L"n1");
    // A node's own controls go into its row, after the indentation, folder button, check box and text.
    CHorizontalLayoutUI* row = n12->GetTreeNodeHoriznotal();
    EXPECT_EQ(row->GetItemIndex(n12->GetItemButton()), 3);
    EXPECT_EQ(row->GetCount(), 5);
    EXPECT_STREQ(row->GetItemAt(4)->GetClass(), L"ButtonUI");

    CVerticalLayoutUI other;
    CDialogBuilder stray;
    EXPECT_EQ(stray.Create(STRINGorID(L"<Window><TreeNode name=\"lost\"/><Label/></Window>"), NULL, NULL, NULL, &other),
              nullptr)
        << "a node outside any tree ends the level";
    EXPECT_EQ(other.GetCount(), 0);
}

} // namespace
