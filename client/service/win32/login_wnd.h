// CLoginWnd: the first window the user sees ("login.xml"). While it is shown it fetches the service
// information (which may start the updater or refresh the route data), offers the remembered credentials
// and automatic login, sends the login and, once accepted, hands the member record and the working API
// address to its owner, refreshes the node catalogue and closes with result 2. Any other result ends the
// program.
//
// Its two worker threads (service information, login) never touch controls: every change goes to the
// window's thread. They work on a LoginWork that outlives the window, so closing the window never waits
// for a slow service: a worker still talking to it finishes against that state, its posted changes are
// dropped with the window, and it no longer reaches the owner once the window has gone.
#pragma once

#include "client/service/catalogue_sync.h"
#include "client/service/login_exchange.h"
#include "client/service/member_record.h"
#include "client/shell/win32/zel_base_wnd.h"

#include <functional>
#include <memory>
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

// What the workers share with the window. The owner is reachable only under the lock and only while
// the window exists; the window clears it (waiting for a worker that is using it) before it goes.
struct LoginWork
{
    std::mutex mutex;
    ILoginOwner* owner = nullptr;
    std::string baseAddress; // the API base address found so far
    HWND window = NULL;      // where changes are posted; posts to a window that is gone are dropped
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
    // The workers' bodies: they reach the window only through closures posted to `self`'s window.
    static void RunServiceInfo(const std::shared_ptr<LoginWork>& work, CLoginWnd* self);
    static void RunLogin(const std::shared_ptr<LoginWork>& work, CLoginWnd* self, std::string request,
                         std::string typedPassword);
    void ApplyLoginAnswer(const LoginAnswer& answer, const std::string& baseAddress);
    enum class TipsKind { Progress, Problem, Success };
    void ShowTips(const std::wstring& text, TipsKind kind = TipsKind::Progress);
    // Posts a change to the window while it exists; dropped once it has gone.
    static void Post(LoginWork& work, std::function<void()> change);
    static void ShowTipsLater(LoginWork& work, CLoginWnd* self, const std::wstring& text,
                              TipsKind kind = TipsKind::Progress);
    static void CloseLater(LoginWork& work, CLoginWnd* self, UINT result);
    void SetLoginButtonEnabled(bool enabled);
    void OpenWebLink(const wchar_t* target);
    bool IsOptionTicked(const wchar_t* name);
    void SetOptionTicked(const wchar_t* name, bool ticked);
    static std::string CallService(LoginWork& work, const char* operation, const std::string& fields);
    void StartWorker(std::function<void()> body);

    ILoginOwner& owner_;
    std::wstring siteDomain_;
    std::shared_ptr<LoginWork> work_ = std::make_shared<LoginWork>();
};
