// Thin ownership of WinINet handles and the URL splitting both the redirect probe and the transfer use.
#pragma once
#include <windows.h>
#include <wininet.h>

#include <memory>
#include <optional>
#include <string>

namespace kavo::updater::win32 {

struct InternetHandleCloser
{
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

struct HttpUrl
{
    std::string host, user, password;
    INTERNET_PORT port = 80;
    std::string pathAndQuery; // "/" when the URL has no path
};

// Nothing for URLs that cannot be split or whose scheme is not plain http.
std::optional<HttpUrl> SplitHttpUrl(const std::string& url);

// An internet handle and a connection to the URL's host; both empty on failure.
struct HttpConnection
{
    InternetHandle session;
    InternetHandle connection;
};
HttpConnection ConnectTo(const HttpUrl& url);

InternetHandle OpenRequest(const HttpConnection& connection, const char* verb, const std::string& path, DWORD flags);

// A header as text; nothing when the response lacks it.
std::optional<std::string> QueryHeader(HINTERNET request, DWORD which);

} // namespace kavo::updater::win32
