#pragma once

#include <string>

// Keeps the social access token in the key-value store, never in the clear:
// XXTEA with a per-installation random key, then Base64, under
// "last_logged_token". The key is 16 bytes from /dev/urandom in the file
// "token.key" of the writable folder, created with mode 0600 when a token is
// first stored; it never enters the key-value store.
class TokenVault {
public:
    static constexpr const char* kStoreKey = "last_logged_token";
    static constexpr const char* kKeyFileName = "token.key";
    static constexpr std::size_t kKeyBytes = 16;

    // false when no key could be made or the token could not be encrypted
    // (nothing is stored then); does not flush
    static bool Store(const std::string& token);
    // the kept token; empty when there is none or it cannot be decrypted
    static std::string Load();

    static std::string KeyFilePath();

    TokenVault() = delete;
};
