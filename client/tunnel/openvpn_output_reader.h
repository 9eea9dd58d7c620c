// Turns the OpenVPN child's log output into prompts to answer, status lines, notifications and the
// tunnel's local address. Portable so that every chunk rule is tested natively; the Windows dialer only
// moves bytes between the pipes and this reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One thing the dialer must do for a chunk, in the order the reader decided it.
struct OpenVpnStep
{
    enum Kind { kLog, kAnswer, kNotify, kLocalAddress };
    Kind kind = kLog;
    std::wstring log;  // kLog: the status line
    std::string bytes; // kAnswer: bytes for the child's input; kLocalAddress: the address text
    int32_t code = 0;  // kNotify
    int32_t value = 0; // kNotify
};

struct OpenVpnChunkResult
{
    std::vector<OpenVpnStep> steps;
    bool final = false;     // the connection has ended; resultCode says how
    int32_t resultCode = 0; // 0, 2, 3, 4, 6 or 8 (see OpenVpnResult)
};

// Result codes as the owner receives them in DIAL_FAILED; kStopped becomes DIAL_DISCONNECTED.
enum OpenVpnResult : int32_t {
    kOvpnAccountRefused = 0,
    kOvpnDriverVersion = 2,
    kOvpnNoAdapter = 3,
    kOvpnTimedOut = 4,
    kOvpnChildEnded = 5,
    kOvpnStopped = 6,
    kOvpnReset = 8,
};

class OpenVpnOutputReader
{
public:
    // userName and password in the ANSI code page, as the child reads them.
    OpenVpnOutputReader(std::string userName, std::string password);

    // One chunk as read from the pipe (never empty). A phrase cut by a chunk boundary is still found: the
    // tail of the previous chunk is kept, and a phrase counts only once, in the chunk where it ends.
    OpenVpnChunkResult ReadChunk(std::string_view chunk);

private:
    std::string userName_;
    std::string password_;
    std::string carry_; // the end of the earlier output, shorter than the longest phrase
};
