// The web browser and ActiveX hosts under Wine, where there is no browser engine: a window with a browser
// that is told to create itself and navigate opens, paints and closes without a crash or a hang, and a
// host with an unknown or malformed CLSID stays empty.
#include "screenshot.h"
#include "skin_test_window.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class WebBrowser : public testing::Test
{
protected:
    void SetUp() override
    {
        CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
    }
};

const wchar_t kBrowser[] =
    L"<Window size=\"400,300\"><VerticalLayout bkcolor=\"#FFFFFFFF\" childpadding=\"4\">"
    L"<Label name=\"title\" text=\"内嵌浏览器\" height=\"24\"/>"
    L"<WebBrowser name=\"ie\" height=\"160\" homepage=\"about:blank\" autonavi=\"true\"/>"
    L"<ActiveX name=\"unknown\" height=\"30\" clsid=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\" delaycreate=\"false\"/>"
    L"<ActiveX name=\"malformed\" height=\"30\" clsid=\"not a clsid\" delaycreate=\"false\"/>"
    L"</VerticalLayout></Window>";

TEST_F(WebBrowser, OpensNavigatesAndClosesWithoutABrowserEngine)
{
    SkinTestWindow window(L"", kBrowser);
    ASSERT_TRUE(window.CreateAndShow());
    CWebBrowserUI* ie = static_cast<CWebBrowserUI*>(window.Find(L"ie"));
    ASSERT_NE(ie, nullptr);
    EXPECT_FALSE(ie->IsCreated()) << "delayed until asked for";

    // What the client's main window does with its "ie" control.
    ie->SetDelayCreate(false);
    ie->NavigateUrl(L"http://127.0.0.1:9/client.php?p=index&t=fastright");
    ie->NavigateUrl(L"about:blank");
    EXPECT_EQ(ie->GetRequestedUrl(), L"about:blank");
    ie->SetDelayCreate(false); // asking again does no harm
    PumpMessagesFor(500);

    // Whether Wine's browser object could be created or not, the program goes on: the window still
    // answers, lays out and paints the controls around the browser.
    ::InvalidateRect(window.GetHWND(), NULL, TRUE);
    PumpMessagesFor(200);
    EXPECT_EQ(::SendMessageTimeoutW(window.GetHWND(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, NULL) != 0, true);
    EXPECT_GT(window.Find(L"unknown")->GetPos().top, ie->GetPos().bottom - 1);
    EXPECT_EQ(window.Count(L"showactivex"), ie->IsCreated() ? 1 : 0);
    std::printf("browser object created under this system: %s\n", ie->IsCreated() ? "yes" : "no");

    CActiveXUI* unknown = static_cast<CActiveXUI*>(window.Find(L"unknown"));
    CActiveXUI* malformed = static_cast<CActiveXUI*>(window.Find(L"malformed"));
    EXPECT_FALSE(unknown->IsCreated());
    EXPECT_FALSE(malformed->IsCreated());
    void* anything = reinterpret_cast<void*>(1);
    EXPECT_EQ(unknown->GetControl(IID_IUnknown, &anything), E_FAIL);
    EXPECT_EQ(anything, nullptr);
    EXPECT_FALSE(unknown->CreateControl(L"{bad"));
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_web_browser").empty());

    window.Close();
    PumpMessagesFor(300);
    EXPECT_TRUE(window.gone);
}

} // namespace
