#include "proxy_record.h"

#include "text_convert.h"

#include <sstream>

namespace {

const uint32_t kDirect = 1;
const uint32_t kProxy = 2;
const uint32_t kAutoProxyUrl = 4;
const char kHeader[] = "kavo-proxy-record 1";

// Values never hold line feeds in practice; refusing them keeps the line format unambiguous.
bool HasLineBreak(const std::wstring& text) { return text.find_first_of(L"\r\n") != std::wstring::npos; }

// One line of the record. A record saved with CR LF line ends (edited in a Windows editor) still reads;
// a carriage return anywhere else is damage, since the writer never puts one into a value, and a value
// carrying it would be restored to the system as a broken proxy address.
bool ReadRecordLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.find('\r') == std::string::npos;
}

} // namespace

std::string SerializeProxyRecord(const ProxySettings& s)
{
    std::ostringstream out;
    out << kHeader << '\n'
        << s.flags << '\n'
        << WideToUtf8(HasLineBreak(s.server) ? L"" : s.server) << '\n'
        << WideToUtf8(HasLineBreak(s.bypass) ? L"" : s.bypass) << '\n'
        << WideToUtf8(HasLineBreak(s.autoConfigUrl) ? L"" : s.autoConfigUrl) << '\n';
    return out.str();
}

std::optional<ProxySettings> ParseProxyRecord(const std::string& text)
{
    std::istringstream in(text);
    std::string header, flags, server, bypass, url;
    if (!ReadRecordLine(in, header) || header != kHeader) return std::nullopt;
    if (!ReadRecordLine(in, flags) || !ReadRecordLine(in, server) || !ReadRecordLine(in, bypass) ||
        !ReadRecordLine(in, url))
        return std::nullopt;
    if (flags.empty() || flags.find_first_not_of("0123456789") != std::string::npos || flags.size() > 9)
        return std::nullopt;
    ProxySettings s;
    s.flags = static_cast<uint32_t>(std::stoul(flags));
    s.server = Utf8ToWide(server);
    s.bypass = Utf8ToWide(bypass);
    s.autoConfigUrl = Utf8ToWide(url);
    return s;
}

bool PointsAtLocalClient(const ProxySettings& s)
{
    const bool localProxy = (s.flags & kProxy) && s.server.rfind(L"127.0.0.1:", 0) == 0;
    const bool localPac = (s.flags & kAutoProxyUrl) && s.autoConfigUrl.rfind(L"http://127.0.0.1:", 0) == 0 &&
                          s.autoConfigUrl.find(L"/pac/") != std::wstring::npos;
    return localProxy || localPac;
}

ProxySettings HttpProxyForm(int port)
{
    ProxySettings s;
    s.flags = kDirect | kProxy;
    s.server = L"127.0.0.1:" + std::to_wstring(port);
    s.bypass = L"<local>";
    return s;
}

ProxySettings PacForm(const std::wstring& url)
{
    ProxySettings s;
    s.flags = kDirect | kAutoProxyUrl;
    s.autoConfigUrl = url;
    return s;
}

ProxySettings DirectForm() { return ProxySettings(); }
