// The crypto binding of each build (OpenSSL natively, libtomcrypt under Wine) against the published
// vectors: RFC 1321 for MD5, FIPS 180 for SHA-1 and SHA-256, FIPS 197 and SP 800-38A for AES-128-ECB,
// RFC 7914 for PBKDF2-HMAC-SHA256, SP 800-38A for AES-256-CFB, the GCM submission's test cases for
// AES-256-GCM, RFC 8439 for ChaCha20-Poly1305, RFC 5869 for HKDF-SHA1. Also the hex encoder they share with their callers.
#include "crypto.h"
#include "hex_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads two hex digits at a time as one byte, so "0b0c" gives the bytes 0x0b and 0x0c. Empty input
// gives an empty string, which the empty cipher vectors rely on. A non-hex pair makes std::stoi
// throw.
std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Copies the decoded bytes into a zero-filled key without checking their count. Every key passed
// here is 32 digits, which is 16 bytes.
Aes128Key KeyFromHex(const std::string& hex)
{
    Aes128Key key{};
    const std::string bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// The digest of message given in pieces of pieceSize bytes, so that block edges are crossed.
std::string DigestInPieces(HashKind kind, const std::string& message, size_t pieceSize)
{
    Hasher hasher(kind);
    // The last piece is cut to what remains, so "abc" with pieces of 7 is one Update of 3 bytes.
    // An empty message makes no Update call at all, so Finish alone must give the empty-message
    // digest.
    for (size_t at = 0; at < message.size(); at += pieceSize)
        hasher.Update(message.data() + at, std::min(pieceSize, message.size() - at));
    return HexText(hasher.Finish());
}

// One expected result: the hash kind, the message, and its digest as lower-case hex.
struct DigestVector
{
    HashKind kind;
    std::string message;
    const char* hex;
};

TEST(Digest, MatchesTheStandardVectors)
{
    // The 56-byte message leaves too little room in its 64-byte block for the padding and length,
    // so hashing it needs a second block. The million-byte message runs through many blocks and
    // many small Updates.
    const std::string million(1000000, 'a');
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::vector<DigestVector> vectors = {
        {HashKind::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {HashKind::Md5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {HashKind::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {HashKind::Md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {HashKind::Md5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {HashKind::Md5, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {HashKind::Md5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {HashKind::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {HashKind::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashKind::Sha1, twoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {HashKind::Sha1, million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {HashKind::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {HashKind::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {HashKind::Sha256, twoBlocks, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {HashKind::Sha256, million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const DigestVector& v : vectors) {
        // Labels a failure by the kind's integer value and the message length, since a
        // million-byte message is too long to print.
        const std::string label = std::to_string(static_cast<int>(v.kind)) + "/" + std::to_string(v.message.size());
        const std::string whole = Digest(v.kind, v.message);
        EXPECT_EQ(whole.size(), DigestSize(v.kind)) << label;
        EXPECT_EQ(HexText(whole), v.hex) << label;
        // Pieces of 7 bytes never line up with 64-byte blocks, so buffered partial blocks are
        // exercised. Pieces of 64 bytes feed whole blocks.
        EXPECT_EQ(DigestInPieces(v.kind, v.message, 7), v.hex) << label;
        EXPECT_EQ(DigestInPieces(v.kind, v.message, 64), v.hex) << label;
    }
}

// The expected value is the SHA-256 digest of "abc" alone, so any state left from "xyz" after the
// first Finish would change the result.
TEST(Digest, HasherStartsOverAfterFinish)
{
    Hasher hasher(HashKind::Sha256);
    hasher.Update("xyz", 3);
    hasher.Finish();
    hasher.Update("abc", 3);
    EXPECT_EQ(HexText(hasher.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, OfAFileReadsItInPiecesAndFailsWhenItCannot)
{
    const std::string path = ::testing::TempDir() + "crypto_digest_file.bin";
    std::string content(200000, '\0');
    // The pattern i * 7, truncated to a char, includes zero bytes (starting at i = 0), so the file
    // must be written and hashed in binary mode. Its 200000 bytes are more than one read is likely
    // to take.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_EQ(DigestOfFile(HashKind::Sha256, path), Digest(HashKind::Sha256, content));
    EXPECT_EQ(DigestOfFile(HashKind::Md5, path), Digest(HashKind::Md5, content));
    std::remove(path.c_str());
    // Once the file has been removed, the result must test false rather than hold a digest.
    EXPECT_FALSE(DigestOfFile(HashKind::Sha256, path));
}

// One block-cipher case, all in hex: the key, the plaintext and the expected ciphertext.
struct CipherVector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

TEST(Aes128Ecb, MatchesTheStandardVectors)
{
    // ECB enciphers each 16-byte block on its own. So a four-block input must equal its blocks
    // enciphered separately, and an empty input gives an empty output.
    const std::vector<CipherVector> vectors = {
        // FIPS 197, appendices B and C.1.
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        // SP 800-38A F.1.1: four blocks, each enciphered on its own.
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
         "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
         "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "", ""},
    };
    for (const CipherVector& v : vectors) {
        const Aes128Key key = KeyFromHex(v.key);
        // Each case is checked in both directions with the same key. The hex of the input labels
        // any failure.
        EXPECT_EQ(HexText(Aes128EcbEncrypt(key, FromHex(v.plain))), v.cipher) << v.plain;
        EXPECT_EQ(HexText(Aes128EcbDecrypt(key, FromHex(v.cipher))), v.plain) << v.cipher;
    }
}

// A length that is not a multiple of 16 gives an empty string in both directions. With 17 and 33,
// the whole blocks before the stray byte must not come back either. An empty result is also what
// an empty input gives.
TEST(Aes128Ecb, RefusesPartialBlocks)
{
    const Aes128Key key{};
    for (size_t size : {1u, 15u, 17u, 33u}) {
        EXPECT_EQ(Aes128EcbEncrypt(key, std::string(size, 'x')), "") << size;
        EXPECT_EQ(Aes128EcbDecrypt(key, std::string(size, 'x')), "") << size;
    }
}

// The password and salt are plain text, rounds is the iteration count, and size is the number of
// bytes to derive.
struct Pbkdf2Vector
{
    const char* password;
    const char* salt;
    unsigned rounds;
    size_t size;
    const char* derived;
};

TEST(Pbkdf2HmacSha256, MatchesPublishedVectors)
{
    // The 64-byte case asks for more than one 32-byte SHA-256 output, so two derived blocks must
    // be joined in order. The 4096-round case checks that the iterations accumulate.
    const std::vector<Pbkdf2Vector> vectors = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Pbkdf2Vector& v : vectors) {
        std::vector<unsigned char> out(v.size);
        // Stops this test if derivation fails, since the buffer's contents would then mean
        // nothing.
        ASSERT_TRUE(Pbkdf2HmacSha256(v.password, v.salt, v.rounds, out.data(), out.size())) << v.password;
        EXPECT_EQ(HexText(out.data(), out.size()), v.derived) << v.password << " " << v.rounds;
    }
}

TEST(HexText, WritesTwoLowerCaseDigitsPerByte)
{
    const struct
    {
        std::string bytes;
        const char* hex;
    } cases[] = {
        {"", ""},
        {std::string("\0", 1), "00"},
        {"\x01\x9a\xff\x10", "019aff10"},
        {"Kavo", "4b61766f"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexText(c.bytes), c.hex);
}

TEST(Aes256Cfb, MatchesTheStandardVectorInAnyPieces)
{
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher = FromHex("dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b"
                                       "df10132415e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471");
    // A stream cipher must not care where the pieces end: whole, odd sizes, and byte by byte.
    for (size_t piece : {plain.size(), size_t{7}, size_t{1}}) {
        // Fresh streams for each piece size, because each stream carries its keystream position
        // from one Process call to the next. Reusing them would continue from where the last pass
        // stopped.
        Aes256CfbStream encrypt(key, iv, CipherDirection::Encrypt), decrypt(key, iv, CipherDirection::Decrypt);
        std::string out(plain.size(), '\0'), back(plain.size(), '\0');
        for (size_t at = 0; at < plain.size(); at += piece) {
            const size_t size = std::min(piece, plain.size() - at);
            // Decryption is fed each ciphertext piece right after it is produced, at the same
            // offset, so both streams advance together through the same cut points.
            encrypt.Process(plain.data() + at, out.data() + at, size);
            decrypt.Process(out.data() + at, back.data() + at, size);
        }
        EXPECT_EQ(HexText(out), HexText(cipher)) << piece;
        EXPECT_EQ(back, plain) << piece;
    }
}

// Sealed output is the ciphertext followed by a tag. In the first case the plaintext is empty, so
// all 32 digits are the 16-byte tag. In the second, 16 bytes of ciphertext come before the tag.
TEST(AeadCipher, MatchesPublishedVectorsAndRefusesAnyChangedByte)
{
    const struct
    {
        AeadKind kind;
        const char *key, *nonce, *aad, *plain, *sealed;
    } cases[] = {
        {AeadKind::Aes256Gcm, "0000000000000000000000000000000000000000000000000000000000000000",
         "000000000000000000000000", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
        {AeadKind::Aes256Gcm, "0000000000000000000000000000000000000000000000000000000000000000",
         "000000000000000000000000", "", "00000000000000000000000000000000",
         "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919"},
        {AeadKind::ChaCha20Poly1305, "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f",
         "070000004041424344454647", "50515253c0c1c2c3c4c5c6c7",
         "4c616469657320616e642047656e746c656d656e206f662074686520636c617373206f66202739393a204966204920636f"
         "756c64206f6666657220796f75206f6e6c79206f6e652074697020666f7220746865206675747572652c2073756e73637265"
         "656e20776f756c642062652069742e",
         "d31a8d34648e60db7b86afbc53ef7ec2a4aded51296e08fea9e2b5a736ee62d63dbea45e8ca9671282fafb69da92728b1a71de"
         "0a9e060b2905d6a5b67ecd3b3692ddbd7f2d778b8c9803aee328091b58fab324e4fad675945585808b4831d7bc3ff4def08e4b"
         "7a9de576d26586cec64b61161ae10b594f09e26a7e902ecbd0600691"},
    };
    for (const auto& c : cases) {
        AeadCipher cipher(c.kind, FromHex(c.key));
        const std::string nonce = FromHex(c.nonce), aad = FromHex(c.aad), plain = FromHex(c.plain);
        // The nonce is passed as a raw byte pointer, with no length.
        const auto* n = reinterpret_cast<const uint8_t*>(nonce.data());
        // Twice under one key: each message starts afresh from its nonce.
        for (int round = 0; round < 2; ++round) {
            // Seal appends to what the string already holds, so the 6-byte "prefix" is skipped
            // with substr(6) before comparing.
            std::string sealed = "prefix";
            cipher.Seal(n, plain, sealed, aad);
            EXPECT_EQ(HexText(sealed.substr(6)), c.sealed) << c.key;
            std::string back(plain.size(), '\0');
            // Open writes the plaintext into a buffer the caller sizes to the plaintext length,
            // and returns whether the tag checked out.
            EXPECT_TRUE(cipher.Open(n, sealed.substr(6), back.data(), aad));
            EXPECT_EQ(back, plain);
        }
        const std::string sealed = FromHex(c.sealed);
        // Flips the low bit of every fifth byte, which reaches both ciphertext and tag bytes. For
        // a 16-byte tag alone, the bytes at 0, 5, 10 and 15 are changed.
        for (size_t at = 0; at < sealed.size(); at += 5) {
            std::string changed = sealed;
            changed[at] ^= 0x01;
            std::string back(plain.size(), '\0');
            EXPECT_FALSE(cipher.Open(n, changed, back.data(), aad)) << at;
        }
        char none[1];
        // Input one byte shorter than a tag must be refused, and the one-byte buffer is never
        // meant to receive plaintext.
        EXPECT_FALSE(cipher.Open(n, sealed.substr(0, kAeadTagSize - 1), none, aad));
    }
}

TEST(HkdfSha1, MatchesPublishedVectors)
{
    // Asks for 42 bytes, more than SHA-1's 20-byte output, so the expansion needs three blocks of
    // 20, 20 and 2 bytes.
    EXPECT_EQ(HexText(HkdfSha1(FromHex("0b0b0b0b0b0b0b0b0b0b0b"), FromHex("000102030405060708090a0b0c"),
                               FromHex("f0f1f2f3f4f5f6f7f8f9"), 42)),
              "085a01ea1b10f36933068b56efa5ad81a4f14b822f5b091568a9cdd4f155fda2c22e422478d305f3f896");
}

TEST(RandomBytes, GivesTheSizeAskedAndDiffersBetweenCalls)
{
    // Zero bytes requested gives an empty string. Two 32-byte draws should match only by a chance
    // of 2 to the power of -256.
    EXPECT_EQ(RandomBytes(0), "");
    const std::string a = RandomBytes(32), b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

} // namespace
