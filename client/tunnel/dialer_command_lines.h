// The texts the two child-process dialers hand to their children. The children parse them by position,
// so blanks and separators are kept exactly, including the blanks at both ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A node host is put into command lines unquoted; only a host name or a dotted address may pass, so that
// a hostile catalogue entry cannot add options ("-x", blanks, quotes) or control characters.
bool IsSafeNodeHost(std::wstring_view host);
bool IsSafeNodeHost(std::string_view host);

// The OpenVPN child's command line; global adds the redirect-gateway option in the last place.
std::wstring OpenVpnCommandLine(const std::wstring& host, int32_t port, bool global);

// The Shadowsocks helper's plain configuration: host (ANSI) and server port, then fixed fields.
std::string SsConfigText(const std::string& host, int32_t port);

// The configuration enciphered under the fixed key, zero-padded to whole blocks, as lower-case hex.
// Empty when the text is longer than the helper's 496-byte limit.
std::string EncipherSsConfig(const std::string& config);
// The helper's side of the same: the plain text without its padding, or nothing when hex is not a
// whole number of blocks of lower-case hex digits.
std::optional<std::string> DecipherSsConfig(std::string_view hex);

// " -s " followed by the enciphered configuration.
std::string SsCommandLine(const std::string& encipheredHex);
