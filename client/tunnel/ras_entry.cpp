/*
 * Fills the system phone-book entry and the dial parameters from the tunnel parameters. It uses
 * fixed RAS values for an IP-over-PPP VPN line and picks the VPN strategy from the tunnel mode.
 */
#include "ras_entry.h"

namespace ras_entry {
const wchar_t kEntryName[] = L"vpn.kavo.tunnel";
const wchar_t kPhoneBookFile[] = L"\\ZelSoft.pbk";
const wchar_t kPreSharedKey[] = L"tqvpn";
} // namespace ras_entry

namespace {
// RASEO_RequireEncryptedPw | RASEO_RequireMsEncryptedPw | RASEO_PreviewUserPw | RASEO_ShowDialingProgress
constexpr uint32_t kBaseOptions = 0x05000C00;
constexpr uint32_t kRemoteDefaultGateway = 0x10; // RASEO_RemoteDefaultGateway
constexpr uint32_t kUsePreSharedKey = 0x10;      // RASEO2_UsePreSharedKey
constexpr uint32_t kProtocolIp = 4;              // RASNP_Ip
constexpr uint32_t kFramingPpp = 1;              // RASFP_Ppp
constexpr uint32_t kEntryVpn = 2;                // RASET_Vpn
constexpr uint32_t kEncryptionOptional = 3;      // ET_Optional
} // namespace

// Any mode other than PPTP, L2TP or IKEv2 gets the PPTP-first strategy; for example, an unknown
// mode yields 2.
uint32_t VpnStrategyFor(int32_t mode)
{
    switch (mode) {
    case MODE_PPTP:
        return ras_entry::kStrategyPptpOnly;
    case MODE_L2TP:
        return ras_entry::kStrategyL2tpOnly;
    case MODE_IKEV2:
        return ras_entry::kStrategyIkev2Only;
    default:
        return ras_entry::kStrategyPptpFirst;
    }
}

RasEntrySettings BuildRasEntry(const TunnelParams& params)
{
    RasEntrySettings entry;
    // The remote default gateway is set only when global is exactly 1, which sends all traffic
    // through the tunnel; any other value leaves it off.
    entry.options = kBaseOptions | (params.global == 1 ? kRemoteDefaultGateway : 0);
    entry.options2 = params.usePreSharedKey == 1 ? kUsePreSharedKey : 0;
    // The server host serves as the entry's phone number here and as the dial's phone number in
    // BuildRasDialParams.
    entry.localPhoneNumber = params.host;
    entry.netProtocols = kProtocolIp;
    entry.framingProtocol = kFramingPpp;
    entry.entryType = kEntryVpn;
    entry.encryptionType = kEncryptionOptional;
    entry.vpnStrategy = VpnStrategyFor(params.mode);
    entry.deviceType = L"vpn";
    entry.deviceName = L"RAS VPN Line 0";
    // A redial count of 0 turns automatic redial off.
    entry.redialCount = 0;
    entry.redialPause = 1;
    return entry;
}

RasDialParams BuildRasDialParams(const TunnelParams& params)
{
    // The domain stays empty.
    RasDialParams dial;
    dial.entryName = ras_entry::kEntryName;
    dial.phoneNumber = params.host;
    dial.userName = params.userName;
    dial.password = params.password;
    return dial;
}
