// The system's Internet proxy settings of the default (LAN) connection, through WinINet's per-connection
// options, behind ISystemProxy. Setting them also tells running programs that the settings changed.
#pragma once

#include "system_proxy.h"

#include <memory>

std::unique_ptr<ISystemProxy> CreateSystemProxy();
