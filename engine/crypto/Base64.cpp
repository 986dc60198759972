/*
 * Converts three bytes at a time to four characters and back through a 24-bit group cut into 6-bit
 * indexes. The decoding table is derived from the encoding alphabet, so the two directions agree.
 * Decoding clears its output before it reads the text, so the two arguments must be different
 * strings.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0..63 for an alphabet character, -1 otherwise
const std::array<int8_t, 256>& decodeTable() {
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        // Stopping at 64 leaves out the literal's terminating zero, which must stay invalid.
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    return table;
}

}  // namespace

std::string base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts through unsigned char keep bytes above 127 from being sign-extended over the
        // rest of the group. "Man" packs to 0x4D616E, with indexes 19, 22, 5 and 46, and becomes
        // "TWFu".
        const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                               static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" alone gives indexes 19 and 16, hence "TQ==".
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool base64Decode(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    const auto& table = decodeTable();
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        // Padding is recognised only in the last group; elsewhere '=' reaches the table, has no
        // value there and fails.
        if (last) {
            if (text[i + 3] == '=') ++padding;
            if (padding == 1 && text[i + 2] == '=') ++padding;
        }
        uint32_t group = 0;
        for (int j = 0; j < 4 - padding; ++j) {
            const int8_t value = table[static_cast<unsigned char>(text[i + j])];
            if (value < 0) return false;
            group = group << 6 | static_cast<uint32_t>(value);
        }
        // Puts a shortened group back at its 24-bit position, so the byte shifts below suit every
        // padding.
        group <<= 6 * padding;
        // Bits that belong to no output byte must be zero: "TQ==" passes but "TR==" is refused, so
        // two texts cannot decode to the same bytes.
        if (padding == 2 && (group & 0xFFFF) != 0) return false;
        if (padding == 1 && (group & 0xFF) != 0) return false;
        bytes += static_cast<char>(group >> 16 & 0xFF);
        if (padding < 2) bytes += static_cast<char>(group >> 8 & 0xFF);
        if (padding < 1) bytes += static_cast<char>(group & 0xFF);
    }
    out = std::move(bytes);
    return true;
}

}  // namespace crypto
}  // namespace engine
