// IP Helper (iphlpapi.dll, loaded at run time) and the socket library's resolver behind INetApi.
#pragma once

#include <memory>

#include "net_api.h"

std::unique_ptr<INetApi> CreateSystemNetApi();
