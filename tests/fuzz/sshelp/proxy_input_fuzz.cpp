// What local programs and the server send to the helper: the first byte picks the reader (SOCKS5
// greeting and request, the HTTP proxy's head, the PAC request, or the decrypting reader of each cipher,
// fed in pieces whose sizes the input chooses). Nothing may crash, read out of bounds or grow unbounded.
#include "http_proxy_request.h"
#include "pac_session.h"
#include "socks5_request.h"
#include "ss_cipher.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Decrypt(const char* cipherName, std::string_view wire)
{
    const SsCipherSpec suite = *FindSsCipher(cipherName);
    auto decryptor = MakeSsDecryptor(suite, SsMasterKey("wivotrelan", suite.keySize));
    std::string plain;
    while (!wire.empty()) {
        const size_t piece = 1 + static_cast<uint8_t>(wire[0]) * 64;
        wire.remove_prefix(1);
        if (!decryptor->Decrypt(wire.substr(0, piece), plain)) return;
        wire.remove_prefix(std::min(piece, wire.size()));
        plain.clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        ReadSocks5Greeting(input);
        ReadSocks5Request(input);
        break;
    case 1:
        ReadHttpProxyRequest(input);
        break;
    case 2: {
        RelayContext context;
        context.httpPort = 8080;
        PacReply(context, input);
        break;
    }
    case 3:
        Decrypt("aes-256-cfb", input);
        break;
    case 4:
        Decrypt("aes-256-gcm", input);
        break;
    case 5:
        Decrypt("chacha20-ietf-poly1305", input);
        break;
    }
    return 0;
}
