// The helper's settings as the client hands them over: " -s " and the hexadecimal text of the configuration
// enciphered under the client's fixed key, which deciphers to twelve "?"-separated fields: server host,
// server port, local address, local port (0: the system chooses), password, cipher, idle time-out in
// seconds, and five flags of "0" or "1" that are kept but change nothing here.
#pragma once

#include "ss_cipher.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HelperSettings
{
    std::string serverHost;
    uint16_t serverPort = 0;
    std::string localAddress;
    uint16_t localPort = 0;
    std::string password;
    std::string cipherName;
    SsCipherSpec cipher{};
    int idleSeconds = 0;
    std::array<bool, 5> flags{};
};

struct HelperSettingsResult
{
    bool ok = false;
    HelperSettings settings;
    std::string error; // what was wrong, for the helper's log
};

// The hexadecimal text that follows "-s" among the program's arguments; empty when there is none.
std::string EncipheredSettingsArgument(const std::vector<std::string>& arguments);

// The settings of the plain configuration text.
HelperSettingsResult ParseHelperSettings(std::string_view text);

// Both steps: decipher the hexadecimal text, then parse it.
HelperSettingsResult DecodeHelperSettings(std::string_view hex);
