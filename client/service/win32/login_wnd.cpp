#include "login_wnd.h"

#include "client/service/login_exchange.h"
#include "client/service/win32/control_lookup.h"
#include "client/service/service_answer.h"
#include "client/service/service_api.h"
#include "client/shell/saved_password.h"
#include "client/shell/setting_store.h"
#include "client/shell/named_failure.h"
#include "detached_thread.h"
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

CLoginWnd::CLoginWnd(ILoginOwner& owner) : owner_(owner) { work_->owner = &owner; }

CLoginWnd::~CLoginWnd()
{
    // A worker that is talking to the service is not waited for. One that is using the owner right now
    // (refreshing the catalogue) is, and it may be waiting for this thread to answer a message it sent
    // (the update failure box is owned by the main window): serve sent messages while waiting, so neither
    // side waits for the other.
    std::unique_lock<std::mutex> lock(work_->mutex, std::defer_lock);
    while (!lock.try_lock()) {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_SENDMESSAGE);
        MSG msg;
        ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    work_->owner = nullptr;
    work_->window = NULL;
}

CUIString CLoginWnd::GetSkinFile()
{
    return RunNamingFailures("CLoginWnd::GetSkinFile", []() -> CUIString { return L"login.xml"; });
}

void CLoginWnd::InitWindow()
{
    RunNamingFailures("CLoginWnd::Init", [&] {
        work_->window = m_hWnd;
        ::SetWindowTextW(m_hWnd, L"Kavo");
        if (CControlUI* name = m_PaintManager.FindControl(L"username_edit"))
            name->SetText(ReadSetting(kSettingLoginUserName).c_str());
        if (CControlUI* password = m_PaintManager.FindControl(L"pwd_edit"))
            password->SetText(
                DecodeSavedPassword(ReadSetting(kSettingLoginUserPassword), SystemUserDataProtection()).c_str());
        SetOptionTicked(L"remeberbox", ReadSetting(kSettingRememberPassword) == L"1");
        SetOptionTicked(L"autologbox", ReadSetting(kSettingAutoLogin) == L"1");
        siteDomain_ = AnsiToWide(owner_.SiteSettings().domain);
        work_->baseAddress = owner_.SiteSettings().apiurl;
        ShowTips(kLoading);
        StartWorker([work = work_, self = this] { RunServiceInfo(work, self); });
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
    StartWorker([work = work_, self = this, request = std::move(request), typedPassword = std::move(typedPassword)] {
        RunLogin(work, self, request, typedPassword);
    });
}

void CLoginWnd::StartWorker(std::function<void()> body)
{
    // Nobody waits for a worker: what it needs lives in LoginWork, which it keeps alive.
    if (!StartDetachedThread(std::move(body))) ShowTips(kNetworkProblem, TipsKind::Problem);
}

std::string CLoginWnd::CallService(LoginWork& work, const char* operation, const std::string& fields)
{
    std::string address;
    {
        std::lock_guard<std::mutex> lock(work.mutex);
        address = work.baseAddress;
    }
    const std::string body = CallServiceApi(operation, fields, address, FallbackFromSettings());
    std::lock_guard<std::mutex> lock(work.mutex);
    work.baseAddress = address;
    return body;
}

void CLoginWnd::RunServiceInfo(const std::shared_ptr<LoginWork>& work, CLoginWnd* self)
{
    const std::string body = CallService(*work, "&t=softinfo", "");
    Json::Value answer;
    if (!ParseServiceAnswer(body, answer) || !answer.isObject() || !answer.isMember("domain") ||
        answer["domain"].isNull()) {
        ShowTipsLater(*work, self, kNetworkProblem, TipsKind::Problem);
        return;
    }
    SoftConfig announced;
    {
        // The owner is used under the lock: the window cannot go (and the owner with it) meanwhile.
        std::lock_guard<std::mutex> lock(work->mutex);
        if (work->owner == nullptr) return;
        work->owner->SetBaseAddress(work->baseAddress);
        announced = ReadServiceInfo(answer, work->baseAddress);
        if (CheckServiceInfo(*work->owner, announced) == 0) {
            PostToUiThread(work->window, [self] { self->Close(0); }); // an updater was started; the client ends
            return;
        }
    }
    const std::wstring message = Utf8ToWide(ReadUtf8(answer, "msg"));
    const std::wstring announcedDomain = AnsiToWide(announced.domain);
    Post(*work, [self, message, announcedDomain] {
        // A first start has no stored site yet; its links would have no host at all.
        if (self->siteDomain_.empty()) self->siteDomain_ = announcedDomain;
        self->ShowTips(message);
        if (ReadSetting(kSettingAutoLogin) == L"1") self->StartLogin();
    });
}

void CLoginWnd::RunLogin(const std::shared_ptr<LoginWork>& work, CLoginWnd* self, std::string request,
                         std::string typedPassword)
{
    const std::string body = CallService(*work, "&t=pc_login", "d=" + request);
    const LoginAnswer answer = ReadLoginAnswer(body, typedPassword);
    std::string address;
    {
        std::lock_guard<std::mutex> lock(work->mutex);
        address = work->baseAddress;
    }
    // Closures posted to the window run in order and are dropped once it is gone (the user closed it). The
    // address travels with the answer: the window's thread must not wait for the lock, which this thread
    // holds through the whole catalogue refresh below.
    Post(*work, [self, answer, address] { self->ApplyLoginAnswer(answer, address); });
    if (answer.outcome != LoginOutcome::Accepted) return;
    {
        std::lock_guard<std::mutex> lock(work->mutex);
        if (work->owner == nullptr) return;
        // The refresh asks the owner for the base address: it must be there before the refresh, not only
        // once the posted answer has run (after a failed service-information request it is not there yet).
        work->owner->SetBaseAddress(work->baseAddress);
        RefreshNodeCatalogue(*work->owner);
    }
    CloseLater(*work, self, kLoggedIn);
}

void CLoginWnd::ApplyLoginAnswer(const LoginAnswer& answer, const std::string& baseAddress)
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
    for (const auto& [key, value] :
         LoginSettingsToStore(IsOptionTicked(L"remeberbox"), IsOptionTicked(L"autologbox"), answer.member.user_name,
                              typedPassword, SystemUserDataProtection()))
        WriteSetting(key, value);
    SetLoginButtonEnabled(false);
    ShowTips(kLoginAccepted, TipsKind::Success);
    owner_.SetBaseAddress(baseAddress);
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

void CLoginWnd::Post(LoginWork& work, std::function<void()> change)
{
    std::lock_guard<std::mutex> lock(work.mutex);
    if (work.window != NULL) PostToUiThread(work.window, std::move(change));
}

void CLoginWnd::ShowTipsLater(LoginWork& work, CLoginWnd* self, const std::wstring& text, TipsKind kind)
{
    Post(work, [self, text, kind] { self->ShowTips(text, kind); });
}

void CLoginWnd::CloseLater(LoginWork& work, CLoginWnd* self, UINT result)
{
    Post(work, [self, result] { self->Close(result); });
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
