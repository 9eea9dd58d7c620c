// Skins that used to bring the program down: documents that include themselves (through Include, through
// ChildLayout, in a ring), absurd Include counts and nesting, images named by a numeric resource
// identifier, and an option freed while its group still listed it. Each gives a builder error or plain
// behaviour, and the window still opens.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kFolder[] = L"zelui-limits-skin\\";

std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

void WriteSkin(const std::wstring& name, const std::string& utf8)
{
    const std::wstring dir = ExeFolder() + kFolder;
    ::CreateDirectoryW(dir.c_str(), NULL);
    FILE* out = _wfopen((dir + name).c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    fwrite(utf8.data(), 1, utf8.size(), out);
    fclose(out);
}

class SkinLimits : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
        WriteSkin(L"host.xml", "<Window size=\"320,240\"><VerticalLayout name=\"body\" bkcolor=\"#FFFFFFFF\">"
                               "<Label name=\"hostlabel\" text=\"宿主\" height=\"20\"/></VerticalLayout></Window>");
        // Three ways to include oneself: Include, ChildLayout, and a ring of two files using both.
        WriteSkin(L"self_include.xml", "<Window><VerticalLayout><Label name=\"copy\" height=\"2\"/>"
                                       "<Include source=\"self_include.xml\"/></VerticalLayout></Window>");
        WriteSkin(L"self_child.xml", "<Window><VerticalLayout><Label name=\"copy\" height=\"2\"/>"
                                     "<ChildLayout xmlfile=\"self_child.xml\"/></VerticalLayout></Window>");
        WriteSkin(L"ring_a.xml", "<Window><VerticalLayout><Label name=\"copy\" height=\"2\"/>"
                                 "<Include source=\"ring_b.xml\"/></VerticalLayout></Window>");
        WriteSkin(L"ring_b.xml", "<Window><VerticalLayout><Label name=\"copy\" height=\"2\"/>"
                                 "<ChildLayout xmlfile=\"ring_a.xml\"/></VerticalLayout></Window>");
        // Includes itself twice: without a bound on all documents of one build this is 2^16 documents.
        WriteSkin(L"self_twice.xml", "<Window><VerticalLayout><Label name=\"copy\" height=\"2\"/>"
                                     "<Include source=\"self_twice.xml\"/><Include source=\"self_twice.xml\"/>"
                                     "</VerticalLayout></Window>");
        WriteSkin(L"one_label.xml", "<Window><Label name=\"copy\" height=\"2\"/></Window>");
    }
};

// A find callback has the system's calling convention (stdcall on 32-bit Windows), which a lambda lacks.
CControlUI* CALLBACK CountIfNamed(CControlUI* control, LPVOID data)
{
    auto* wanted = static_cast<std::pair<LPCTSTR, int*>*>(data);
    if (control->GetName() == wanted->first) ++*wanted->second;
    return nullptr;
}

int CountNamed(CControlUI* root, LPCTSTR name)
{
    int count = 0;
    std::pair<LPCTSTR, int*> state(name, &count);
    root->FindControl(CountIfNamed, &state, 0);
    return count;
}

TEST_F(SkinLimits, SelfIncludingSkinsStopAtTheNestingLimitWithABuilderErrorAndTheWindowOpens)
{
    const struct
    {
        const wchar_t* file;
        int fewest, most; // documents built before the limits stop it (the first one included)
    } cases[] = {
        {L"self_include.xml", kMaxNestedSkinDocuments, kMaxNestedSkinDocuments},
        {L"self_child.xml", kMaxNestedSkinDocuments, kMaxNestedSkinDocuments},
        // A ring of an Include and a child layout: each child layout counts the child layouts above it,
        // and the Include inside it counts within its build, so up to twice the limit nest.
        {L"ring_a.xml", kMaxNestedSkinDocuments, 2 * kMaxNestedSkinDocuments},
        {L"self_twice.xml", kMaxNestedSkinDocuments, kMaxSkinDocumentsPerBuild},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.file, c.file + wcslen(c.file)));
        SkinTestWindow window(kFolder, L"host.xml");
        ASSERT_TRUE(window.CreateAndShow());
        CContainerUI* body = static_cast<CContainerUI*>(window.Find(L"body"));
        ASSERT_NE(body, nullptr);
        CDialogBuilder builder;
        ASSERT_NE(builder.Create(STRINGorID(c.file), NULL, NULL, &window.GetPaintManager(), body), nullptr);
        EXPECT_NE(builder.GetBuildErrors().Find(L"inside one another"), -1)
            << "errors: " << builder.GetBuildErrors().GetData();
        const int copies = CountNamed(body, L"copy");
        EXPECT_GE(copies, c.fewest);
        EXPECT_LE(copies, c.most);
        // The window keeps working around what was built.
        PumpMessagesFor(100);
        EXPECT_TRUE(::IsWindow(window.GetHWND()));
        EXPECT_NE(window.Find(L"hostlabel"), nullptr);
        ::DestroyWindow(window.GetHWND());
    }
}

TEST_F(SkinLimits, SelfIncludingWindowSkinOpens)
{
    SkinTestWindow window(kFolder, L"self_child.xml");
    ASSERT_TRUE(window.CreateAndShow());
    ASSERT_NE(window.GetPaintManager().GetRoot(), nullptr);
    // The window's own document is built and done before its child layout builds the nested ones.
    EXPECT_EQ(CountNamed(window.GetPaintManager().GetRoot(), L"copy"), kMaxNestedSkinDocuments + 1);
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_self_including_skin").empty());
    ::DestroyWindow(window.GetHWND());
}

