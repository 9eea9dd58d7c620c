#include "service_api.h"

#include "http_client.h"
#include "service_answer.h"

#include <sstream>

#ifndef KAVO_BUILTIN_SERVICE_HOSTS
#define KAVO_BUILTIN_SERVICE_HOSTS "127.0.0.1"
#endif

namespace {

std::vector<std::string> SplitHosts(const std::string& text)
{
    std::vector<std::string> hosts;
    std::stringstream stream(text);
    std::string host;
    while (std::getline(stream, host, ','))
        if (!host.empty()) hosts.push_back(host);
    return hosts;
}

} // namespace

std::vector<std::string> BuiltInServiceHosts()
{
    // Only the build decides: an override from the environment would let anything that can plant a
    // variable in the user's session point the client, and the password digest it sends, elsewhere.
    std::vector<std::string> hosts = SplitHosts(KAVO_BUILTIN_SERVICE_HOSTS);
    // Fewer names than hosts: the last one is tried again, so there are always five attempts after the first.
    if (hosts.empty()) hosts.push_back("127.0.0.1");
    while (hosts.size() < static_cast<size_t>(kBuiltInHostCount)) hosts.push_back(hosts.back());
    hosts.resize(kBuiltInHostCount);
    return hosts;
}

std::string BuiltInBaseAddress(const std::string& host, const std::string& port)
{
    return "http://" + host + ":" + port + "/client.php?p=apipc";
}

std::string CallServiceApi(const std::string& operationSuffix, const std::string& postFields, std::string& baseAddress,
                           const ServiceFallback& fallback)
{
    HttpClient client;
    std::string body;
    for (int attempt = 0; attempt <= kBuiltInHostCount; ++attempt) {
        if (attempt > 0) {
            const size_t index = static_cast<size_t>(attempt - 1);
            const std::string host = index < fallback.hosts.size() ? fallback.hosts[index] : std::string();
            baseAddress = BuiltInBaseAddress(host, fallback.port);
        }
        body = client.Post(baseAddress + operationSuffix, postFields);
        Json::Value root;
        if (ParseServiceAnswer(body, root)) break;
    }
    return body;
}
