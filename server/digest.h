// Digests and random keys: MD5 for passwords (the client sends the MD5 of the typed password), SHA-256
// for update packages (the updater checks it), random AccessKeys for logins (from OpenSSL).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavo::server {

std::string Md5Hex(std::string_view data);
std::string Sha256Hex(std::string_view data);
std::optional<std::string> Sha256FileHex(const std::string& path); // nullopt when the file cannot be read
std::string RandomHex(size_t bytes);

} // namespace kavo::server
