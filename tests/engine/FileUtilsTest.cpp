/*
 * Checks how file names are resolved to paths, using small files written below the fixture's
 * temporary folder. Each file's text names the place it lies in, so reading it tells which
 * candidate won. The tests change search paths and resolution folders on the shared FileUtils
 * instance and look up the same names again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"

namespace {

class FileUtilsTest : public testing_support::EngineTest {
protected:
    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(tempDir()) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next lookup.
        std::ofstream(path) << text;
    }
};

TEST_F(FileUtilsTest, ResolutionFoldersComeFirstUnderEverySearchPathThenThePlainPath) {
    write("a/resources-high/logo.png", "a-high");
    write("a/logo.png", "a-plain");
    write("b/resources-high/only-b.png", "b-high");
    write("a/plain-only.png", "a-plain-only");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({tempDir() + "/a", tempDir() + "/b"});
    files->setSearchResolutionsOrder({"resources-high"});
    // Folder a holds both versions, and the one in the resolution folder wins. The next name is
    // found only under the second search path, the third only outside the resolution folder.
    EXPECT_EQ(files->getStringFromFile("logo.png"), "a-high");
    EXPECT_EQ(files->getStringFromFile("only-b.png"), "b-high");
    EXPECT_EQ(files->getStringFromFile("plain-only.png"), "a-plain-only");
    // Changing the order must also drop what was found before, or logo.png would still give
    // "a-high".
    files->setSearchResolutionsOrder({});
    EXPECT_EQ(files->getStringFromFile("logo.png"), "a-plain");
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersAreNotFound) {
    write("dir/file.txt", "x");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({tempDir()});
    std::string bytes = "unchanged";
    EXPECT_FALSE(files->getData("nothing.txt", bytes));
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(bytes, "unchanged");
    EXPECT_FALSE(files->isFileExist("dir"));  // a folder is not a file
    EXPECT_TRUE(files->isFileExist("dir/file.txt"));
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->fullPathForFilename(tempDir() + "/dir/file.txt"), tempDir() + "/dir/file.txt");
}

TEST_F(FileUtilsTest, FoundNamesFollowLaterFilesAndNewSearchPaths) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({tempDir() + "/b"});
    EXPECT_FALSE(files->isFileExist("late.txt"));
    write("b/late.txt", "b");
    EXPECT_EQ(files->getStringFromFile("late.txt"), "b");  // a miss is not remembered
    write("a/late.txt", "a");
    // With true the new path goes to the front, so a now wins over b although b's file was found
    // earlier.
    files->addSearchPath(tempDir() + "/a", true);
    EXPECT_EQ(files->getStringFromFile("late.txt"), "a");
    files->setSearchPaths({tempDir() + "/b"});
    EXPECT_EQ(files->getStringFromFile("late.txt"), "b");
}

TEST_F(FileUtilsTest, WritablePathIsTheOneSetElseTheUsersDataFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(tempDir());
    EXPECT_EQ(files->getWritablePath(), tempDir() + "/");
    // Clears the path set above, so the lookup falls back to the environment.
    files->reset();
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", tempDir().c_str(), 1);
    EXPECT_EQ(files->getWritablePath(), tempDir() + "/bubble-core/");
    EXPECT_TRUE(std::filesystem::is_directory(tempDir() + "/bubble-core"));
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
