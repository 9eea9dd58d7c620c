// The system's remote-access dialer (rasapi32.dll, loaded at run time) behind IRasApi. A missing
// library or function makes the call answer ERROR_PROC_NOT_FOUND, which the dialer reports like any
// other RAS error.
#pragma once

#include <memory>

#include "ras_api.h"

std::unique_ptr<IRasApi> CreateSystemRasApi();
