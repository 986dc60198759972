#pragma once

#include <string>

namespace engine {
namespace crypto {

// Base64 with the standard alphabet and '=' padding.
std::string base64Encode(const std::string& bytes);

// Strict decoding: the length must be a multiple of 4, only alphabet
// characters, padding (at most two '=') only at the end, no whitespace, and
// the unused bits of the last group must be zero. On false, out is left empty.
bool base64Decode(const std::string& text, std::string& out);

}  // namespace crypto
}  // namespace engine
