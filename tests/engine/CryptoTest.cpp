/*
 * Checks the Base64 codec and the XXTEA cipher. Base64 is compared with fixed pairs and with round
 * trips of binary data, then fed malformed text. The cipher's block function is compared word by
 * word with a separate implementation in this file, in both directions, so an error shared by the
 * engine's encryption and decryption would still show. On top of that, the byte-string functions
 * are checked for word order, the stored length, key handling and rejection of damaged input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Xxtea.h"

namespace {

using namespace engine::crypto;

TEST(Base64, Rfc4648VectorsBothWays) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain), encoded);
        // Starting with old content shows that decoding replaces the output and does not append to
        // it, also for the empty string.
        std::string decoded = "stale";
        EXPECT_TRUE(base64Decode(encoded, decoded)) << encoded;
        EXPECT_EQ(decoded, plain);
    }

    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // The lengths are 0, 37, 74 and so on up to 222. As 37 leaves 1 when divided by 3, they cover
    // all three padding cases, and the data includes zero bytes and bytes above 127.
    for (size_t length = 0; length <= all.size(); length += 37) {
        std::string decoded;
        ASSERT_TRUE(base64Decode(base64Encode(all.substr(0, length)), decoded));
        EXPECT_EQ(decoded, all.substr(0, length));
    }
}

TEST(Base64, InvalidInputIsRejected) {
    // In "Zh==" the letter h stands for 100001, whose low four bits belong to no byte and must be
    // zero; "Zm9=" has the same problem with two bits. The last entry gives its length because a
    // plain literal would end at the embedded zero byte.
    const std::vector<std::string> invalid = {
        "Zg",          // not a multiple of 4
        "Zg=",         // short padding
        "Z===",        // too much padding
        "====",        //
        "Zg==Zg==",    // padding before the end
        "Zm=v",        // padding inside a group
        "Zm9v\n",      // whitespace
        "Zm 9",        //
        "Zm9-",        // URL-safe alphabet
        "Zm9_",        //
        "Zh==",        // unused bits set
        "Zm9=",        //
        "\xc3\xa9QQ",  // a byte outside ASCII
        std::string("Zm\0v", 4),
    };
    for (const auto& text : invalid) {
        std::string out = "stale";
        EXPECT_FALSE(base64Decode(text, out)) << text;
        // A rejected text must also clear the output, so that a caller can't pick up stale or
        // partial data.
        EXPECT_TRUE(out.empty()) << text;
    }
}

// The corrected block TEA written again as the description reads: q = 6 +
// 52/n cycles; in cycle r (sum = r * delta) every word p in turn, from 0 to
// n-1, gets MX of its left neighbour z (already updated this cycle) and its
// right neighbour y (wrapping around), with key word (p mod 4) xor ((sum >> 2) mod 4).
uint32_t referenceMx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t k[4]) {
    const uint32_t left = (z >> 5) ^ (y << 2);
    const uint32_t right = (y >> 3) ^ (z << 4);
    const uint32_t keyed = (sum ^ y) + (k[(p % 4) ^ e] ^ z);
    return (left + right) ^ keyed;
}

std::vector<uint32_t> referenceEncrypt(std::vector<uint32_t> v, const uint32_t k[4]) {
    const uint32_t n = static_cast<uint32_t>(v.size());
    // Short blocks get more cycles: 2 words give 6 + 26 = 32, and from 53 words on the division
    // yields 0 and leaves 6. An empty vector would divide by zero.
    const uint32_t cycles = 6 + 52 / n;
    for (uint32_t r = 1; r <= cycles; ++r) {
        const uint32_t sum = r * 0x9E3779B9u;
        const uint32_t e = (sum >> 2) % 4;
        for (uint32_t p = 0; p < n; ++p) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero; for
            // p = 0 the left neighbour is the last word.
            const uint32_t z = v[(p + n - 1) % n];
            const uint32_t y = v[(p + 1) % n];
            v[p] = v[p] + referenceMx(sum, y, z, p, e, k);
        }
    }
    return v;
}

// Undoes the encryption step by step, with the cycles from last to first and the words from n-1
// down to 0. Each word then sees the same neighbours as when it was encrypted, so subtracting the
// same mix restores it.
std::vector<uint32_t> referenceDecrypt(std::vector<uint32_t> v, const uint32_t k[4]) {
    const uint32_t n = static_cast<uint32_t>(v.size());
    const uint32_t cycles = 6 + 52 / n;
    for (uint32_t r = cycles; r >= 1; --r) {
        const uint32_t sum = r * 0x9E3779B9u;
        const uint32_t e = (sum >> 2) % 4;
        // The test happens before the decrement, so the body sees n-1 down to 0 and the unsigned
        // counter ends the loop cleanly.
        for (uint32_t p = n; p-- > 0;) {
            const uint32_t z = v[(p + n - 1) % n];
            const uint32_t y = v[(p + 1) % n];
            v[p] = v[p] - referenceMx(sum, y, z, p, e, k);
        }
    }
    return v;
}

// Produces repeatable test data: the same seed gives the same keys and blocks on every run, with
// the arithmetic wrapping at 32 bits.
struct Lcg {
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
};

TEST(Xxtea, BlockFunctionMatchesAnIndependentReference) {
    Lcg random{12345};
    // The sizes start at the smallest block of two words and reach beyond 52, where the cycle
    // count stops falling.
    for (size_t n : {2u, 3u, 4u, 5u, 6u, 7u, 13u, 26u, 53u, 64u, 200u}) {
        SCOPED_TRACE(n);
        uint32_t key[4];
        for (auto& word : key) word = random.next();
        std::vector<uint32_t> plain(n);
        for (auto& word : plain) word = random.next();

        std::vector<uint32_t> cipher = plain;
        // The block functions work in place, so the plain text is copied first and kept for the
        // comparisons.
        xxteaEncryptBlock(cipher.data(), n, key);
        EXPECT_EQ(cipher, referenceEncrypt(plain, key));
        EXPECT_EQ(referenceDecrypt(cipher, key), plain);
        xxteaDecryptBlock(cipher.data(), n, key);
        EXPECT_EQ(cipher, plain);

        // one flipped plaintext bit changes every ciphertext word
        std::vector<uint32_t> a = plain, b = plain;
        b[n / 2] ^= 1u;
        xxteaEncryptBlock(a.data(), n, key);
        xxteaEncryptBlock(b.data(), n, key);
        for (size_t i = 0; i < n; ++i) EXPECT_NE(a[i], b[i]) << i;
    }
    // a single word is not a block
    const uint32_t key[4] = {1, 2, 3, 4};
    uint32_t one = 0xDEADBEEF;
    xxteaEncryptBlock(&one, 1, key);
    EXPECT_EQ(one, 0xDEADBEEFu);
}

TEST(Xxtea, BytesUseLittleEndianWordsAndATrailingLength) {
    const std::string key = "0123456789abcdef";
    std::string cipher;
    ASSERT_TRUE(xxteaEncrypt("hello", key, cipher));
    ASSERT_EQ(cipher.size(), 12u);  // two data words and the length

    std::vector<uint32_t> words(3);
    for (size_t i = 0; i < 12; ++i) {
        // Going through unsigned char prevents sign extension, which would set the higher bits for
        // bytes above 127. The words start at zero, so the bytes can be merged with or.
        words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(cipher[i])) << (8 * (i % 4));
    }
    const uint32_t k[4] = {0x33323130u, 0x37363534u, 0x62613938u, 0x66656463u};
    // The bytes of "hell" (68 65 6C 6C) form 0x6C6C6568 with the lowest byte first, "o" is padded
    // with zeros to 0x6F, and the last word holds the length 5.
    EXPECT_EQ(referenceDecrypt(words, k), (std::vector<uint32_t>{0x6C6C6568u, 0x0000006Fu, 5u}));
}

TEST(Xxtea, ByteStringsRoundTripAndBadInputIsRejected) {
    const std::string key = "sixteen byte key";
    std::string plain;
    for (size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        std::string cipher, back = "stale";
        ASSERT_TRUE(xxteaEncrypt(plain, key, cipher));
        // For 5 bytes this is 4 * (2 + 1) = 12. Empty text still takes one data word, since a
        // block needs two words, and so gives 8 bytes.
        EXPECT_EQ(cipher.size(), 4 * ((length == 0 ? 1 : (length + 3) / 4) + 1));
        ASSERT_TRUE(xxteaDecrypt(cipher, key, back));
        EXPECT_EQ(back, plain);
        // Adding one byte per round keeps the size of the text equal to length at the start of
        // each round.
        plain += static_cast<char>(length * 37 + 1);
    }

    std::string cipher, out;
    ASSERT_TRUE(xxteaEncrypt("the access token 12345", key, cipher));
    EXPECT_FALSE(xxteaDecrypt(cipher, "sixteen byte kez", out));
    // The 22 bytes of text fill 6 data words, plus one for the length, so 28 positions are tried,
    // each with a single flipped bit.
    for (size_t i = 0; i < cipher.size(); ++i) {
        std::string tampered = cipher;
        tampered[i] = static_cast<char>(tampered[i] ^ 0x10);
        out = "stale";
        EXPECT_FALSE(xxteaDecrypt(tampered, key, out)) << "byte " << i;
        EXPECT_TRUE(out.empty());
    }
    EXPECT_FALSE(xxteaDecrypt(cipher.substr(0, cipher.size() - 4), key, out));  // a word dropped
    EXPECT_FALSE(xxteaDecrypt(cipher.substr(1), key, out));                     // not whole words
    EXPECT_FALSE(xxteaDecrypt("1234", key, out));                               // shorter than a block
    EXPECT_FALSE(xxteaDecrypt("", key, out));

    // keys: shorter ones are zero-padded, longer ones refused
    std::string shortKeyCipher, paddedKeyCipher;
    ASSERT_TRUE(xxteaEncrypt("abc", "key", shortKeyCipher));
    // Three letters and 13 zero bytes make up the full 16-byte key.
    ASSERT_TRUE(xxteaEncrypt("abc", std::string("key") + std::string(13, '\0'), paddedKeyCipher));
    EXPECT_EQ(shortKeyCipher, paddedKeyCipher);
    EXPECT_FALSE(xxteaEncrypt("abc", std::string(17, 'k'), out));
    EXPECT_FALSE(xxteaDecrypt(cipher, std::string(17, 'k'), out));
}

}  // namespace
