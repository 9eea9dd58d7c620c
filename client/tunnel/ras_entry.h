// The phone-book entry and credentials the system dialer writes before each dial: a VPN entry with the
// strategy that fits the tunnel mode, and the fixed L2TP pre-shared key.
#pragma once

#include <cstdint>

#include "dial_types.h"
#include "ras_api.h"

namespace ras_entry {
// The one entry name, used to write, dial and delete the entry.
extern const wchar_t kEntryName[];
extern const wchar_t kPhoneBookFile[]; // inside the data folder
extern const wchar_t kPreSharedKey[];

constexpr uint32_t kStrategyPptpOnly = 1;
constexpr uint32_t kStrategyPptpFirst = 2;
constexpr uint32_t kStrategyL2tpOnly = 3;
constexpr uint32_t kStrategyIkev2Only = 7;
} // namespace ras_entry

uint32_t VpnStrategyFor(int32_t mode);
RasEntrySettings BuildRasEntry(const TunnelParams& params);
RasDialParams BuildRasDialParams(const TunnelParams& params);
