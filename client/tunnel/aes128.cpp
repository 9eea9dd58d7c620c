/*
 * AES-128 in plain ECB: the S-boxes are computed once on first use, each block call expands the
 * key into eleven round keys and runs ten rounds, and the ECB helpers cut data into 16-byte blocks
 * and encipher each on its own, so equal input blocks give equal output blocks.
 */
#include "aes128.h"

#include <cassert>

namespace {

using RoundKeys = std::array<uint8_t, 176>;

// Doubling in GF(2^8): a carried top bit folds back as 0x1b, so XTime(0x80) is 0x1b.
uint8_t XTime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

uint8_t Multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    // Shift-and-add: Multiply(3, 3) adds 3 and XTime(3) = 6 to give 3 ^ 6 = 5.
    for (; b; b >>= 1, a = XTime(a))
        if (b & 1) product ^= a;
    return product;
}

// The S-box is derived (multiplicative inverse, then the affine map) rather than typed in, so a wrong
// table entry cannot hide; the FIPS-197 vectors check the whole cipher.
struct SBoxes
{
    std::array<uint8_t, 256> forward{};
    std::array<uint8_t, 256> inverse{};
    SBoxes()
    {
        for (int x = 0; x < 256; ++x) {
            uint8_t inv = 0;
            // A search over all 255 nonzero y; zero keeps inverse 0, so forward[0] becomes 0x63
            // after the affine step.
            for (int y = 1; y < 256 && x; ++y)
                if (Multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) inv = static_cast<uint8_t>(y);
            uint8_t s = inv;
            // The affine map XORs four left rotations of the inverse into it.
            for (int shift = 1; shift <= 4; ++shift) s ^= static_cast<uint8_t>((inv << shift) | (inv >> (8 - shift)));
            s ^= 0x63;
            forward[x] = s;
            inverse[s] = static_cast<uint8_t>(x);
        }
    }
};

const SBoxes& Boxes()
{
    static const SBoxes boxes;
    return boxes;
}

RoundKeys ExpandKey(const Aes128Key& key)
{
    const auto& sbox = Boxes().forward;
    RoundKeys w{};
    std::copy(key.begin(), key.end(), w.begin());
    uint8_t rcon = 1;
    // Words of four bytes from 16 to 172; the first word of each round key (i % 16 == 0) is
    // rotated, substituted and given the round constant 1, 2, 4 ... 0x36, ten in all.
    for (int i = 16; i < 176; i += 4) {
        uint8_t t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
        if (i % 16 == 0) {
            const uint8_t first = t[0];
            t[0] = static_cast<uint8_t>(sbox[t[1]] ^ rcon);
            t[1] = sbox[t[2]];
            t[2] = sbox[t[3]];
            t[3] = sbox[first];
            rcon = XTime(rcon);
        }
        for (int j = 0; j < 4; ++j) w[i + j] = static_cast<uint8_t>(w[i - 16 + j] ^ t[j]);
    }
    return w;
}

void AddRoundKey(Aes128Block& s, const RoundKeys& w, int round)
{
    for (int i = 0; i < 16; ++i) s[i] ^= w[round * 16 + i];
}

void SubBytes(Aes128Block& s, const std::array<uint8_t, 256>& box)
{
    for (auto& b : s) b = box[b];
}

// State byte i sits at row i % 4, column i / 4; row r moves left by r columns (right when inverting).
void ShiftRows(Aes128Block& s, bool inverse)
{
    // Reads come from a copy because the rows are overwritten in place; forward s[1] takes in[5],
    // inverse s[1] takes in[13].
    const Aes128Block in = s;
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 4; ++r) {
            const int from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
            s[c * 4 + r] = in[from * 4 + r];
        }
}

void MixColumns(Aes128Block& s, bool inverse)
{
    // Forward coefficients 2, 3, 1, 1, inverse 14, 11, 13, 9, rotated by row.
    const uint8_t m[4] = {static_cast<uint8_t>(inverse ? 14 : 2), static_cast<uint8_t>(inverse ? 11 : 3),
                          static_cast<uint8_t>(inverse ? 13 : 1), static_cast<uint8_t>(inverse ? 9 : 1)};
    for (int c = 0; c < 4; ++c) {
        const uint8_t a[4] = {s[c * 4], s[c * 4 + 1], s[c * 4 + 2], s[c * 4 + 3]};
        for (int r = 0; r < 4; ++r)
            s[c * 4 + r] = static_cast<uint8_t>(Multiply(a[r], m[0]) ^ Multiply(a[(r + 1) % 4], m[1]) ^
                                                Multiply(a[(r + 2) % 4], m[2]) ^ Multiply(a[(r + 3) % 4], m[3]));
    }
}

Aes128Block ToBlock(const std::string& data, size_t at)
{
    Aes128Block block{};
    for (size_t i = 0; i < 16; ++i) block[i] = static_cast<uint8_t>(data[at + i]);
    return block;
}

template <typename Cipher>
std::string EachBlock(const std::string& data, Cipher cipher)
{
    // The loop takes only whole blocks.
    assert(data.size() % 16 == 0);
    std::string out;
    for (size_t at = 0; at + 16 <= data.size(); at += 16) {
        const Aes128Block block = cipher(ToBlock(data, at));
        out.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    return out;
}

} // namespace

Aes128Block Aes128EncryptBlock(const Aes128Key& key, const Aes128Block& plain)
{
    // The key is expanded again on every block call.
    const RoundKeys w = ExpandKey(key);
    Aes128Block s = plain;
    AddRoundKey(s, w, 0);
    for (int round = 1; round <= 10; ++round) {
        SubBytes(s, Boxes().forward);
        ShiftRows(s, false);
        if (round < 10) MixColumns(s, false);
        AddRoundKey(s, w, round);
    }
    return s;
}

Aes128Block Aes128DecryptBlock(const Aes128Key& key, const Aes128Block& cipher)
{
    const RoundKeys w = ExpandKey(key);
    Aes128Block s = cipher;
    // Round keys run backwards; round 0 ends without the inverse MixColumns, mirroring
    // encryption's last round.
    AddRoundKey(s, w, 10);
    for (int round = 9; round >= 0; --round) {
        // Inverse ShiftRows and SubBytes may swap order, as one moves bytes and the other changes
        // each byte alone.
        ShiftRows(s, true);
        SubBytes(s, Boxes().inverse);
        AddRoundKey(s, w, round);
        if (round > 0) MixColumns(s, true);
    }
    return s;
}

std::string Aes128EcbEncrypt(const Aes128Key& key, const std::string& data)
{
    return EachBlock(data, [&](const Aes128Block& b) { return Aes128EncryptBlock(key, b); });
}

std::string Aes128EcbDecrypt(const Aes128Key& key, const std::string& data)
{
    return EachBlock(data, [&](const Aes128Block& b) { return Aes128DecryptBlock(key, b); });
}
