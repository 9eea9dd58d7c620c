// The automation channel end to end: the test's window runs on the main thread while a driver thread
// speaks the line protocol over TCP, as an external test driver would.
#include "automation_protocol.h"
#include "scratch_program.h"
#include "screenshot.h"
#include "skin_test_window.h"
#include "text_convert.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// A minimal driver: one connection, one request line at a time, answers read up to the empty line.
class Driver
{
public:
    explicit Driver(unsigned short port)
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Driver() { ::closesocket(m_socket); }
    bool connected() const { return m_connected; }

    // The answer's lines, the first being "OK" or "ERR ...".
    std::vector<std::string> Ask(const std::vector<std::string>& fields)
    {
        const std::string line = JoinAutomationFields(fields) + "\n";
        ::send(m_socket, line.data(), static_cast<int>(line.size()), 0);
        std::vector<std::string> lines;
        std::string current;
        char ch;
        while (::recv(m_socket, &ch, 1, 0) == 1) {
            if (ch != '\n') {
                current += ch;
                continue;
            }
            if (current.empty()) break;
            lines.push_back(current);
            current.clear();
        }
        return lines;
    }

private:
    SOCKET m_socket;
    bool m_connected = false;
};

unsigned short ReadPort(const std::string& path)
{
    std::ifstream in(path);
    unsigned port = 0;
    in >> port;
    return static_cast<unsigned short>(port);
}

bool FindControl(const std::vector<std::string>& answer, const std::wstring& name, AutomationControl& found)
{
    for (size_t i = 1; i < answer.size(); ++i)
        if (ParseAutomationControl(answer[i], found) && found.name == name) return true;
    return false;
}

// The test-only module ZelUIAutomation.dll lies beside ZelUI.dll in the build folder; the channel it
// starts writes its port beside the program, whatever the current folder is.
const std::string kPortFile = WideToUtf8(TestProgramFolder()) + "zelui_automation_test-automation.port";

// The channel starts once per process, with its first window, and writes its port to kPortFile; a file
// left by an earlier run must not be taken for it.
void AskForTheChannel()
{
    static const bool staleFileRemoved = std::remove(kPortFile.c_str()) == 0 || true;
    (void)staleFileRemoved;
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    CPaintManagerUI::SetResourceZip(L"", false);
}

std::string HandleText(HWND hwnd)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
    return text;
}

using Answers = std::vector<std::vector<std::string>>;

// Runs `script` on a driver thread connected to the channel while this thread serves the windows; the
// answers in the order they came.
Answers Drive(const std::function<void(Driver&, Answers&)>& script)
{
    const unsigned short port = ReadPort(kPortFile);
    Answers answers;
    std::atomic<bool> done{false};
    std::thread driverThread([&] {
        Driver driver(port);
        if (port != 0 && driver.connected()) script(driver, answers);
        done = true;
    });
    while (!done) PumpMessagesFor(20);
    driverThread.join();
    return answers;
}

TEST(Automation, DriverListsClicksTypesSelectsAndTakesScreenshots)
{
    AskForTheChannel();
    SkinTestWindow window(L"zelui-test-skin\\", L"main.xml");
    ASSERT_TRUE(window.CreateAndShow());
    ASSERT_NE(ReadPort(kPortFile), 0) << "the server wrote no port";
    const std::string handle = HandleText(window.GetHWND());
    const std::string shot = WideToUtf8(SaveWindowScreenshot(window.GetHWND(), L"zelui_automation_before"));
    const std::string shotPath = shot.substr(0, shot.rfind('\\') + 1) + "zelui_automation_channel.png";

    const Answers answers = Drive([&](Driver& driver, Answers& answers) {
        answers.push_back(driver.Ask({"windows"}));
        answers.push_back(driver.Ask({"type", handle, "account", "测试 user"}));
        answers.push_back(driver.Ask({"click", handle, "okbtn"}));
        answers.push_back(driver.Ask({"select", handle, "nodes", "1"}));
        Sleep(300); // posted input is handled by the UI thread in its own time
        answers.push_back(driver.Ask({"controls", handle}));
        answers.push_back(driver.Ask({"screenshot", handle, shotPath}));
        answers.push_back(driver.Ask({"click", handle, "nope"}));
        answers.push_back(driver.Ask({"select", handle, "okbtn", "0"}));
        answers.push_back(driver.Ask({"bogus"}));
        answers.push_back(driver.Ask({"controls", "0x1"}));
    });
    ASSERT_EQ(answers.size(), 10u);

    ASSERT_FALSE(answers[0].empty());
    EXPECT_EQ(answers[0][0], "OK");
    bool listed = false;
    for (size_t i = 1; i < answers[0].size(); ++i) listed |= answers[0][i].rfind(handle, 0) == 0;
    EXPECT_TRUE(listed) << "the window is among the windows";
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(answers[i][0], "OK") << "answer " << i;

    AutomationControl control;
    ASSERT_TRUE(FindControl(answers[4], L"account", control));
    EXPECT_EQ(control.text, L"测试 user");
    EXPECT_STREQ(window.Find(L"account")->GetText(), L"测试 user");
    ASSERT_TRUE(FindControl(answers[4], L"okbtn", control));
    EXPECT_EQ(control.className, L"ButtonUI");
    EXPECT_TRUE(control.visible && control.enabled);
    EXPECT_EQ(control.selected, -1);
    EXPECT_EQ(control.right - control.left, 120);
    ASSERT_TRUE(FindControl(answers[4], L"row1", control));
    EXPECT_EQ(control.selected, 1);
    ASSERT_TRUE(FindControl(answers[4], L"row0", control));
    EXPECT_EQ(control.selected, 0);
    EXPECT_EQ(window.Count(L"click"), 1);
    EXPECT_EQ(window.Count(L"itemselect"), 1);
    EXPECT_EQ(window.Count(L"textchanged"), 7);

    char magic[4] = {};
    if (FILE* png = _wfopen(Utf8ToWide(shotPath).c_str(), L"rb")) {
        fread(magic, 1, 4, png);
        fclose(png);
    }
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    EXPECT_EQ(answers[6][0], "ERR no control named nope");
    EXPECT_EQ(answers[7][0], "ERR control is not a list");
    EXPECT_EQ(answers[8][0], "ERR unknown command bogus");
    EXPECT_EQ(answers[9][0], "ERR no window 0x1");
    ::DestroyWindow(window.GetHWND());
}

