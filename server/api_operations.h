// The operations of the API entry "client.php?p=apipc", chosen by "&t=". Each takes the request's fields
// and answers a JSON envelope; the table below maps the names the client uses to them. The update
// description operations ("updateini", "otherini") answer INI text and live in update_files.h.
#pragma once

#include "form_fields.h"
#include "login_throttle.h"
#include "store.h"

#include <json/json.h>

#include <optional>
#include <string>
#include <string_view>

namespace kavo::server {

struct ApiContext
{
    Store& store;
    std::string host; // the Host the request was sent to, for the default web domain
    std::string clientAddress;
    LoginThrottle* loginThrottle = nullptr; // none: logins are not limited (admin tools, tests of the store)
};

using ApiOperation = Json::Value (*)(ApiContext&, const FormFields&);

// nullptr when the name is not an operation.
ApiOperation FindApiOperation(std::string_view name);

// Groups of operations (account_operations.cpp, catalogue_operations.cpp, session_operations.cpp).
Json::Value SoftInfo(ApiContext&, const FormFields&);
Json::Value PcLogin(ApiContext&, const FormFields&);
Json::Value VpnList(ApiContext&, const FormFields&);
Json::Value RouteList(ApiContext&, const FormFields&);
Json::Value GetLoads(ApiContext&, const FormFields&);
Json::Value KickOtherLogins(ApiContext&, const FormFields&);
Json::Value FastOk(ApiContext&, const FormFields&);
Json::Value FastOnline(ApiContext&, const FormFields&);
Json::Value FastOver(ApiContext&, const FormFields&);

// The key under which an operation's answer is kept per catalogue version (CatalogueAnswers), for the
// operations whose answer depends on the catalogue and the request only; nullopt for the others.
std::optional<std::string> CatalogueAnswerKey(std::string_view operation, const FormFields& fields);

// Sessions that were not kept alive for this long count as ended: the client reports every 30 seconds
// and gives up itself after six failed reports.
inline constexpr int kSessionStaleSeconds = 300;

} // namespace kavo::server
