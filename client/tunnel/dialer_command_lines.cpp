/*
 * Builds the command lines for the OpenVPN and Shadowsocks child processes, and checks node hosts
 * before they go into them. The Shadowsocks configuration is joined with '?' separators,
 * zero-padded to 16-byte blocks, enciphered with AES-128 in ECB mode under a fixed key and written
 * as hex. DecipherSsConfig reverses each of these steps for the helper's side.
 */
#include "dialer_command_lines.h"

#include "crypto.h"
#include "hex_text.h"

namespace {

const Aes128Key kSsKey = {'r', 'o', 'd', 'i', 'm', 'e', 'x', 'a', 'l', 'u', 'p', 'i', 'n', 't', 'e', 's'};
// 31 blocks of 16 bytes give 992 hex characters, which fit within the helper's 1024-character
// buffer.
const size_t kSsConfigMax = 496; // 31 blocks: the helper's 1024-character hex buffer

template <typename Char>
bool IsHostCharacter(Char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Labels of letters, digits and inner hyphens joined by single dots; a dotted address is such a name too.
template <typename Char>
bool IsSafeHost(std::basic_string_view<Char> host)
{
    // 253 is the longest host name and 63 the longest label; an empty label (leading, trailing or
    // doubled dot) fails at the length check below.
    if (host.empty() || host.size() > 253) return false;
    size_t labelStart = 0;
    // The loop runs one past the end, so the last label is checked as if a dot followed it.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            const size_t length = i - labelStart;
            if (length == 0 || length > 63) return false;
            if (host[labelStart] == '-' || host[i - 1] == '-') return false;
            labelStart = i + 1;
        } else if (!IsHostCharacter(host[i])) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c)
{
    // Only lower-case hex digits are accepted, matching what the enciphering side writes.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

bool IsSafeNodeHost(std::wstring_view host) { return IsSafeHost(host); }
bool IsSafeNodeHost(std::string_view host) { return IsSafeHost(host); }

std::wstring OpenVpnCommandLine(const std::wstring& host, int32_t port, bool global)
{
    return L" --service vpn_exit 0 --config zel.config --verb 3 --client --dev tun --keepalive 10 120"
           L" --cipher AES-256-CBC --auth SHA1 --auth-user-pass --reneg-sec 0 --ping-timer-rem "
           L" --proto tcp --remote " +
           host + L" " + std::to_wstring(port) + L" " +
           (global ? L"--redirect-gateway def1 bypass-dhcp bypass-dns" : L"") + L" ";
}

std::string SsConfigText(const std::string& host, int32_t port)
{
    return host + "?" + std::to_string(port) + "?127.0.0.1?0?wivotrelan?aes-256-cfb?600?1?1?0?0?0";
}

std::string EncipherSsConfig(const std::string& config)
{
    if (config.size() > kSsConfigMax) return {};
    std::string padded = config;
    // Rounds up to whole blocks: a 20-byte text becomes 32 bytes and then 64 hex characters, while
    // a 32-byte text stays 32 bytes.
    padded.resize((config.size() + 15) / 16 * 16, '\0');
    return HexText(Aes128EcbEncrypt(kSsKey, padded));
}

std::optional<std::string> DecipherSsConfig(std::string_view hex)
{
    // Two hex characters make one byte, so every 32 characters are one block.
    if (hex.empty() || hex.size() % 32 != 0) return std::nullopt;
    std::string cipher;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        cipher += static_cast<char>(high * 16 + low);
    }
    std::string plain = Aes128EcbDecrypt(kSsKey, cipher);
    // Strips the zero padding, along with any zero bytes the text itself ended in; a text of only
    // zero bytes becomes empty, because npos plus one wraps to 0.
    plain.erase(plain.find_last_not_of('\0') + 1);
    return plain;
}

std::string SsCommandLine(const std::string& encipheredHex) { return " -s " + encipheredHex; }
