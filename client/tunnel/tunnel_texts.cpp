/*
 * Defines the fixed log texts and builds the ones that carry a name, address or code, converting
 * narrow text with AnsiToWide before joining the parts.
 */
#include "tunnel_texts.h"

#include "text_convert.h"

namespace tunnel_texts {

const wchar_t kUnexpectedDrop[] = L"意外断开，可能被远程中断！";
const wchar_t kDialTimedOut[] = L"连接超时!";
const wchar_t kLineClosed[] = L"连接已断开!";
const wchar_t kLeftOverLineEnded[] = L"已清除上次运行留下的拨号连接。";

std::wstring DomainNotResolved(const std::string& name)
{
    return L"无法解析路由域名：" + AnsiToWide(name) + L"，已跳过";
}

std::wstring RouteEntryRejected(const std::string& address, const std::string& mask)
{
    return L"路由条目无效：" + AnsiToWide(address) + L"/" + AnsiToWide(mask) + L"，已跳过";
}

std::wstring RasStateText(uint32_t state)
{
    // Unlisted states such as 4, 6, 10 and 14 fall to the default and return an empty string.
    switch (state) {
    case 0:
        return L"正在打开端口...";
    case 1:
        return L"端口已经打开.";
    case 2:
        return L"正在连接设备...";
    case 3:
        return L"设备已经连接.";
    case 5:
        return L"正在验证您的用户名和密码...";
    case 7:
        return L"再次验证用户名和密码...";
    case 8:
        return L"回收验证...";
    case 9:
        // This text alone ends with a line break.
        return L"改变密码请求...\n";
    case 11:
        return L"计算连接速度...";
    case 12:
        return L"验证通过，正在配置中...";
    case 13:
        return L"重新验证...";
    case 15:
        return L"准备返回...";
    case 16:
        return L"等待设备重置...";
    case 17:
        return L"等待返回...";
    case 18:
        return L"登录成功.";
    case 19:
        return L"开始验证...";
    case 20:
        return L"返回成功.";
    case 21:
        return L"登录网络.";
    case 22:
        return L"Subentry connected.";
    case 23:
        return L"Subentry disconnected.";
    case 0x2000:
        return L"连接成功！";
    case 0x2001:
        return L"正在断开连接...";
    default:
        return std::wstring();
    }
}

std::wstring RasErrorLine(uint32_t code, const std::wstring& systemText)
{
    // For example, code 691 with system text T gives T followed by ",代码：691".
    const std::wstring number = std::to_wstring(code);
    // For 749 the system text is dropped entirely.
    if (code == 749) return L"没有选择有效加速节点！代码：" + number;
    return systemText + L",代码：" + number;
}

} // namespace tunnel_texts
