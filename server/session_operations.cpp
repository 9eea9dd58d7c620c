// "outline", "ss_fastok", "ss_fastonline" and "ss_overfast": the account's online sessions. Every one
// names the login by its "AccessKey"; sessions belong to the login that opened them, so "outline" can end
// the account's other logins' sessions and leave the caller's own.
#include "api_operations.h"
#include "json_answer.h"

namespace kavo::server {
namespace {

std::optional<Account> CallerAccount(ApiContext& context, const FormFields& fields)
{
    const std::string key = fields.GetOr("AccessKey");
    if (key.empty()) return std::nullopt;
    return context.store.FindAccountByKey(key);
}

// The session named by "onlineid"; 0, which no session has, when the field is missing or not an id.
std::int64_t SessionIdOf(const FormFields& fields) { return ParseId(fields.GetOr("onlineid")).value_or(0); }

} // namespace

Json::Value KickOtherLogins(ApiContext& context, const FormFields& fields)
{
    const std::optional<Account> account = CallerAccount(context, fields);
    if (!account) return RefusalEnvelope(Refusal::BadAccessKey);
    return OkCodeEnvelope(context.store.EndOtherSessions(account->id, fields.GetOr("AccessKey")));
}

Json::Value FastOk(ApiContext& context, const FormFields& fields)
{
    const std::optional<Account> account = CallerAccount(context, fields);
    if (!account) return RefusalEnvelope(Refusal::BadAccessKey);
    const std::string node = ClientTextToUtf8(fields.GetOr("jdip"));
    if (node.empty()) return RefusalEnvelope(Refusal::MissingNode);
    const std::optional<std::int64_t> id = context.store.OpenSession(account->id, fields.GetOr("AccessKey"), node,
                                                                     account->usecount, kSessionStaleSeconds);
    if (!id) return RefusalEnvelope(Refusal::SessionLimit);
    return OkCodeEnvelope(*id);
}

Json::Value FastOnline(ApiContext& context, const FormFields& fields)
{
    const std::optional<Account> account = CallerAccount(context, fields);
    if (!account) return RefusalEnvelope(Refusal::BadAccessKey);
    const std::int64_t id = SessionIdOf(fields);
    if (id == 0 || !context.store.TouchSession(account->id, id, kSessionStaleSeconds))
        return RefusalEnvelope(Refusal::UnknownSession);
    return OkCodeEnvelope(id);
}

Json::Value FastOver(ApiContext& context, const FormFields& fields)
{
    const std::optional<Account> account = CallerAccount(context, fields);
    if (!account) return RefusalEnvelope(Refusal::BadAccessKey);
    const std::int64_t id = SessionIdOf(fields);
    if (id == 0 || !context.store.EndSession(account->id, id, "ss_overfast"))
        return RefusalEnvelope(Refusal::UnknownSession);
    return OkCodeEnvelope(1);
}

} // namespace kavo::server
