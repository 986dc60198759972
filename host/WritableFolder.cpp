/*
 * Makes a folder with its parents if needed and proves it writable by creating and removing a
 * small file, so that problems show before the run depends on it.
 */
#include "host/WritableFolder.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace host {

bool prepareWritableFolder(const std::string& folder, const std::string& what, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure || !std::filesystem::is_directory(folder)) {
        error = "cannot make the " + what + " " + folder + (failure ? ": " + failure.message() : ": not a folder");
        return false;
    }
    // The process id keeps two hosts that share a folder from using the same probe file.
    const std::string probe = (std::filesystem::path(folder) / (".write-check-" + std::to_string(::getpid()))).string();
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write in the " + what + " " + folder + ": " + std::strerror(errno);
        return false;
    }
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

}  // namespace host
