// The system's adapter list for the settings window: IP Helper's adapters with their types, named
// through the router configuration and the adapter addresses list. The libraries are loaded at run time,
// so a system without the router configuration still lists its adapters.
#pragma once

#include <memory>

#include "client/settings/network_adapters.h"

std::unique_ptr<IAdapterDirectory> CreateSystemAdapterDirectory();
