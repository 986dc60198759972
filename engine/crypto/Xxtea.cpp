/*
 * Encrypts a byte string as a single block: the text becomes words, its length is appended, the
 * array is mixed in place and the words are written out as bytes. Decryption reverses the mixing,
 * then judges the result by the length word and the zero padding. Both string functions clear
 * their output before they read the inputs, so it must not be the same string as either of them.
 */
#include "engine/crypto/Xxtea.h"

#include <limits>
#include <vector>

namespace engine {
namespace crypto {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// Encryption adds this value and decryption subtracts it, so both must pass identical arguments.
// The sums wrap modulo 2^32, and (p & 3) ^ e stays within 0..3 to pick a key word.
inline uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const uint32_t key[4]) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// Short arrays get more rounds: 32 for two words, 6 from 53 words up. n must not be zero.
size_t rounds(size_t n) { return 6 + 52 / n; }

uint32_t readWord(const std::string& bytes, size_t offset) {
    uint32_t word = 0;
    // Bytes past the end are left as zero, which is what pads both the text and the key.
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i) {
        word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return word;
}

std::vector<uint32_t> toWords(const std::string& bytes, size_t count) {
    std::vector<uint32_t> words(count, 0);
    for (size_t i = 0; i < count; ++i) words[i] = readWord(bytes, i * 4);
    return words;
}

std::string toBytes(const std::vector<uint32_t>& words, size_t count) {
    std::string bytes(count * 4, '\0');
    for (size_t i = 0; i < count; ++i) {
        for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>(words[i] >> (8 * b) & 0xFF);
    }
    return bytes;
}

bool keyWords(const std::string& key, uint32_t out[4]) {
    if (key.size() > 16) return false;
    for (size_t i = 0; i < 4; ++i) out[i] = readWord(key, i * 4);
    return true;
}

// Empty text still takes one word, so with the length word the array reaches the two words that
// the block functions need.
size_t dataWords(size_t length) { return length == 0 ? 1 : (length + 3) / 4; }

}  // namespace

void xxteaEncryptBlock(uint32_t* v, size_t n, const uint32_t key[4]) {
    if (n < 2) return;
    uint32_t sum = 0;
    // The array is treated as a ring: the left neighbour of the first word is the last one.
    uint32_t z = v[n - 1];
    for (size_t q = rounds(n); q > 0; --q) {
        sum += kDelta;
        const uint32_t e = sum >> 2 & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            z = v[p] += mix(sum, y, z, p, e, key);
        }
        // p is n - 1 here, and the right neighbour wraps round to v[0], already changed in this
        // round.
        z = v[n - 1] += mix(sum, v[0], z, p, e, key);
    }
}

void xxteaDecryptBlock(uint32_t* v, size_t n, const uint32_t key[4]) {
    if (n < 2) return;
    const size_t q = rounds(n);
    // Starts from the sum that encryption reached in its last round, wrapped in the same way.
    uint32_t sum = static_cast<uint32_t>(q) * kDelta;
    uint32_t y = v[0];
    for (size_t round = 0; round < q; ++round) {
        const uint32_t e = sum >> 2 & 3;
        size_t p = n - 1;
        // Words are undone from last to first, so each meets the neighbour values it was mixed
        // with.
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        y = v[0] -= mix(sum, y, v[n - 1], p, e, key);
        sum -= kDelta;
    }
}

bool xxteaEncrypt(const std::string& plain, const std::string& key, std::string& out) {
    out.clear();
    uint32_t k[4];
    if (!keyWords(key, k) || plain.size() > std::numeric_limits<uint32_t>::max()) return false;
    const size_t data = dataWords(plain.size());
    std::vector<uint32_t> words = toWords(plain, data);
    words.push_back(static_cast<uint32_t>(plain.size()));
    xxteaEncryptBlock(words.data(), words.size(), k);
    out = toBytes(words, words.size());
    return true;
}

bool xxteaDecrypt(const std::string& cipher, const std::string& key, std::string& out) {
    out.clear();
    uint32_t k[4];
    if (!keyWords(key, k) || cipher.size() % 4 != 0 || cipher.size() < 8) return false;
    const size_t n = cipher.size() / 4;
    std::vector<uint32_t> words = toWords(cipher, n);
    xxteaDecryptBlock(words.data(), n, k);
    const size_t length = words[n - 1];
    // Three words, for example, allow only lengths 5 to 8. This also ensures that the resize below
    // can only shrink the bytes.
    if (dataWords(length) != n - 1) return false;
    std::string bytes = toBytes(words, n - 1);
    for (size_t i = length; i < bytes.size(); ++i) {
        if (bytes[i] != '\0') return false;
    }
    bytes.resize(length);
    out = std::move(bytes);
    return true;
}

}  // namespace crypto
}  // namespace engine
