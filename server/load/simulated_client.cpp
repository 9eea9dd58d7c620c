#include "simulated_client.h"

#include <json/json.h>

#include <chrono>
#include <memory>

namespace kavo::server::load {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

bool ReadAnswer(const std::string& text, Json::Value& json)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &json, &errors) && json.isObject() &&
           !json.isMember("Error_Code");
}

} // namespace

std::string SourceAddressOf(int index)
{
    return "127.1." + std::to_string(index / 250 % 250) + "." + std::to_string(index % 250 + 1);
}

SimulatedClient::SimulatedClient() : curl_(curl_easy_init())
{
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 30L);
    // The client asks for gzip where it can; the answers are decoded as it would decode them.
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "gzip");
    // One connection at a time: the previous client's is closed when the next one connects, as a client
    // that ends closes its own, instead of idling on the service until its keep-alive time-out.
    curl_easy_setopt(curl_, CURLOPT_MAXCONNECTS, 1L);
}

SimulatedClient::~SimulatedClient() { curl_easy_cleanup(curl_); }

bool SimulatedClient::Post(const std::string& base, const std::string& operation, const std::string& body,
                           LatencySummary& summary, std::string& answer)
{
    const std::string url = base + "/client.php?p=apipc&t=" + operation;
    answer.clear();
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    const auto start = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(curl_);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    Json::Value json;
    const bool ok = code == CURLE_OK && status == 200 && ReadAnswer(answer, json);
    summary.Add(operation, micros, ok);
    return ok;
}

void SimulatedClient::Visit(const std::string& base, const std::string& sourceAddress, const ClientPlan& plan,
                            LatencySummary& summary)
{
    // A new source address needs a new connection: the kept-alive one came from the previous client's.
    curl_easy_setopt(curl_, CURLOPT_INTERFACE, sourceAddress.c_str());
    std::string answer;
    const std::string login = "d={\"password\":\"" + plan.passwordMd5 + "\",\"username\":\"" + plan.user + "\"}\n";
    if (!Post(base, "pc_login", login, summary, answer)) return;
    Json::Value member;
    ReadAnswer(answer, member);
    const std::string key = member["member"]["AccessKey"].asString();
    if (!Post(base, "vpnlist", "", summary, answer)) return;
    if (!Post(base, "pc_Get_FuZai", "like=全部", summary, answer)) return;
    if (!Post(base, "ss_fastok", "AccessKey=" + key + "&jdip=127.0.0.1", summary, answer)) return;
    Json::Value opened;
    ReadAnswer(answer, opened);
    const std::string session = "&onlineid=" + std::to_string(opened["Ok_Code"].asInt64());
    for (int i = 0; i < plan.heartbeats; ++i)
        if (!Post(base, "ss_fastonline", "AccessKey=" + key + session, summary, answer)) return;
    Post(base, "ss_overfast", "AccessKey=" + key + session, summary, answer);
}

} // namespace kavo::server::load