TEST_F(SkinLimits, IncludeCountsOutsideTheBoundAreBuilderErrors)
{
    const struct
    {
        const char* count;
        int built;
        bool error;
    } cases[] = {
        {"3", 3, false}, {"0", 0, false},         {"256", 256, false},         {"257", 0, true},
        {"-1", 0, true}, {"2147483647", 0, true}, {"99999999999999", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CVerticalLayoutUI parent;
        CDialogBuilder builder;
        const std::string xml = std::string("<Window><Include source=\"") + "zelui-limits-skin\\one_label.xml" +
                                "\" count=\"" + c.count + "\"/></Window>";
        std::wstring wide(xml.begin(), xml.end());
        // The source is looked up below the resource path.
        CPaintManagerUI::SetResourcePath(ExeFolder().c_str());
        builder.Create(STRINGorID(wide.c_str()), NULL, NULL, NULL, &parent);
        EXPECT_EQ(parent.GetCount(), c.built);
        EXPECT_EQ(!builder.GetBuildErrors().IsEmpty(), c.error) << builder.GetBuildErrors().GetData();
    }
}

TEST_F(SkinLimits, ElementsNestedTooDeepAreLeftOutWithABuilderError)
{
    std::wstring xml = L"<Window>";
    for (int i = 0; i < 5000; ++i) xml += L"<VerticalLayout>";
    for (int i = 0; i < 5000; ++i) xml += L"</VerticalLayout>";
    xml += L"</Window>";
    CVerticalLayoutUI parent;
    CDialogBuilder builder;
    EXPECT_NE(builder.Create(STRINGorID(xml.c_str()), NULL, NULL, NULL, &parent), nullptr);
    EXPECT_NE(builder.GetBuildErrors().Find(L"256"), -1);
    int depth = 0;
    for (CControlUI* c = parent.GetItemAt(0); c != nullptr;
         c = static_cast<CContainerUI*>(c)->GetCount() > 0 ? static_cast<CContainerUI*>(c)->GetItemAt(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, kMaxElementDepth);
}

TEST_F(SkinLimits, ImagesByNumericResourceIdentifier)
{
    CPaintManagerUI manager;
    // A numeric identifier passed as such, and the same written in decimal with a resource type.
    const TImageInfo* byId = manager.GetImageEx(MAKEINTRESOURCE(130), L"PNG");
    ASSERT_NE(byId, nullptr);
    EXPECT_GT(byId->nX, 0);
    EXPECT_EQ(manager.GetImageEx(L"130", L"PNG"), byId) << "one cache entry for both spellings";
    TImageInfo* loaded = CRenderEngine::LoadImage(STRINGorID(130u), L"PNG");
    ASSERT_NE(loaded, nullptr);
    CRenderEngine::FreeImage(loaded);
    // Absent identifiers and types, and an identifier without a type, load nothing.
    EXPECT_EQ(CRenderEngine::LoadImage(STRINGorID(131u), L"PNG"), nullptr);
    EXPECT_EQ(CRenderEngine::LoadImage(STRINGorID(130u), NULL), nullptr);
    EXPECT_EQ(manager.GetImageEx(MAKEINTRESOURCE(7), L"PNG"), nullptr);

    // Inline images of tagged text keep their resource type.
    HDC dc = ::CreateCompatibleDC(NULL);
    const RECT rc = {0, 0, 200, 40};
    const TaggedTextLayout layout =
        CRenderEngine::DrawHtmlText(dc, &manager, rc, L"<i res='130' restype='PNG'>", 0, -1, DT_SINGLELINE, -1, true);
    ::DeleteDC(dc);
    ASSERT_EQ(layout.images.size(), 1u);
    EXPECT_EQ(layout.images[0].rect.Width(), byId->nX);
}

TEST_F(SkinLimits, OptionsLeaveTheirGroupWhenFreedEvenOutsideTheTree)
{
    COptionUI* kept = new COptionUI;
    {
        SkinTestWindow window(kFolder, L"host.xml");
        ASSERT_TRUE(window.CreateAndShow());
        CPaintManagerUI& manager = window.GetPaintManager();
        // Built with the manager but without a parent: the builder lends the manager while it reads "group".
        CDialogBuilder builder;
        CControlUI* loose = builder.Create(STRINGorID(L"<Window><Option name=\"loose\" group=\"g\"/></Window>"), NULL,
                                           NULL, &manager, NULL);
        ASSERT_NE(loose, nullptr);
        CContainerUI* body = static_cast<CContainerUI*>(window.Find(L"body"));
        kept->SetGroup(L"g");
        body->Add(kept);
        ASSERT_NE(manager.GetOptionGroup(L"g"), nullptr);
        delete loose;
        CStdPtrArray* group = manager.GetOptionGroup(L"g");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Find(loose), -1) << "a freed option stays listed in its group";
        kept->Selected(true); // walks the group
        EXPECT_TRUE(kept->IsSelected());

        // An option the application keeps after its window and manager are gone can still be freed.
        body->SetAutoDestroy(false);
        body->Remove(kept);
        ::DestroyWindow(window.GetHWND());
    }
    delete kept;
}

} // namespace
