// One conversation with the operator's service over libcurl's easy interface: every request is a POST of
// "&"-joined fields (sent as they are, without percent-encoding) and the answer is the body as it arrived.
// Transfer errors are not reported: a failed request yields whatever arrived, usually nothing, and the
// caller's JSON reading decides. Each thread that talks to the service makes its own client.
#pragma once

#include <string>

typedef void CURL;

class HttpClient
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // One request: at most 15 s to connect and 15 s in all. An empty referrer sends none.
    std::string Post(const std::string& address, const std::string& postFields,
                     const std::string& referrer = std::string());

private:
    static size_t AppendToAnswer(char* data, size_t size, size_t count, void* answer);

    long includeHeaders_ = 0; // every caller reads the body only
    bool cookieEngineOn_ = false;
    CURL* handle_ = nullptr;
    std::string answer_;
};
