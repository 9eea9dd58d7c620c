/*
 * Wraps the WinINet steps of an HTTP fetch. SplitHttpUrl cracks a URL into host, credentials, port
 * and path with query; ConnectTo opens a session with a receive timeout and connects to that host;
 * OpenRequest and QueryHeader then work on the connection and request. Every handle is owned by an
 * InternetHandle, so it closes when dropped.
 */
#include "wininet_session.h"

#include <vector>

namespace kavo::updater::win32 {
namespace {

constexpr DWORD kHostChars = 256, kUserChars = 128, kPasswordChars = 128, kPathChars = 2084;
// A stalled server must not hold the updater for ever; the user can still cancel meanwhile.
constexpr DWORD kReceiveTimeoutMs = 30000;

} // namespace

std::optional<HttpUrl> SplitHttpUrl(const std::string& url)
{
    // Each part gets its own buffer with its length passed in, so InternetCrackUrlA copies the
    // parts into them instead of pointing into the URL.
    std::vector<char> host(kHostChars), user(kUserChars), password(kPasswordChars), path(kPathChars), extra(kPathChars);
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host.data(), parts.dwHostNameLength = kHostChars;
    parts.lpszUserName = user.data(), parts.dwUserNameLength = kUserChars;
    parts.lpszPassword = password.data(), parts.dwPasswordLength = kPasswordChars;
    parts.lpszUrlPath = path.data(), parts.dwUrlPathLength = kPathChars;
    // The query is asked for separately and joined again, so the request path keeps it on every
    // WinINet version.
    parts.lpszExtraInfo = extra.data(), parts.dwExtraInfoLength = kPathChars;
    // Only plain http is accepted; https and every other scheme give nothing.
    if (url.empty() || !InternetCrackUrlA(url.c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTP)
        return std::nullopt;
    HttpUrl split;
    split.host = host.data();
    split.user = user.data();
    split.password = password.data();
    split.port = parts.nPort;
    split.pathAndQuery = std::string(path.data()) + extra.data();
    // An empty path and query becomes "/", and one that does not start with a slash gets one in
    // front.
    if (split.pathAndQuery.empty() || split.pathAndQuery.front() != '/') split.pathAndQuery.insert(0, "/");
    return split;
}

HttpConnection ConnectTo(const HttpUrl& url)
{
    HttpConnection connection;
    connection.session.reset(InternetOpenA("ZelDown", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    // A failed session leaves the connection empty too, so callers see both handles empty.
    if (!connection.session) return connection;
    DWORD timeout = kReceiveTimeoutMs;
    InternetSetOptionA(connection.session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    connection.connection.reset(InternetConnectA(
        connection.session.get(), url.host.c_str(), url.port, url.user.empty() ? nullptr : url.user.c_str(),
        url.password.empty() ? nullptr : url.password.c_str(), INTERNET_SERVICE_HTTP, 0, 0));
    return connection;
}

InternetHandle OpenRequest(const HttpConnection& connection, const char* verb, const std::string& path, DWORD flags)
{
    return InternetHandle(
        HttpOpenRequestA(connection.connection.get(), verb, path.c_str(), "HTTP/1.1", "", nullptr, flags, 0));
}

std::optional<std::string> QueryHeader(HINTERNET request, DWORD which)
{
    std::vector<char> text(kPathChars);
    DWORD size = static_cast<DWORD>(text.size());
    // On success size holds the length written without the terminator, so the string takes exactly
    // the header text.
    if (!HttpQueryInfoA(request, which, text.data(), &size, nullptr)) return std::nullopt;
    return std::string(text.data(), size);
}

} // namespace kavo::updater::win32
