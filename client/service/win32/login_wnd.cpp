#include "login_wnd.h"

#include "client/service/login_exchange.h"
#include "client/service/win32/control_lookup.h"
#include "client/service/service_answer.h"
#include "client/service/service_api.h"
#include "client/shell/saved_password.h"
#include "client/shell/setting_store.h"
#include "client/shell/named_failure.h"
#include "text_convert.h"

#include <shellapi.h>

using namespace ZelUI;

namespace {

constexpr wchar_t kLoading[] = L"正在加载并检测系统环境...";
constexpr wchar_t kNetworkProblem[] = L"网络存在异常，请返回重试！";
constexpr wchar_t kEmptyFields[] = L"用户名或密码不能为空！";
constexpr wchar_t kLoggingIn[] = L"正在登录，请稍等...";
constexpr wchar_t kLoginAccepted[] = L"登录成功！请稍等片刻...";
constexpr wchar_t kLoginProblem[] = L"登录存在异常，请联系客服！！";

ServiceFallback FallbackFromSettings()
{
    ServiceFallback fallback;
    fallback.port = WideToAnsi(ReadSetting(kSettingLoginPort));
    fallback.hosts = BuiltInServiceHosts();
    return fallback;
}

} // namespace

CLoginWnd::CLoginWnd(ILoginOwner& owner) : owner_(owner) {}

CLoginWnd::~CLoginWnd()
{
    // A worker may still be talking to the service, or waiting for this thread to answer a message it
    // sent (the update failure box is owned by the main window). Serve sent messages while waiting, so
    // neither side waits for the other.
    while (runningWorkers_.load() > 0) {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_SENDMESSAGE);
        MSG msg;
        ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
}

CUIString CLoginWnd::GetSkinFile()
{
    return RunNamingFailures("CLoginWnd::GetSkinFile", []() -> CUIString { return L"login.xml"; });
}

void CLoginWnd::InitWindow()
{
    RunNamingFailures("CLoginWnd::Init", [&] {
        window_ = m_hWnd;
        ::SetWindowTextW(m_hWnd, L"Kavo");
        if (CControlUI* name = m_PaintManager.FindControl(L"username_edit"))
            name->SetText(ReadSetting(kSettingLoginUserName).c_str());
        if (CControlUI* password = m_PaintManager.FindControl(L"pwd_edit"))
            password->SetText(DecodeSavedPassword(ReadSetting(kSettingLoginUserPassword)).c_str());
        SetOptionTicked(L"remeberbox", ReadSetting(kSettingRememberPassword) == L"1");
        SetOptionTicked(L"autologbox", ReadSetting(kSettingAutoLogin) == L"1");
        siteDomain_ = AnsiToWide(owner_.SiteSettings().domain);
        baseAddress_ = owner_.SiteSettings().apiurl;
        ShowTips(kLoading);
        StartWorker([this] { RunServiceInfo(); });
    });
}

void CLoginWnd::OnFinalMessage(HWND hWnd)
{
    RunNamingFailures("CLoginWnd::OnFinalMessage", [&] {
        WindowImplBase::OnFinalMessage(hWnd);
        delete this;
    });
}

void CLoginWnd::Notify(TNotifyUI& msg)
{
    if (msg.sType == L"return") StartLogin();
    WindowImplBase::Notify(msg);
}

void CLoginWnd::OnClick(TNotifyUI& msg)
{
    const CUIString name = msg.pSender != nullptr ? msg.pSender->GetName() : CUIString();
    if (name == L"login_btn") {
        StartLogin();
    } else if (name == L"recharge_btn") {
        OpenWebLink(L"/?p=recharge");
    } else if (name == L"getreg_lab") {
        OpenWebLink(L"/?p=usercenter&t=register");
    } else if (name == L"getpwd_lab") {
        OpenWebLink(L"/?p=usercenter&t=getpass");
    } else if (name == L"autologbox" || name == L"remeberbox") {
        // The click arrives before the toolkit toggles the clicked box; only the other box is set here.
        const LoginOptions before{IsOptionTicked(L"remeberbox"), IsOptionTicked(L"autologbox")};
        if (name == L"autologbox")
            SetOptionTicked(L"remeberbox", OptionsAfterClick(LoginOptionBox::AutoLogin, before).remember);
        else
            SetOptionTicked(L"autologbox", OptionsAfterClick(LoginOptionBox::Remember, before).autoLogin);
    }
    WindowImplBase::OnClick(msg);
}

void CLoginWnd::StartLogin()
{
    CControlUI* nameEdit = m_PaintManager.FindControl(L"username_edit");
    CControlUI* passwordEdit = m_PaintManager.FindControl(L"pwd_edit");
    const std::wstring name = nameEdit ? nameEdit->GetText().GetData() : L"";
    const std::wstring password = passwordEdit ? passwordEdit->GetText().GetData() : L"";
    if (name.empty() || password.empty()) {
        ShowTips(kEmptyFields, TipsKind::Problem);
        return;
    }
    ShowTips(kLoggingIn);
    std::string typedPassword = WideToAnsi(password);
    std::string request = BuildLoginRequest(WideToAnsi(name), typedPassword);
    SetLoginButtonEnabled(false);
    StartWorker([this, request = std::move(request), typedPassword = std::move(typedPassword)] {
        RunLogin(request, typedPassword);
    });
}

