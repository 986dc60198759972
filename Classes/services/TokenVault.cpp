/*
 * Keeps the access token encrypted in the user defaults, under a random key that lives in a file
 * of its own. Store reuses or creates the key, encrypts, and saves the result as Base64; Load goes
 * the same way back but does not create a key. Stored text can be read only with the key that
 * wrote it, so losing or replacing the key file loses the token.
 */
#include "services/TokenVault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Xxtea.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const kTag = "TokenVault";

// read may return fewer bytes than asked, so it loops until size is reached. An interrupted call
// is repeated; end of file or another error gives false.
bool readExactly(int fd, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// A short write continues from where it stopped, so true means the kernel took all the bytes.
bool writeExactly(int fd, const char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, buffer + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// the key of this installation; empty when the file is missing or not a key
std::string readKey(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::string();
    std::string key(TokenVault::kKeyBytes, '\0');
    struct stat info {};
    // The checks stop at the first failure. A file one byte too short or too long is not a key,
    // and Store then makes a new one.
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    static_cast<std::size_t>(info.st_size) == TokenVault::kKeyBytes &&
                    readExactly(fd, &key[0], key.size());
    ::close(fd);
    return ok ? key : std::string();
}

std::string makeKey(const std::string& path) {
    std::string key(TokenVault::kKeyBytes, '\0');
    const int random = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (random < 0) return std::string();
    const bool gotRandom = readExactly(random, &key[0], key.size());
    ::close(random);
    if (!gotRandom) return std::string();
    // a damaged key file is replaced; the token it protected is lost anyway
    ::unlink(path.c_str());
    // O_EXCL refuses an existing file, so the unlink above has to come first. Mode 0600 gives
    // access to the owner alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::string();
    // fsync pushes the key towards the disk before Store saves text that depends on it.
    const bool written = writeExactly(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written key is removed instead of being left behind.
    if (!written) {
        ::unlink(path.c_str());
        return std::string();
    }
    return key;
}

}  // namespace

std::string TokenVault::KeyFilePath() { return engine::FileUtils::getInstance()->getWritablePath() + kKeyFileName; }

bool TokenVault::Store(const std::string& token) {
    const std::string path = KeyFilePath();
    std::string key = readKey(path);
    if (key.empty()) key = makeKey(path);
    if (key.empty()) {
        ENGINE_LOGW(kTag, "no key file for the access token; it is not kept");
        return false;
    }
    std::string cipher;
    if (!engine::crypto::xxteaEncrypt(token, key, cipher)) return false;
    // The cipher is binary and may contain zero bytes, so it is stored as Base64 text. When
    // encryption fails above, the earlier stored token stays in place.
    engine::UserDefault::getInstance()->setStringForKey(kStoreKey, engine::crypto::base64Encode(cipher));
    return true;
}

std::string TokenVault::Load() {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kStoreKey);
    if (stored.empty()) return std::string();
    const std::string key = readKey(KeyFilePath());
    std::string cipher;
    std::string token;
    // A missing key, damaged Base64 and failed decryption all end as an empty string, the same
    // answer as when nothing is stored.
    if (key.empty() || !engine::crypto::base64Decode(stored, cipher) ||
        !engine::crypto::xxteaDecrypt(cipher, key, token)) {
        return std::string();
    }
    return token;
}
