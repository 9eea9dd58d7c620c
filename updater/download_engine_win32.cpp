#include "download_engine.h"

#include "cancel_signal.h"
#include "download_name.h"
#include "file_system.h"
#include "win32/wininet_session.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace kavo::updater {
namespace {

using win32::ConnectTo;
using win32::HttpConnection;
using win32::HttpUrl;
using win32::InternetHandle;
using win32::OpenRequest;
using win32::QueryHeader;
using win32::SplitHttpUrl;

constexpr int kSendAttempts = 10;
constexpr int kMaxRedirects = 10;
constexpr int kReadRetries = 3;
constexpr DWORD kReadRetryPauseMs = 200;
constexpr DWORD kBlockSize = 10240;
constexpr DWORD kProbeFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_RAW_DATA | INTERNET_FLAG_EXISTING_CONNECT |
                              INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT |
                              INTERNET_FLAG_PRAGMA_NOCACHE;

struct FileCloser
{
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using FileHandle = std::unique_ptr<void, FileCloser>;

// A Location may be relative to the host that sent it.
std::string AbsoluteLocation(const HttpUrl& from, const std::string& location)
{
    if (location.empty() || location.front() != '/') return location;
    return "http://" + from.host + ":" + std::to_string(from.port) + location;
}

// Follows Location headers without transferring anything, so the file is named after the address the
// package really comes from. Whatever goes wrong just ends the probe.
std::string FindNamingUrl(std::string url)
{
    for (int hop = 0; hop < kMaxRedirects; ++hop) {
        const std::optional<HttpUrl> split = SplitHttpUrl(url);
        if (!split) break;
        const HttpConnection connection = ConnectTo(*split);
        if (!connection.connection) break;
        const InternetHandle request = OpenRequest(connection, "HEAD", split->pathAndQuery, kProbeFlags);
        if (!request || !HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0)) break;
        const std::optional<std::string> location = QueryHeader(request.get(), HTTP_QUERY_LOCATION);
        if (!location) break;
        url = AbsoluteLocation(*split, *location);
    }
    return url;
}

bool IsCancelled(const CancelSignal* cancel) { return cancel != nullptr && cancel->IsCancelled(); }

// Servers and proxies fail transiently; each request gets ten tries, one after the other.
bool SendUntilOk(HINTERNET request, const CancelSignal* cancel)
{
    for (int attempt = 0; attempt < kSendAttempts && !IsCancelled(cancel); ++attempt) {
        DWORD status = 0, size = sizeof status;
        if (HttpSendRequestA(request, nullptr, 0, nullptr, 0) &&
            HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
            status == 200)
            return true;
    }
    return false;
}

// Read as text so sizes past 4 GB survive; 0 when the server sent none.
std::uint64_t ContentLength(HINTERNET request)
{
    const std::optional<std::string> text = QueryHeader(request, HTTP_QUERY_CONTENT_LENGTH);
    return text ? std::strtoull(text->c_str(), nullptr, 10) : 0;
}

bool ReadBlock(HINTERNET request, std::vector<char>& block, DWORD& got, const CancelSignal* cancel)
{
    for (int retry = 0; retry <= kReadRetries && !IsCancelled(cancel); ++retry) {
        if (retry > 0) Sleep(kReadRetryPauseMs);
        got = 0;
        if (InternetReadFile(request, block.data(), static_cast<DWORD>(block.size()), &got)) return true;
    }
    return false;
}

bool ExceedsCap(std::uint64_t size, const DownloadRequest& download)
{
    return download.sizeCap != 0 && size > download.sizeCap;
}

// Copies the body block by block. A body shorter than the announced length is a broken transfer,
// not a complete one; so is one longer than the caller's cap, whatever the server announced.
bool ReceiveBody(HINTERNET request, HANDLE file, std::uint64_t total, const DownloadRequest& download)
{
    std::vector<char> block(kBlockSize);
    std::uint64_t soFar = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadBlock(request, block, got, download.cancel)) return false;
        if (got == 0) return total == 0 || soFar == total;
        if (ExceedsCap(soFar + got, download)) return false;
        DWORD written = 0;
        if (!WriteFile(file, block.data(), got, &written, nullptr) || written != got) return false;
        soFar += got;
        if (download.progress) download.progress(total, soFar);
    }
}

std::string FolderWithSeparator(const std::string& folder)
{
    if (folder.back() == '\\' || folder.back() == '/') return folder;
    return folder + '\\';
}

// While a download runs, a cancel closes its internet handle from the cancelling thread, which closes
// the handles below it too and makes Windows end the calls blocked on them. Wine's WinINet does not
// wake a read that is already waiting, so callers must not count on a prompt return.
class AbortOnCancel
{
public:
    AbortOnCancel(CancelSignal* cancel, HttpConnection& connection, std::vector<InternetHandle*> requests)
        : cancel_(cancel), connection_(connection), requests_(std::move(requests))
    {
        if (cancel_)
            cancel_->SetAbort([this] {
                InternetCloseHandle(connection_.session.get());
                closed_ = true;
            });
    }
    // Runs before the handles' own closers, so that handles the abort closed are not closed twice.
    ~AbortOnCancel()
    {
        if (!cancel_) return;
        cancel_->ClearAbort();
        if (!closed_) return;
        for (InternetHandle* request : requests_) (void)request->release();
        (void)connection_.connection.release();
        (void)connection_.session.release();
    }

private:
    CancelSignal* cancel_;
    HttpConnection& connection_;
    std::vector<InternetHandle*> requests_;
    bool closed_ = false;
};

bool Transfer(const DownloadRequest& request, const HttpUrl& split, HttpConnection& connection,
              const std::string& temporaryPath)
{
    InternetHandle head, get;
    AbortOnCancel abort(request.cancel, connection, {&head, &get});
    head = OpenRequest(connection, "HEAD", split.pathAndQuery, INTERNET_FLAG_RELOAD);
    if (!head || !SendUntilOk(head.get(), request.cancel)) return false;
    const std::uint64_t total = ContentLength(head.get());
    if (ExceedsCap(total, request)) return false;
    get = OpenRequest(connection, "GET", split.pathAndQuery, INTERNET_FLAG_RELOAD);
    if (!get || !SendUntilOk(get.get(), request.cancel)) return false;

    FileHandle file(CreateFileA(temporaryPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        (void)file.release();
        return false;
    }
    const bool received = ReceiveBody(get.get(), file.get(), total, request);
    return received && !IsCancelled(request.cancel);
}

} // namespace

bool DownloadFile(const DownloadRequest& request, std::string& chosenName)
{
    if (request.url.empty() || request.destinationFolder.empty() || IsCancelled(request.cancel)) return false;
    const std::optional<HttpUrl> split = SplitHttpUrl(request.url);
    if (!split) return false;
    HttpConnection connection = ConnectTo(*split);
    if (!connection.connection) return false;
    const std::optional<std::string> name = DownloadFileName(FindNamingUrl(request.url));
    if (!name) return false;
    chosenName = *name;
    const std::string finalPath = FolderWithSeparator(request.destinationFolder) + *name;
    const std::string temporaryPath = finalPath + ".zel";

    const bool received = Transfer(request, *split, connection, temporaryPath);
    // The final file is touched only now: a failed transfer leaves the old one as it was.
    return received && RenameFile(NarrowPathToWide(temporaryPath), NarrowPathToWide(finalPath));
}

} // namespace kavo::updater
