// MD5 after RFC 1321. Written here because the Windows build's crypto library is cut down to what the
// database cipher needs and has no MD5.
#include "MyMD5.h"

#include "hex_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// floor(2^32 * |sin(i + 1)|), the RFC's table T.
constexpr uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Every n passed in comes from kShifts (4 to 23), so the right shift by 32 - n never reaches 32,
// which would be undefined for a 32-bit value.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Reads four bytes as one word with the first byte lowest, the byte order RFC 1321 gives message
// words on any host.
uint32_t LoadLittleEndian(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Finish pads through Update and so changes the running state; one object digests one message.
class Md5
{
public:
    void Update(const unsigned char* data, size_t size)
    {
        while (size > 0) {
            // take is at most the room left in the block. For example, with 60 bytes buffered and
            // 10 arriving, 4 fill the block, it is transformed, and the next pass copies the
            // remaining 6.
            const size_t take = std::min(size, sizeof block_ - blockUsed_);
            std::memcpy(block_ + blockUsed_, data, take);
            blockUsed_ += take;
            data += take;
            size -= take;
            totalBytes_ += take;
            if (blockUsed_ == sizeof block_) {
                Transform(block_);
                blockUsed_ = 0;
            }
        }
    }

    // Pads with 0x80, zeros and the bit length, then gives the digest bytes A B C D little-endian.
    void Finish(unsigned char digest[16])
    {
        // The length is taken before padding because the Update calls below also add the padding
        // bytes to totalBytes_.
        const uint64_t bitLength = totalBytes_ * 8;
        const unsigned char one = 0x80, zero = 0;
        // Zeros follow the 0x80 until 56 bytes sit in the block, leaving 8 for the length. A
        // 55-byte message needs no zeros; a 56-byte one wraps through a Transform and pads a
        // second block up to 56.
        Update(&one, 1);
        while (blockUsed_ != 56) Update(&zero, 1);
        unsigned char length[8];
        for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bitLength >> (8 * i));
        // These 8 bytes fill the block, so its Transform runs before the state is read out.
        Update(length, 8);
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b) digest[4 * i + b] = static_cast<unsigned char>(state_[i] >> (8 * b));
    }

private:
    void Transform(const unsigned char* block)
    {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i) x[i] = LoadLittleEndian(block + 4 * i);
        uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        for (int i = 0; i < 64; ++i) {
            // Each 16 steps share one function, one word order and one row of kShifts. For
            // example, step 17 is in round 1 and reads word (85 + 1) % 16 = 6.
            const int round = i / 16;
            uint32_t f;
            int word;
            switch (round) {
            case 0:
                f = (b & c) | (~b & d);
                word = i;
                break;
            case 1:
                f = (d & b) | (~d & c);
                word = (5 * i + 1) % 16;
                break;
            case 2:
                f = b ^ c ^ d;
                word = (3 * i + 5) % 16;
                break;
            default:
                f = c ^ (b | ~d);
                word = (7 * i) % 16;
                break;
            }
            const uint32_t next = b + RotateLeft(a + f + kSineTable[i] + x[word], kShifts[round][i % 4]);
            // The registers rotate so that next becomes the new b.
            a = d;
            d = c;
            c = b;
            b = next;
        }
        // The block's result is added to the state kept from earlier blocks, not substituted for
        // it.
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
    }

    uint32_t state_[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    unsigned char block_[64] = {};
    size_t blockUsed_ = 0;
    uint64_t totalBytes_ = 0;
};

} // namespace

void MyMD5::MD5Bytes(const void* data, size_t size, char* out)
{
    Md5 md5;
    md5.Update(static_cast<const unsigned char*>(data), size);
    unsigned char digest[16];
    md5.Finish(digest);
    const std::string text = HexText(digest, sizeof digest);
    // The hex text and its terminator are copied, so out must have room for both.
    std::memcpy(out, text.c_str(), text.size() + 1);
}

// A null input hashes as the empty message, and strlen is never called on it.
void MyMD5::MD5String(const char* in, char* out) { MD5Bytes(in, in ? std::strlen(in) : 0, out); }