// A window that also keeps the index each "link" notification carries.
class LinkWindow : public SkinTestWindow
{
public:
    explicit LinkWindow(const wchar_t* xml) : SkinTestWindow(L"", xml) {}
    std::vector<int> linkIndexes;

protected:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.sType == _T("link")) linkIndexes.push_back(static_cast<int>(msg.wParam));
        SkinTestWindow::Notify(msg);
    }
};

// Three links on one centred line; the long middle one covers the control's centre, where the channel
// clicks.
const wchar_t kLinks[] =
    L"<Window size=\"360,120\" linkfontcolor=\"#FF0066CC\"><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\">"
    L"<Text name=\"links\" height=\"40\" align=\"center\" valign=\"vcenter\" bkcolor=\"#FFF4F7FB\" "
    L"text=\"&lt;a home&gt;首页&lt;/a&gt; &lt;a renew&gt;点击这里续费会员服务&lt;/a&gt; &lt;a "
    L"help&gt;帮助&lt;/a&gt;\"/>"
    L"</VerticalLayout></Window>";

TEST(Automation, ClickOnALinkInTaggedTextSendsLinkWithItsIndex)
{
    AskForTheChannel();
    LinkWindow window(kLinks);
    ASSERT_TRUE(window.CreateAndShow());
    const std::string handle = HandleText(window.GetHWND());

    const Answers answers = Drive([&](Driver& driver, Answers& answers) {
        answers.push_back(driver.Ask({"click", handle, "links"}));
        Sleep(300);
        answers.push_back(driver.Ask({"controls", handle}));
    });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0][0], "OK");
    PumpMessagesFor(100);
    EXPECT_EQ(window.linkIndexes, (std::vector<int>{1})) << "the middle link, counted from 0";
    EXPECT_EQ(static_cast<CTextUI*>(window.Find(L"links"))->GetLinkContent(1), L"renew");

    // The links are drawn in the link colour (the mouse now rests on the middle one: its hover colour).
    ::InvalidateRect(window.GetHWND(), NULL, TRUE);
    PumpMessagesFor(200);
    const RECT rc = window.Find(L"links")->GetPos();
    HDC dc = ::GetDC(window.GetHWND());
    int linkInk = 0;
    for (int x = rc.left; x < rc.left + 120; ++x)
        for (int y = rc.top; y < rc.bottom; ++y) {
            const COLORREF c = ::GetPixel(dc, x, y);
            if (GetBValue(c) > 150 && GetRValue(c) < 100) ++linkInk;
        }
    ::ReleaseDC(window.GetHWND(), dc);
    EXPECT_GT(linkInk, 10) << "the first link is drawn in the link colour";
    EXPECT_FALSE(SaveWindowScreenshot(window.GetHWND(), L"zelui_link_click").empty());
    ::DestroyWindow(window.GetHWND());
}

