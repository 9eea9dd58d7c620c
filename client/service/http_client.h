// One conversation with the operator's service over libcurl's easy interface: every request is a POST of
// "&"-joined fields (sent as they are, without percent-encoding) and the answer is the body as it arrived.
// Transfer errors are not reported: a failed request yields whatever arrived, usually nothing, and the
// caller's JSON reading decides. An answer longer than the cap is cut off at once and yields nothing, so a
// hostile or broken service cannot make the client hold an answer of any size. Each thread that talks to
// the service makes its own client.
#pragma once

#include <cstddef>
#include <string>

typedef void CURL;

// No service answer comes near this; the largest, the node catalogue, is a few hundred kilobytes.
constexpr std::size_t kServiceAnswerCap = 32u << 20;

class HttpClient
{
public:
    explicit HttpClient(std::size_t answerCap = kServiceAnswerCap);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // One request: at most 15 s to connect and 15 s in all. An empty referrer sends none.
    std::string Post(const std::string& address, const std::string& postFields,
                     const std::string& referrer = std::string());

private:
    static size_t AppendToAnswer(char* data, size_t size, size_t count, void* client);

    long includeHeaders_ = 0; // every caller reads the body only
    bool cookieEngineOn_ = false;
    CURL* handle_ = nullptr;
    std::size_t answerCap_;
    bool answerTooLong_ = false;
    std::string answer_;
};
