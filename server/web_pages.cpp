/*
 * Builds the HTML answers for the site pages, the client pages and the promotion links. Page wraps
 * an escaped title around a body that is already built, so callers escape any data they put in the
 * body through Paragraph or HtmlEscape. ClientPage dispatches on p and t. The user pages require
 * code to be an access key that FindAccountByKey accepts, and that code is written back into each
 * form's action so a POST reaches the same account. On a POST, the mobile and online pages change
 * the store first and then render from the result.
 */
#include "web_pages.h"

#include "api_operations.h"

namespace kavo::server {
namespace {

// body is inserted as it stands, without escaping.
PageAnswer Page(const std::string& title, const std::string& body, int status = 200)
{
    PageAnswer answer;
    answer.status = status;
    answer.html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
                  "</title></head>\n<body><h1>" + HtmlEscape(title) + "</h1>\n" + body + "</body></html>\n";
    return answer;
}

PageAnswer NotFound() { return Page("页面不存在", "<p>您访问的页面不存在。</p>\n", 404); }

PageAnswer LoginExpired() { return Page("登录已失效", "<p>登录已失效，请在客户端重新登录后再打开本页。</p>\n", 403); }

std::string Paragraph(const std::string& text) { return "<p>" + HtmlEscape(text) + "</p>\n"; }

// code is escaped because it lands inside an attribute; page is only ever a fixed word from the
// callers.
std::string UserPageAddress(const std::string& page, const std::string& code)
{
    return "/client.php?p=user&t=" + page + "&code=" + HtmlEscape(code);
}

PageAnswer RenewalPage(const Account& account)
{
    return Page("账号续费", Paragraph("账号：" + account.name) + Paragraph("会员类型：" + account.groupName) +
                                Paragraph("到期时间：" + account.endTime) +
                                Paragraph("续费请联系客服，续费后重新登录客户端即可生效。"));
}

// Accepts 6 to 20 ASCII digits only, so a leading "+" or any spaces are refused.
bool IsMobileNumber(const std::string& text)
{
    return text.size() >= 6 && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string::npos;
}

// account is taken by value so a successful bind can show the new number without reloading it. If
// SetMobile returns false, there is no notice and the old number stays on the page.
PageAnswer MobilePage(Store& store, Account account, const FormFields& form, bool isPost, const std::string& code)
{
    std::string notice;
    if (isPost) {
        const std::string mobile = form.GetOr("mobile");
        if (!IsMobileNumber(mobile)) {
            notice = Paragraph("手机号格式不正确，请输入6到20位数字。");
        } else if (store.SetMobile(account.id, mobile)) {
            account.mobile = mobile;
            notice = Paragraph("手机号已绑定。");
        }
    }
    const std::string current = account.mobile.empty() ? "未绑定" : account.mobile;
    return Page("绑定手机", notice + Paragraph("账号：" + account.name) + Paragraph("当前手机号：" + current) +
                                "<form method=\"post\" action=\"" + UserPageAddress("mobile", code) +
                                "\"><input name=\"mobile\" value=\"" + HtmlEscape(account.mobile) +
                                "\"><button type=\"submit\">绑定</button></form>\n");
}

PageAnswer OnlinePage(Store& store, const Account& account, const FormFields& form, bool isPost,
                      const std::string& code)
{
    std::string notice;
    if (isPost) {
        // A missing or unparsable onlineid and a false result from EndSession give the same
        // notice.
        const std::optional<long long> id = ParseId(form.GetOr("onlineid"));
        const bool ended = id && store.EndSession(account.id, *id, "web");
        notice = Paragraph(ended ? "连接已断开。" : "该连接不存在或已结束。");
    }
    // Listed after any ending, so a session that was just ended no longer appears in the table.
    const std::vector<Session> sessions = store.ListLiveSessions(account.id, kSessionStaleSeconds);
    std::string rows;
    for (const Session& session : sessions) {
        rows += "<tr><td>" + std::to_string(session.id) + "</td><td>" + HtmlEscape(session.jdip) + "</td><td>" +
                HtmlEscape(session.started) + "</td><td>" + HtmlEscape(session.lastSeen) +
                "</td><td><form method=\"post\" action=\"" + UserPageAddress("online", code) +
                "\"><input type=\"hidden\" name=\"onlineid\" value=\"" + std::to_string(session.id) +
                "\"><button type=\"submit\">踢下线</button></form></td></tr>\n";
    }
    const std::string table = sessions.empty() ? Paragraph("当前没有在线连接。")
                                               : "<table border=\"1\"><tr><th>编号</th><th>节点</th><th>开始时间</th>"
                                                 "<th>最后通讯</th><th></th></tr>\n" +
                                                     rows + "</table>\n";
    return Page("在线连接", notice + Paragraph("账号：" + account.name) +
                                Paragraph("同时连接数：" + std::to_string(account.usecount)) + table);
}

// A path of this site. Browsers drop tabs and line breaks from a Location and read "\\" as "/", so
// "/<TAB>/evil.example" or "/\\evil.example" would lead elsewhere: none of them may appear, nor "//".
bool IsPathOfThisSite(const std::string& target)
{
    if (target.empty() || target[0] != '/' || target.find("//") != std::string::npos) return false;
    // unsigned char keeps UTF-8 bytes of 0x80 and above from turning negative and being caught by
    // the check for values below 0x20.
    for (unsigned char c : target)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

} // namespace

// Both kinds of quote are escaped so the result can stand in text and in attributes quoted either
// way. Every other byte, including multibyte UTF-8, is copied unchanged.
std::string HtmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

PageAnswer PromotionLink(const FormFields& query)
{
    // Only targets on this site: a promotion link must not forward to somebody else's.
    const std::string target = PercentDecode(query.GetOr("u"));
    if (!IsPathOfThisSite(target)) return Page("链接无效", "<p>推广链接无效。</p>\n", 400);
    // html stays empty; a set redirect makes the caller answer with a 302 instead of a page.
    PageAnswer answer;
    answer.redirect = target;
    return answer;
}

PageAnswer SitePage(const FormFields& query)
{
    const std::string page = query.GetOr("p");
    const std::string topic = query.GetOr("t");
    // An empty p means the home page.
    if (page.empty())
        return Page("Kavo加速器", Paragraph("欢迎使用Kavo加速器。") +
                                      "<p><a href=\"/?p=help\">帮助中心</a> <a href=\"/?p=recharge\">充值</a></p>\n");
    if (page == "help")
        return Page("帮助中心", Paragraph("选择地区和节点后点击“开始加速”即可连接。") +
                                    Paragraph("连接失败时请在设置中修复网络，或更换线路与模式后重试。"));
    if (page == "recharge") return Page("账号充值", Paragraph("充值请联系客服，到账后重新登录客户端即可。"));
    if (page == "usercenter" && topic == "register")
        return Page("注册账号", Paragraph("账号由运营方开通，请联系客服注册。"));
    if (page == "usercenter" && topic == "getpass")
        return Page("找回密码", Paragraph("请联系客服并提供绑定的手机号以重设密码。"));
    // Any other combination of p and t gets a 404.
    return NotFound();
}

PageAnswer ClientPage(Store& store, const FormFields& query, const FormFields& form, bool isPost)
{
    const std::string page = query.GetOr("p");
    const std::string topic = query.GetOr("t");
    if (page == "index" && topic == "fastright")
        return Page("Kavo加速器", Paragraph(store.LoadSettings().msg) +
                                      Paragraph("节点数：" + std::to_string(store.LoadCatalogue().nodes.size())));
    // Unknown topics get a 404 before any key lookup is made.
    if (page != "user" || (topic != "xuqi" && topic != "mobile" && topic != "online")) return NotFound();
    const std::string code = query.GetOr("code");
    // An empty code skips the lookup, and an unknown or expired key gives the 403 page.
    const std::optional<Account> account = code.empty() ? std::nullopt : store.FindAccountByKey(code);
    if (!account) return LoginExpired();
    if (topic == "xuqi") return RenewalPage(*account);
    if (topic == "mobile") return MobilePage(store, *account, form, isPost, code);
    return OnlinePage(store, *account, form, isPost, code);
}

} // namespace kavo::server
