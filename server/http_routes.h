// The request handlers behind HttpService's routes (http_service.h lists them): each reads the request,
// applies an injected fault if one is switched on for the listening address and operation, and answers.
#pragma once

#include "catalogue_answers.h"
#include "fault_injection.h"
#include "login_throttle.h"
#include "request_log.h"
#include "store.h"

#include <httplib.h>

#include <string>

namespace kavo::server {

// The admin endpoints exist only when the service was started with them, and answer only requests that
// carry the token ("Authorization: Bearer TOKEN"), come from no web page (no foreign "Origin") and, when
// they change something, send plain text.
struct AdminAccess
{
    bool enabled = false;
    std::string token;
};

struct RouteContext
{
    Store& store;
    FaultTable& faults;
    RequestLog& log;
    std::string packageDir;
    AdminAccess admin;
    LoginThrottle& loginThrottle;
    CatalogueAnswers& catalogueAnswers;
};

void RegisterRoutes(httplib::Server& server, RouteContext& context);

} // namespace kavo::server
