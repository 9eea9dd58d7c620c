// What every tunnel dialer shares: the notification codes a dialer reports, the tunnel modes, the record
// the acceleration controller hands to a dial, and the plain notification function. The manager relays
// these codes to its owner unchanged, so they are part of the owner's contract too.
#pragma once

#include <cstdint>
#include <string>

enum DialCode : int32_t {
    DIAL_PROGRESS = 0,     // value: progress figure for the progress bar
    DIAL_CONNECTED = 1,    // value: 0
    DIAL_FAILED = 2,       // value: error figure of the dialer, or 0
    DIAL_DISCONNECTED = 3, // value: 0, or the last RAS error
};

enum TunnelMode : int32_t {
    MODE_PPTP = 1,
    MODE_L2TP = 2,
    MODE_OPENVPN = 3,
    MODE_IKEV2 = 4,
    MODE_SS = 5,
};

// The mode's name as the status page and the log show it; empty for values outside 1 to 5.
std::wstring ModeDisplayName(int32_t mode);

struct TunnelParams
{
    int32_t global = 0;          // 1: all traffic through the tunnel, the listed ranges bypass it
    int32_t usePreSharedKey = 1; // makes the RAS dialer set the L2TP pre-shared key
    int32_t mode = 0;            // TunnelMode; other values dial with the system dialer
    std::string hostNarrow;      // node host as the catalogue stores it (ANSI)
    std::wstring host;           // the same host, wide
    std::wstring userName;
    std::wstring password;
    int32_t ssPort = 0;      // node's socketport
    int32_t openVpnPort = 0; // node's tcpport
    int32_t udpPort = 0;     // node's udpport (carried, no dialer reads it)
    int32_t routeListId = 0; // id of the chosen route set
    std::wstring nodeName;
    std::wstring routeListName;
    std::wstring modeName;
};

// Called on the dialing thread (and, for the system dialer, on whichever thread hangs up) with the context
// given to Connect.
using DialNotify = void (*)(void* context, int32_t code, int32_t value);
