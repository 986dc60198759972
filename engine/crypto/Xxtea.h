#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
namespace crypto {

// XXTEA (corrected block TEA) on an array of n >= 2 words, in place, with a
// key of four words. Arrays of fewer than two words are left unchanged.
void xxteaEncryptBlock(uint32_t* words, size_t n, const uint32_t key[4]);
void xxteaDecryptBlock(uint32_t* words, size_t n, const uint32_t key[4]);

// Byte strings. The key is up to 16 bytes, zero-padded to 16; longer keys are
// refused. Bytes become words in little-endian order (key too). The plaintext
// is zero-padded to whole words (at least one word) and followed by one word
// holding its length in bytes, so the ciphertext has 4 * (max(1, ceil(L / 4))
// + 1) bytes for L plaintext bytes. Decryption checks that the stored length
// matches the ciphertext size and that the padding is zero, which rejects a
// damaged ciphertext or a wrong key with high probability (this is not a
// message authentication code). Plaintexts are limited to 4 GiB - 1 bytes.
bool xxteaEncrypt(const std::string& plain, const std::string& key, std::string& out);
bool xxteaDecrypt(const std::string& cipher, const std::string& key, std::string& out);

}  // namespace crypto
}  // namespace engine
