#include "http_client.h"

#include <curl/curl.h>

#include <mutex>

namespace {

const char kUserAgent[] =
    "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Trident/4.0; Mozilla/4.0 (compatible; MSIE 6.0; "
    "Windows NT 5.1; SV1) ; .NET CLR 1.1.4322; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; .NET CLR 3.5.21022; "
    ".NET CLR 3.0.4506.2152; .NET CLR 3.5.30729; SE 2.X MetaSr 1.0)";

// curl_easy_init would run libcurl's global set-up implicitly, which is not safe from several threads
// at once; the login window starts two request threads together.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpClient::HttpClient(std::size_t answerCap) : answerCap_(answerCap)
{
    InitCurlOnce();
    handle_ = curl_easy_init();
}

HttpClient::~HttpClient()
{
    if (handle_) curl_easy_cleanup(handle_);
}

size_t HttpClient::AppendToAnswer(char* data, size_t size, size_t count, void* client)
{
    HttpClient& self = *static_cast<HttpClient*>(client);
    const size_t length = size * count;
    if (length > self.answerCap_ - self.answer_.size()) {
        // Returning less than was handed over makes libcurl abort the transfer.
        self.answerTooLong_ = true;
        return 0;
    }
    self.answer_.append(data, length);
    return length;
}

std::string HttpClient::Post(const std::string& address, const std::string& postFields, const std::string& referrer)
{
    answer_.clear();
    answerTooLong_ = false;
    if (!handle_) return answer_;

    // Reset keeps the handle's open connections, name cache and cookies.
    curl_easy_reset(handle_);
    curl_easy_setopt(handle_, CURLOPT_AUTOREFERER, 1L);
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, 15000L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    curl_easy_setopt(handle_, CURLOPT_HEADER, includeHeaders_);
    // The cookie engine is switched on once per handle; it survives the reset with the cookies, and
    // libcurl keeps the file name of each such call until the handle is cleaned up.
    if (!cookieEngineOn_) curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
    cookieEngineOn_ = true;
    curl_easy_setopt(handle_, CURLOPT_DNS_CACHE_TIMEOUT, 1L);
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(handle_, CURLOPT_BUFFERSIZE, 0x500000L);
    curl_easy_setopt(handle_, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &HttpClient::AppendToAnswer);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    // A service that announces an oversized body is not read at all.
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(answerCap_));
    if (!referrer.empty()) curl_easy_setopt(handle_, CURLOPT_REFERER, referrer.c_str());
    curl_easy_setopt(handle_, CURLOPT_URL, address.c_str());
    // Set even when empty, so that every request is a POST. The size is given so that fields are sent
    // exactly as they are.
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postFields.size()));
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, postFields.c_str());
    curl_easy_perform(handle_);
    if (answerTooLong_) answer_.clear();

    std::string answer;
    answer.swap(answer_);
    return answer;
}
