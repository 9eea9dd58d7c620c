// "softinfo" and "pc_login": the two requests of the login window.
#include "api_operations.h"
#include "digest.h"
#include "json_answer.h"
#include "local_time.h"

#include <algorithm>
#include <cctype>

namespace kavo::server {
namespace {

// True only for exactly 32 hexadecimal digits, in either case. The password arrives already
// hashed, so any other shape is refused as bad login data before the name is converted, throttled
// or looked up.
bool IsMd5Hex(const std::string& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Takes a copy and lowers it byte by byte through unsigned char, which keeps std::tolower defined
// for bytes above 0x7F. Used to compare digests regardless of case, so "AB12…" matches a stored
// "ab12…".
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Builds the "member" object the login answer carries. The access key is whatever the caller put
// in the account, so PcLogin sets the new key before calling this. The 64-bit fields are cast to
// Json::Int64 so they are written as integers.
Json::Value MemberJson(const Account& account)
{
    Json::Value member(Json::objectValue);
    member["AccessKey"] = account.accessKey;
    member["user_id"] = static_cast<Json::Int64>(account.id);
    member["user_name"] = account.name;
    member["user_endtime"] = account.endTime;
    member["conn_md5"] = static_cast<Json::Int64>(account.connMd5);
    member["group_name"] = account.groupName;
    member["group_id"] = static_cast<Json::Int64>(account.groupId);
    member["radiusids"] = account.radiusids;
    member["usecount"] = static_cast<Json::Int64>(account.usecount);
    member["mobile"] = account.mobile;
    return member;
}

} // namespace

// Settings are read on every request, so a change made by the versions command shows on the next
// call. An empty stored domain falls back to the Host the request was sent to.
Json::Value SoftInfo(ApiContext& context, const FormFields&)
{
    const ServiceSettings settings = context.store.LoadSettings();
    Json::Value answer(Json::objectValue);
    // The client reads the versions as text and converts them itself.
    answer["domain"] = settings.domain.empty() ? context.host : settings.domain;
    answer["dbver"] = settings.dbver;
    answer["otherver"] = settings.otherver;
    answer["softver"] = settings.softver;
    answer["msg"] = settings.msg;
    return answer;
}

Json::Value PcLogin(ApiContext& context, const FormFields& fields)
{
    Json::Value request;
    if (!ParseJson(fields.GetOr("d"), request) || !request.isObject() || !request["username"].isString() ||
        !request["password"].isString() || !IsMd5Hex(request["password"].asString()))
        return RefusalEnvelope(Refusal::BadLoginData);
    // The name is converted to UTF-8 before any check or lookup, so the NUL test, the throttle and
    // the store all see the stored form of the name.
    const std::string name = ClientTextToUtf8(request["username"].asString());
    // A NUL cannot be part of any stored name (and PostgreSQL refuses it in text).
    if (name.find('\0') != std::string::npos) return RefusalEnvelope(Refusal::BadCredentials);
    LoginThrottle* throttle = context.loginThrottle;
    // The throttle is asked before the lookup, so a refused client learns nothing about whether
    // the name exists. Without a throttle, logins are not limited.
    if (throttle && !throttle->Admit(context.clientAddress, name)) return RefusalEnvelope(Refusal::TooManyAttempts);
    std::optional<Account> account = context.store.FindAccountByName(name);
    // An unknown name and a wrong password give the same refusal, and both count as a failure for
    // the throttle.
    if (!account || Lower(request["password"].asString()) != Lower(account->passwordMd5)) {
        if (throttle) throttle->RecordFailure(name);
        return RefusalEnvelope(Refusal::BadCredentials);
    }
    // Expiry is tested only after the password matched, so only the holder learns that the account
    // has expired, and an expired login is not counted as a failure. The comparison is textual, so
    // it orders times correctly only while both sides share one fixed-width form, the form
    // NormaliseEndTime gives stored end times.
    if (account->endTime < LocalTimeText()) return RefusalEnvelope(Refusal::AccountExpired);
    // Each successful login replaces the account's access key, and RecordLogin stores the new key
    // before the answer that carries it is returned.
    account->accessKey = RandomHex(16);
    context.store.RecordLogin(account->id, account->accessKey);
    Json::Value answer(Json::objectValue);
    answer["member"] = MemberJson(*account);
    return answer;
}

} // namespace kavo::server
