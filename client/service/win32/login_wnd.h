// CLoginWnd: the first window the user sees ("login.xml"). While it is shown it fetches the service
// information (which may start the updater or refresh the route data), offers the remembered credentials
// and automatic login, sends the login and, once accepted, hands the member record and the working API
// address to its owner, refreshes the node catalogue and closes with result 2. Any other result ends the
// program.
//
// Its two worker threads (service information, login) never touch controls: every change goes to the
// window's thread. They are joined when the window object goes, so they never outlive it or the owner.
#pragma once

#include "client/service/catalogue_sync.h"
#include "client/service/login_exchange.h"
#include "client/service/member_record.h"
#include "client/shell/win32/zel_base_wnd.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the login needs of the main window that runs it.
class ILoginOwner : public ICatalogueOwner
{
public:
    virtual void SetBaseAddress(const std::string& address) = 0;
    // Called on the user-interface thread while the login window is still open.
    virtual void SetMemberRecord(const MemberRecord& record) = 0;
};

class CLoginWnd : public CZelBaseWnd
{
public:
    static constexpr UINT kLoggedIn = 2;

    explicit CLoginWnd(ILoginOwner& owner);
    ~CLoginWnd() override;

    // The login action: the button, Enter in an edit box and automatic login.
    void StartLogin();

protected:
    LPCTSTR GetWindowClassName() const override { return L"kavo_login"; }
    ZelUI::CUIString GetSkinFolder() override { return L""; }
    ZelUI::CUIString GetSkinFile() override;
    void InitWindow() override;
    void OnFinalMessage(HWND hWnd) override;
    void OnClick(ZelUI::TNotifyUI& msg) override;
    void Notify(ZelUI::TNotifyUI& msg) override;

private:
    void RunServiceInfo();
    void RunLogin(std::string request, std::string typedPassword);
    void ApplyLoginAnswer(const LoginAnswer& answer);
    enum class TipsKind { Progress, Problem, Success };
    void ShowTips(const std::wstring& text, TipsKind kind = TipsKind::Progress);
    void ShowTipsLater(const std::wstring& text, TipsKind kind = TipsKind::Progress);
    void CloseLater(UINT result);
    void SetLoginButtonEnabled(bool enabled);
    void OpenWebLink(const wchar_t* target);
    bool IsOptionTicked(const wchar_t* name);
    void SetOptionTicked(const wchar_t* name, bool ticked);
    std::string CallService(const char* operation, const std::string& fields);
    void StartWorker(std::function<void()> work);

    ILoginOwner& owner_;
    // The window as the workers address it; the toolkit clears m_hWnd while the window goes, and a
    // closure posted to a window that is gone is dropped unrun.
    HWND window_ = NULL;
    std::wstring siteDomain_;
    std::mutex baseMutex_; // the base address is shared by the two workers
    std::string baseAddress_;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    std::atomic<int> runningWorkers_{0};
};