void CLoginWnd::StartWorker(std::function<void()> work)
{
    ++runningWorkers_;
    std::lock_guard<std::mutex> lock(workersMutex_);
    workers_.emplace_back([this, work = std::move(work)] {
        work();
        --runningWorkers_;
    });
}

std::string CLoginWnd::CallService(const char* operation, const std::string& fields)
{
    std::string address;
    {
        std::lock_guard<std::mutex> lock(baseMutex_);
        address = baseAddress_;
    }
    const std::string body = CallServiceApi(operation, fields, address, FallbackFromSettings());
    std::lock_guard<std::mutex> lock(baseMutex_);
    baseAddress_ = address;
    return body;
}

void CLoginWnd::RunServiceInfo()
{
    const std::string body = CallService("&t=softinfo", "");
    Json::Value answer;
    if (!ParseServiceAnswer(body, answer) || !answer.isObject() || !answer.isMember("domain") ||
        answer["domain"].isNull()) {
        ShowTipsLater(kNetworkProblem, TipsKind::Problem);
        return;
    }
    std::string address;
    {
        std::lock_guard<std::mutex> lock(baseMutex_);
        address = baseAddress_;
    }
    owner_.SetBaseAddress(address);
    const SoftConfig announced = ReadServiceInfo(answer, address);
    if (CheckServiceInfo(owner_, announced) == 0) {
        CloseLater(0); // an updater was started; the client ends
        return;
    }
    const std::wstring message = Utf8ToWide(ReadUtf8(answer, "msg"));
    const std::wstring announcedDomain = AnsiToWide(announced.domain);
    PostToUiThread(window_, [this, message, announcedDomain] {
        // A first start has no stored site yet; its links would have no host at all.
        if (siteDomain_.empty()) siteDomain_ = announcedDomain;
        ShowTips(message);
        if (ReadSetting(kSettingAutoLogin) == L"1") StartLogin();
    });
}

void CLoginWnd::RunLogin(std::string request, std::string typedPassword)
{
    const std::string body = CallService("&t=pc_login", "d=" + request);
    const LoginAnswer answer = ReadLoginAnswer(body, typedPassword);
    // Closures posted to the window run in order and are dropped once it is gone (the user closed it).
    PostToUiThread(window_, [this, answer] { ApplyLoginAnswer(answer); });
    if (answer.outcome != LoginOutcome::Accepted) return;
    // The refresh asks the owner for the base address: it must be there before the refresh, not only
    // once the posted answer has run (after a failed service-information request it is not there yet).
    {
        std::lock_guard<std::mutex> lock(baseMutex_);
        owner_.SetBaseAddress(baseAddress_);
    }
    RefreshNodeCatalogue(owner_);
    CloseLater(kLoggedIn);
}

void CLoginWnd::ApplyLoginAnswer(const LoginAnswer& answer)
{
    SetLoginButtonEnabled(true);
    if (answer.outcome == LoginOutcome::Refused) {
        ShowTips(Utf8ToWide(answer.refusalMessage), TipsKind::Problem);
        return;
    }
    if (answer.outcome != LoginOutcome::Accepted) {
        ShowTips(kLoginProblem, TipsKind::Problem);
        return;
    }
    const std::wstring typedPassword = AnsiToWide(answer.member.password);
    for (const auto& [key, value] : LoginSettingsToStore(IsOptionTicked(L"remeberbox"), IsOptionTicked(L"autologbox"),
                                                         answer.member.user_name, typedPassword))
        WriteSetting(key, value);
    SetLoginButtonEnabled(false);
    ShowTips(kLoginAccepted, TipsKind::Success);
    std::string address;
    {
        std::lock_guard<std::mutex> lock(baseMutex_);
        address = baseAddress_;
    }
    owner_.SetBaseAddress(address);
    owner_.SetMemberRecord(answer.member);
}

void CLoginWnd::ShowTips(const std::wstring& text, TipsKind kind)
{
    CControlUI* tips = m_PaintManager.FindControl(L"tips");
    if (tips == nullptr) return;
    // Problems stand out in the danger colour and success in green; progress stays in the secondary grey.
    tips->SetAttribute(L"textcolor", kind == TipsKind::Problem   ? L"#FFEB5757"
                                     : kind == TipsKind::Success ? L"#FF27AE60"
                                                                 : L"#FF909399");
    tips->SetText(text.c_str());
}

void CLoginWnd::ShowTipsLater(const std::wstring& text, TipsKind kind)
{
    PostToUiThread(window_, [this, text, kind] { ShowTips(text, kind); });
}

void CLoginWnd::CloseLater(UINT result)
{
    PostToUiThread(window_, [this, result] { Close(result); });
}

void CLoginWnd::SetLoginButtonEnabled(bool enabled)
{
    if (CControlUI* button = m_PaintManager.FindControl(L"login_btn")) button->SetEnabled(enabled);
}

void CLoginWnd::OpenWebLink(const wchar_t* target)
{
    const std::wstring link = LoginWebLink(siteDomain_, ReadSetting(kSettingPromoterId), target);
    ::ShellExecuteW(NULL, L"open", link.c_str(), L"", L"", SW_SHOW);
}

bool CLoginWnd::IsOptionTicked(const wchar_t* name)
{
    COptionUI* option = FindOption(m_PaintManager, name);
    return option != nullptr && option->IsSelected();
}

void CLoginWnd::SetOptionTicked(const wchar_t* name, bool ticked)
{
    if (COptionUI* option = FindOption(m_PaintManager, name)) option->Selected(ticked);
}
