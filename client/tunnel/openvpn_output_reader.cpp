#include "openvpn_output_reader.h"

#include <algorithm>

namespace {

const char kUserPrompt[] = "Enter Auth Username:";
const char kPasswordPrompt[] = "Enter Auth Password:";
const char kDhcpPhrase[] = "driver to set a DHCP IP/netmask of ";
const size_t kAddressMax = 16;

// Phrases that only report: a status line and, for some, a progress or connected notification.
struct InfoPhrase
{
    const char* phrase;
    const wchar_t* log;
    int32_t code; // -1: no notification
    int32_t value;
};
const InfoPhrase kInfoPhrases[] = {
    {"Peer Connection Initiated", L"验证通过，检测本地配置...", 0, 50},
    {"Successful ARP Flush on interface", L"成功连接，路由设置中...", -1, 0},
    {"Initialization Sequence Completed", L"连接成功！", 1, 0},
};

// Phrases that end the connection; the first one found in the table's order decides.
struct FinalPhrase
{
    const char* phrase;
    const wchar_t* log;
    int32_t result;
};
const FinalPhrase kFinalPhrases[] = {
    {"Connection reset, restarting", L"远程中断连接！代码:8", kOvpnReset},
    {"AUTH_FAILED", L"可能帐号已在线或者已过期！代码:0", kOvpnAccountRefused},
    {"ERROR:  This version of OpenVPN", L"虚拟网卡版本存在问题！代码:2", kOvpnDriverVersion},
    {"There are no TAP-Win32 adapters", L"没有找到虚拟网卡！代码:3", kOvpnNoAdapter},
    {"Connection timed out", L"连接超时！代码:4", kOvpnTimedOut},
    {"TLS Error: TLS handshake failed", L"代码:4", kOvpnTimedOut},
    {"Connection refused", L"代码:4", kOvpnTimedOut},
    {"Re-using SSL/TLS context", L"连接有误！代码:4", kOvpnTimedOut},
    {"All TAP-Win32 adapters on this system are currently in use", L"网卡可能被禁用！代码:3", kOvpnNoAdapter},
    {"Exiting", L"连接已断开！代码:6", kOvpnStopped},
};

size_t LongestPhrase()
{
    size_t longest = sizeof(kDhcpPhrase) - 1 + kAddressMax;
    for (const auto& p : kFinalPhrases) longest = std::max(longest, std::char_traits<char>::length(p.phrase));
    for (const auto& p : kInfoPhrases) longest = std::max(longest, std::char_traits<char>::length(p.phrase));
    return longest;
}

// Position just past the first occurrence of phrase that ends inside the new chunk (after `fresh`
// bytes of carried text), or npos.
size_t FindEndingInChunk(std::string_view text, size_t fresh, std::string_view phrase)
{
    for (size_t at = text.find(phrase); at != std::string_view::npos; at = text.find(phrase, at + 1)) {
        if (at + phrase.size() > fresh) return at + phrase.size();
    }
    return std::string_view::npos;
}

OpenVpnStep Log(const wchar_t* line)
{
    OpenVpnStep step;
    step.log = line;
    return step;
}

OpenVpnStep Notify(int32_t code, int32_t value)
{
    OpenVpnStep step;
    step.kind = OpenVpnStep::kNotify;
    step.code = code;
    step.value = value;
    return step;
}

OpenVpnStep WithBytes(OpenVpnStep::Kind kind, std::string bytes)
{
    OpenVpnStep step;
    step.kind = kind;
    step.bytes = std::move(bytes);
    return step;
}

// The address follows the phrase; the child prints it as "a.b.c.d/mask ...".
std::string AddressAfter(std::string_view text, size_t start)
{
    std::string_view rest = text.substr(start, kAddressMax);
    return std::string(rest.substr(0, rest.find('/')));
}

} // namespace

OpenVpnOutputReader::OpenVpnOutputReader(std::string userName, std::string password)
    : userName_(std::move(userName)), password_(std::move(password))
{}

OpenVpnChunkResult OpenVpnOutputReader::ReadChunk(std::string_view chunk)
{
    const std::string text = carry_ + std::string(chunk);
    const size_t fresh = carry_.size();
    const std::string_view view(text);
    // Prompts are answered only when nothing follows them: the child is then waiting for input. The chunk's
    // own last line is what the child's prompts normally are; the carried text adds a prompt cut in two.
    const auto isLastLine = [](std::string_view where, std::string_view prompt) {
        const size_t feed = where.rfind('\n');
        return (feed == std::string_view::npos ? where : where.substr(feed + 1)) == prompt;
    };
    const auto prompted = [&](std::string_view prompt) {
        return isLastLine(chunk, prompt) || isLastLine(view, prompt);
    };

    OpenVpnChunkResult result;
    auto& steps = result.steps;
    if (prompted(kUserPrompt)) {
        steps.push_back(Log(L"正在验证您的用户名.."));
        steps.push_back(WithBytes(OpenVpnStep::kAnswer, userName_));
    }
    if (prompted(kPasswordPrompt)) {
        steps.push_back(Log(L"正在验证您的密码..."));
        steps.push_back(WithBytes(OpenVpnStep::kAnswer, password_));
        steps.push_back(Notify(0, 20));
    }
    // The address is taken before the connected notification of the same chunk: the owner looks for the
    // tunnel interface by this address as soon as it hears of the connection.
    const size_t address = FindEndingInChunk(view, fresh, kDhcpPhrase);
    if (address != std::string_view::npos)
        steps.push_back(WithBytes(OpenVpnStep::kLocalAddress, AddressAfter(view, address)));
    for (const auto& info : kInfoPhrases) {
        if (FindEndingInChunk(view, fresh, info.phrase) == std::string_view::npos) continue;
        steps.push_back(Log(info.log));
        if (info.code >= 0) steps.push_back(Notify(info.code, info.value));
    }
    for (const auto& end : kFinalPhrases) {
        if (FindEndingInChunk(view, fresh, end.phrase) == std::string_view::npos) continue;
        steps.push_back(Log(end.log));
        result.final = true;
        result.resultCode = end.result;
        break;
    }

    static const size_t keep = LongestPhrase();
    carry_ = text.size() > keep ? text.substr(text.size() - keep) : text;
    return result;
}
