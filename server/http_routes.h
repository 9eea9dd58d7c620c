// The request handlers behind HttpService's routes (http_service.h lists them): each reads the request,
// applies an injected fault if one is switched on for the listening address and operation, and answers.
#pragma once

#include "fault_injection.h"
#include "request_log.h"
#include "store.h"

#include <httplib.h>

#include <string>

namespace kavo::server {

struct RouteContext
{
    Store& store;
    FaultTable& faults;
    RequestLog& log;
    std::string packageDir;
};

void RegisterRoutes(httplib::Server& server, RouteContext& context);

} // namespace kavo::server
