// The remote-access (RAS) functions the system dialer uses, as one narrow table. Production binds
// rasapi32.dll at run time (ras_api_win32.h); tests bind a fake that plays dial states from its
// own thread, as the system does. Every function answers the system's error code, 0 on success.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The phone-book entry as the dialer fills it; everything else in the system's record stays 0.
struct RasEntrySettings
{
    uint32_t options = 0;
    uint32_t options2 = 0;
    std::wstring localPhoneNumber;
    uint32_t netProtocols = 0;
    uint32_t framingProtocol = 0;
    uint32_t entryType = 0;
    uint32_t encryptionType = 0;
    uint32_t vpnStrategy = 0;
    std::wstring deviceType;
    std::wstring deviceName;
    uint32_t redialCount = 0;
    uint32_t redialPause = 0;
};

struct RasDialParams
{
    std::wstring entryName;
    std::wstring phoneNumber;
    std::wstring userName;
    std::wstring password;
    std::wstring domain;
};

// Opaque connection handle; 0 means none.
using RasHandle = uintptr_t;

// A live remote-access connection as the system lists it.
struct RasConnectionInfo
{
    RasHandle handle = 0;
    std::wstring entryName;
    std::wstring phoneBook;
};

// Called by the system on its own thread with each dial state and error code.
using RasDialCallback = std::function<void(uint32_t state, uint32_t error)>;

namespace ras_codes {
constexpr uint32_t kInvalidHandle = 6; // ERROR_INVALID_HANDLE: the connection is gone
constexpr uint32_t kStateConnected = 0x2000;
constexpr uint32_t kStateDisconnected = 0x2001;
} // namespace ras_codes

class IRasApi
{
public:
    virtual ~IRasApi() = default;

    virtual uint32_t SetEntryProperties(const std::wstring& phoneBook, const std::wstring& entryName,
                                        const RasEntrySettings& entry) = 0;
    // Stores the L2TP pre-shared key for the entry.
    virtual uint32_t SetPreSharedKey(const std::wstring& phoneBook, const std::wstring& entryName,
                                     const std::wstring& key) = 0;
    // Starts an asynchronous dial; `handle` may be set even when the call fails.
    virtual uint32_t Dial(const std::wstring& phoneBook, const RasDialParams& params, RasDialCallback callback,
                          RasHandle* handle) = 0;
    // The local address of the PPP IP projection, dotted.
    virtual uint32_t GetLocalAddress(RasHandle handle, std::wstring* address) = 0;
    virtual uint32_t GetConnectStatus(RasHandle handle) = 0;
    virtual uint32_t HangUp(RasHandle handle) = 0;
    virtual uint32_t DeleteEntry(const std::wstring& phoneBook, const std::wstring& entryName) = 0;
    // The system's live connections; empty when it cannot list them.
    virtual std::vector<RasConnectionInfo> Connections() = 0;
    // The system's message for a RAS error code; empty when it has none.
    virtual std::wstring ErrorText(uint32_t code) = 0;
};
