// Any bytes as the OpenVPN child's output, cut into chunks at places the input chooses: the reader must
// end without fault, report a known result code once the connection ends, answer prompts only with the
// account's own texts and never take a local address longer than a dotted address can be.
#include "openvpn_output_reader.h"

#include <cstdint>
#include <string_view>

namespace {

bool IsKnownResult(int32_t code)
{
    switch (code) {
    case kOvpnAccountRefused:
    case kOvpnDriverVersion:
    case kOvpnNoAdapter:
    case kOvpnTimedOut:
    case kOvpnStopped:
    case kOvpnReset:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte sets the chunk length, as the pipe would deliver the output in pieces.
    const size_t piece = 1 + data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    OpenVpnOutputReader reader("user", "secret");
    while (!rest.empty()) {
        const OpenVpnChunkResult result = reader.ReadChunk(rest.substr(0, piece));
        rest.remove_prefix(std::min(piece, rest.size()));
        for (const OpenVpnStep& step : result.steps) {
            if (step.kind == OpenVpnStep::kAnswer && step.bytes != "user" && step.bytes != "secret") __builtin_trap();
            if (step.kind == OpenVpnStep::kLocalAddress && step.bytes.size() > 16) __builtin_trap();
        }
        if (result.final) {
            if (!IsKnownResult(result.resultCode)) __builtin_trap();
            break;
        }
    }
    return 0;
}
