/*
 * Compares two snapshots of a key-value store through host::describeStoreChanges and checks the
 * exact text of each line it returns. The same pair of snapshots is then described again with a
 * list of keys that failed to reach the disk, which may add a suffix to a line but never a line of
 * its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/StoreChanges.h"

namespace {

TEST(StoreChanges, TellsNewChangedAndRemovedKeysInKeyOrderAndHidesSecrets) {
    const std::map<std::string, std::string> before{{"CurrentSession", "1"},
                                                    {"StarsAndScores", "level_4_3_2100/"},
                                                    {"isSound", "true"},
                                                    {"last_logged_token", "old"}};
    const std::map<std::string, std::string> after{{"CurrentSession", "2"},      {"FTE", std::string(70, '0')},
                                                   {"First_open", "false"},      {"isSound", "true"},
                                                   {"last_logged_token", "new"}, {"last_logged_user", ""}};
    // Order is by byte value, so "FTE" precedes "First_open" ('T' sorts before 'i') and capitals
    // precede lowercase. isSound is equal in both maps and gets no line. The 70-character value is
    // cut to 60 with its full length stated, and an empty value shows as quotes.
    const std::vector<std::string> expected{
        "CurrentSession = 2 (was 1)",
        "FTE = " + std::string(60, '0') + "... (70 characters) (new)",
        "First_open = false (new)",
        "StarsAndScores removed (was level_4_3_2100/)",
        "last_logged_token = (secret, not shown) (was (secret, not shown))",
        "last_logged_user = \"\" (new)",
    };
    EXPECT_EQ(host::describeStoreChanges(before, after), expected);
    EXPECT_TRUE(host::describeStoreChanges(after, after).empty());

    // keys whose changes did not reach the disk; an unchanged one has no line
    const std::vector<std::string> unwritten =
        host::describeStoreChanges(before, after, {"CurrentSession", "StarsAndScores", "First_open", "isSound"});
    ASSERT_EQ(unwritten.size(), expected.size());
    EXPECT_EQ(unwritten[0], "CurrentSession = 2 (was 1), not written to the disk");
    EXPECT_EQ(unwritten[1], expected[1]);
    EXPECT_EQ(unwritten[2], "First_open = false (new), not written to the disk");
    EXPECT_EQ(unwritten[3], "StarsAndScores removed (was level_4_3_2100/), not written to the disk");
    EXPECT_EQ(unwritten[4], expected[4]);
}

}  // namespace
