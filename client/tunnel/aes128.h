// AES-128 (FIPS-197) in electronic-codebook mode. The Shadowsocks helper's command line is enciphered
// this way; the client and the test double of the helper share this one routine so they cannot drift.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using Aes128Key = std::array<uint8_t, 16>;
using Aes128Block = std::array<uint8_t, 16>;

Aes128Block Aes128EncryptBlock(const Aes128Key& key, const Aes128Block& plain);
Aes128Block Aes128DecryptBlock(const Aes128Key& key, const Aes128Block& cipher);

// Whole blocks only: the caller pads. The size of data must be a multiple of 16.
std::string Aes128EcbEncrypt(const Aes128Key& key, const std::string& data);
std::string Aes128EcbDecrypt(const Aes128Key& key, const std::string& data);
