/*
 * Resolves asset names to full paths by probing the disk, and reads files through those paths.
 * Lookups go through fullPathForFilename, which caches relative names it has found; changing the
 * search paths or resolution folders empties that cache first. Folders are stored with a trailing
 * slash, so candidates are built by plain concatenation. The writable path is separate state and
 * takes no part in lookups.
 */
#include "engine/platform/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withSlash(const std::string& folder) {
    // An empty folder stays empty, because adding a slash would turn the working directory into
    // the root.
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::forgetFoundPaths() { foundPaths_.clear(); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    forgetFoundPaths();
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    forgetFoundPaths();
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    } else {
        searchPaths_.push_back(withSlash(path));
    }
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    forgetFoundPaths();
    resolutions_.clear();
    for (const auto& f : folders) resolutions_.push_back(withSlash(f));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
    auto found = foundPaths_.find(filename);
    // A hit is returned without probing the disk again, so a file removed since then still yields
    // its old path.
    if (found != foundPaths_.end()) return found->second;
    std::vector<std::string> roots = searchPaths_;
    // With no search paths, one empty root makes names resolve against the working directory.
    if (roots.empty()) roots.push_back("");
    for (const auto& root : roots) {
        for (const auto& folder : resolutions_) {
            // With root "res/", folder "hd/" and name "a.png", "res/hd/a.png" is tried before
            // "res/a.png".
            const std::string candidate = root + folder + filename;
            if (isRegularFile(candidate)) return remember(filename, candidate);
        }
        const std::string candidate = root + filename;
        if (isRegularFile(candidate)) return remember(filename, candidate);
    }
    // Misses are not cached, so a file created later can still be found.
    return {};
}

std::string FileUtils::remember(const std::string& filename, const std::string& path) const {
    foundPaths_[filename] = path;
    return path;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::getData(const std::string& filename, std::string& bytes) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file inserts nothing and only sets the failbit of buffer, so the result is still
    // true with empty bytes.
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string bytes;
    // The result is dropped, so a missing file and an empty one both give an empty string.
    getData(filename, bytes);
    return bytes;
}

std::string FileUtils::userDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // relative values are to be ignored
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/bubble-core/";
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr && fromEnvironment[0] == '/') {
        home = fromEnvironment;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.local/share/bubble-core/";
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    const std::string folder = userDataFolder();
    if (folder.empty()) return "/tmp/";
    std::error_code ignored;
    // The error_code overload reports a file system error without throwing; the folder is returned
    // either way.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

void FileUtils::reset() {
    forgetFoundPaths();
    searchPaths_.clear();
    resolutions_.clear();
    writablePath_.clear();
}

}  // namespace engine
