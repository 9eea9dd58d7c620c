/*
 * Sends account reports as independent POSTs. Send builds each request from the base address plus
 * a request suffix, with an "AccessKey=" body followed by the caller's extra fields.
 * ReadReportAnswer turns the answers that are read into a number. The reporter keeps only its two
 * strings, and each call makes its own HttpClient.
 */
#include "online_report.h"

#include "http_client.h"
#include "service_answer.h"

int32_t ReadReportAnswer(const std::string& body)
{
    Json::Value root;
    // A body that fails to parse or is a refusal gives 0, the same as a service answering code 0.
    if (!ParseServiceAnswer(body, root) || IsRefusal(root)) return 0;
    return ReadInt(root, "Ok_Code");
}

OnlineReporter::OnlineReporter(std::string baseAddress, std::string accessKey)
    : baseAddress_(std::move(baseAddress)), accessKey_(std::move(accessKey))
{}

// A fresh transfer handle per request: the requests come from different threads and may overlap.
std::string OnlineReporter::Send(const char* suffix, const std::string& extra) const
{
    HttpClient client;
    return client.Post(baseAddress_ + suffix, "AccessKey=" + accessKey_ + extra);
}

// The answer is dropped, so nothing reports whether other logins were thrown off.
void OnlineReporter::KickOtherLogins() const { Send("&t=outline", ""); }

int32_t OnlineReporter::ReportFastOk(const std::string& extra) const
{
    return ReadReportAnswer(Send("&t=ss_fastok", extra));
}

int32_t OnlineReporter::ReportFastOnline(const std::string& extra) const
{
    return ReadReportAnswer(Send("&t=ss_fastonline", extra));
}

void OnlineReporter::ReportFastOver(const std::string& extra) const { Send("&t=ss_overfast", extra); }