// Rows built from one item skin repeat their parts' names; a button for one action appears twice, the copy
// entered last on a hidden page; a control without area is what a window shown but not yet laid out has.
const wchar_t kRowsAndRepeats[] =
    L"<Window size=\"360,240\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<List name=\"nodes\" height=\"120\">"
    L"<ListContainerElement height=\"30\"><Label name=\"LBL_NAME\" text=\"香港-01\"/><Label name=\"LBL_YS\" "
    L"text=\"12ms\"/></ListContainerElement>"
    L"<ListContainerElement height=\"30\"><Label name=\"LBL_NAME\" text=\"日本-02\"/><Label name=\"LBL_YS\" "
    L"text=\"超时\"/></ListContainerElement>"
    L"</List>"
    L"<Button name=\"logbtn\" text=\"日志\" height=\"30\"/>"
    L"<VerticalLayout visible=\"false\"><Button name=\"logbtn\" text=\"查看日志\" height=\"30\"/></VerticalLayout>"
    L"<Button name=\"flat\" float=\"true\" pos=\"10,10,10,10\"/>"
    L"</VerticalLayout></Window>";

TEST(Automation, RowsOfAListAndClicksOnRepeatedOrUnplacedControls)
{
    AskForTheChannel();
    SkinTestWindow window(L"", kRowsAndRepeats);
    ASSERT_TRUE(window.CreateAndShow());
    PumpMessagesFor(100);
    const std::string handle = HandleText(window.GetHWND());

    const Answers answers = Drive([&](Driver& driver, Answers& answers) {
        answers.push_back(driver.Ask({"rows", handle, "nodes"}));
        answers.push_back(driver.Ask({"click", handle, "logbtn"}));
        answers.push_back(driver.Ask({"click", handle, "flat"}));
        answers.push_back(driver.Ask({"rows", handle, "logbtn"}));
        answers.push_back(driver.Ask({"rows", handle}));
        Sleep(300);
    });
    ASSERT_EQ(answers.size(), 5u);

    EXPECT_EQ(answers[0],
              (std::vector<std::string>{"OK", JoinAutomationFields({"0", "", "LBL_NAME", "香港-01", "LBL_YS", "12ms"}),
                                        JoinAutomationFields({"1", "", "LBL_NAME", "日本-02", "LBL_YS", "超时"})}));
    EXPECT_EQ(answers[1][0], "OK") << "the visible one of the two buttons is clicked";
    EXPECT_EQ(window.Count(L"click"), 1);
    EXPECT_EQ(answers[2][0], "ERR control has no area yet");
    EXPECT_EQ(answers[3][0], "ERR control is not a list");
    EXPECT_EQ(answers[4][0], "ERR wrong number of fields for rows");
    ::DestroyWindow(window.GetHWND());
}

// A window whose button opens a popup menu, as a tray icon's menu opens, and keeps what was chosen.
class MenuWindow : public SkinTestWindow
{
public:
    MenuWindow()
        : SkinTestWindow(L"", L"<Window size=\"200,80\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
                              L"<Button name=\"menubtn\" text=\"菜单\" height=\"40\"/></VerticalLayout></Window>")
    {}
    std::vector<UINT> chosen;

protected:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.sType == _T("click")) {
            HMENU menu = ::CreatePopupMenu();
            ::AppendMenuW(menu, 0, 11, L"高级设置");
            ::AppendMenuW(menu, 0, 12, L"退出软件");
            ::SetForegroundWindow(m_hWnd);
            RECT rc;
            ::GetWindowRect(m_hWnd, &rc);
            chosen.push_back(::TrackPopupMenu(menu, TPM_RETURNCMD, rc.left + 20, rc.top + 20, 0, m_hWnd, NULL));
            ::DestroyMenu(menu);
        }
        SkinTestWindow::Notify(msg);
    }
};

TEST(Automation, PopupMenuItemsAreListedAndChosenByRealInput)
{
    AskForTheChannel();
    MenuWindow window;
    ASSERT_TRUE(window.CreateAndShow());
    const std::string handle = HandleText(window.GetHWND());

    const Answers answers = Drive([&](Driver& driver, Answers& answers) {
        answers.push_back(driver.Ask({"menu"}));
        answers.push_back(driver.Ask({"click", handle, "menubtn"}));
        std::vector<std::string> items;
        for (int i = 0; i < 100 && (items.empty() || items[0] != "OK"); ++i, Sleep(50)) items = driver.Ask({"menu"});
        answers.push_back(items);
        answers.push_back(driver.Ask({"choose", "帮助"}));
        answers.push_back(driver.Ask({"choose", "退出软件"}));
        for (int i = 0; i < 100 && driver.Ask({"menu"})[0] == "OK"; ++i) Sleep(50);
        // A menu the click missed would hold the window's thread for ever.
        if (driver.Ask({"menu"})[0] == "OK") ::PostMessageW(window.GetHWND(), WM_CANCELMODE, 0, 0);
    });
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0][0], "ERR no popup menu");
    EXPECT_EQ(answers[2], (std::vector<std::string>{"OK", "高级设置", "退出软件"}));
    EXPECT_EQ(answers[3][0], "ERR no menu item 帮助");
    EXPECT_EQ(answers[4][0], "OK");
    EXPECT_EQ(window.chosen, std::vector<UINT>{12});
    ::DestroyWindow(window.GetHWND());
}

} // namespace
