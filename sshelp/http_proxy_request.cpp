/*
 * Parses the head of a request to the HTTP proxy from the bytes read so far. ReadHttpProxyRequest
 * finds the blank line and splits the request line. It then either reads a CONNECT authority, or
 * turns an absolute http target into an origin-form line and lets PassHeaders copy the headers and
 * set the body size. The result stays NeedMore until the head is complete and becomes Bad on the
 * first failed check.
 */
#include "http_proxy_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

const std::string_view kHeadEnd = "\r\n\r\n";

HttpProxyRequest Refuse(const char* error)
{
    HttpProxyRequest request;
    request.status = ParseStatus::Bad;
    request.error = error;
    return request;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "host", "host:port", "[v6]" or "[v6]:port" into host and port (defaultPort when none is written).
bool SplitAuthority(std::string_view authority, uint16_t defaultPort, std::string& host, uint16_t& port)
{
    std::string_view portText;
    // A bracketed host ends at "]", and only ":port" may follow it. An unbracketed authority
    // splits at its last colon: "example.com:8080" gives port 8080, while "example.com" has no
    // colon and keeps the whole text as host.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) portText = rest.substr(1);
    } else {
        const size_t colon = authority.rfind(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (host.empty() || host.find_first_of(" \t@/") != std::string::npos) return false;
    // When no port is written the default is used, and a default of 0 refuses, so a CONNECT target
    // must carry a port. A written port must be all digits and 1 to 65535.
    if (portText.empty()) return port = defaultPort, defaultPort != 0;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (error != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// The head passed in stops before its blank line, so its last line has no CRLF and ends the loop
// through the npos branch.
std::vector<std::string_view> Lines(std::string_view head)
{
    std::vector<std::string_view> lines;
    while (!head.empty()) {
        const size_t end = head.find("\r\n");
        lines.push_back(head.substr(0, end));
        if (end == std::string_view::npos) break;
        head.remove_prefix(end + 2);
    }
    return lines;
}

// The request line's target in absolute form into host, port and the origin-form path.
bool SplitAbsoluteTarget(std::string_view target, HttpProxyRequest& request, std::string_view& path)
{
    const std::string_view scheme = "http://";
    if (target.size() <= scheme.size() || !EqualsNoCase(target.substr(0, scheme.size()), scheme)) return false;
    target.remove_prefix(scheme.size());
    const size_t slash = std::min(target.find_first_of("/?"), target.size());
    path = slash < target.size() ? target.substr(slash) : "/";
    return SplitAuthority(target.substr(0, slash), 80, request.host, request.port);
}

// Copies the header lines except the proxy's own, and reads the body's size.
bool PassHeaders(const std::vector<std::string_view>& lines, HttpProxyRequest& request)
{
    bool chunked = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        const std::string_view name = line.substr(0, colon), value = Trim(line.substr(colon + 1));
        if (EqualsNoCase(name, "Proxy-Connection") || EqualsNoCase(name, "Proxy-Authorization")) continue;
        // Any Transfer-Encoding line, whatever its value or position, makes bodySize -1 after the
        // loop, overriding every Content-Length. With several Content-Length lines the last one
        // counts, and an empty or non-numeric one refuses the head.
        if (EqualsNoCase(name, "Transfer-Encoding")) chunked = true;
        if (EqualsNoCase(name, "Content-Length")) {
            long long size = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
            if (error != std::errc() || end != value.data() + value.size() || size < 0) return false;
            request.bodySize = size;
        }
        request.originHead.append(line).append("\r\n");
    }
    if (chunked) request.bodySize = -1;
    request.originHead += "\r\n";
    return true;
}

} // namespace

HttpProxyRequest ReadHttpProxyRequest(std::string_view bytes)
{
    // Only the first 32 KiB are searched, so a blank line beyond them does not count. A buffer of
    // that size without one is refused, and a shorter one stays NeedMore.
    const size_t end = bytes.substr(0, kHttpHeadMax).find(kHeadEnd);
    if (end == std::string_view::npos) {
        if (bytes.size() >= kHttpHeadMax) return Refuse("Request Header Fields Too Large");
        return {};
    }
    const std::vector<std::string_view> lines = Lines(bytes.substr(0, end));
    // At most 100 header lines may follow the request line. A head that starts with the blank line
    // gives no lines and gets the same refusal.
    if (lines.empty() || lines.size() > kHttpHeaderLinesMax + 1) return Refuse("Request Header Fields Too Large");
    const std::string_view requestLine = lines[0];
    // The method ends at the first space and the version starts after the last, so the target is
    // everything between them. A line with only one space is refused.
    const size_t firstSpace = requestLine.find(' '), lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) return Refuse("Bad Request");
    const std::string_view method = requestLine.substr(0, firstSpace),
                           target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1),
                           version = requestLine.substr(lastSpace + 1);
    if (method.empty() || target.empty() || version.substr(0, 7) != "HTTP/1.") return Refuse("Bad Request");

    HttpProxyRequest request;
    // The count includes the blank line, so the caller finds any body or tunnel bytes at headSize.
    request.headSize = end + kHeadEnd.size();
    if (method == "CONNECT") {
        request.isConnect = true;
        if (!SplitAuthority(target, 0, request.host, request.port)) return Refuse("Bad Request");
    } else {
        std::string_view path;
        if (!SplitAbsoluteTarget(target, request, path)) return Refuse("Bad Request");
        request.originHead.append(method).append(" ").append(path).append(" ").append(version).append("\r\n");
        if (!PassHeaders(lines, request)) return Refuse("Bad Request");
    }
    request.status = ParseStatus::Done;
    return request;
}
