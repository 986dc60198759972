#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds and reads asset files. A relative name is looked up under every
// search path, in each resolution folder first and then at the plain path;
// absolute names are used as they are. A relative name once found is
// remembered until the search paths or the resolution folders change. Game
// thread only (the texture loader's worker opens the full paths it is given).
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }

    // the full path of an existing file, or empty
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // the bytes of the file; false when it cannot be found or read
    bool getData(const std::string& filename, std::string& bytes) const;
    std::string getStringFromFile(const std::string& filename) const;

    // the folder where the game may write its own files (ends with '/'):
    // the one set, else the user's data folder (made when missing)
    std::string getWritablePath() const;
    // $XDG_DATA_HOME/bubble-core/ or $HOME/.local/share/bubble-core/; empty
    // when neither can be found
    static std::string userDataFolder();
    void setWritablePath(const std::string& path);

    void reset();

private:
    FileUtils() = default;
    void forgetFoundPaths();
    std::string remember(const std::string& filename, const std::string& path) const;

    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;
    // relative name -> full path
    mutable std::unordered_map<std::string, std::string> foundPaths_;
};

}  // namespace engine
