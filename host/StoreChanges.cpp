/*
 * Compares two snapshots of a key-value store and returns a line of text for each key added,
 * removed or changed. Both maps are sorted by key, so two iterators walk them side by side in a
 * single pass.
 */
#include "host/StoreChanges.h"

namespace host {
namespace {

constexpr std::size_t kMaxShown = 60;

bool isSecret(const std::string& key) { return key == "last_logged_token"; }

std::string shown(const std::string& key, const std::string& value) {
    // Tested first, so that not even the length or the emptiness of a secret value shows.
    if (isSecret(key)) return "(secret, not shown)";
    if (value.empty()) return "\"\"";
    if (value.size() <= kMaxShown) return value;
    // A value of 75 bytes shows its first 60, then "... (75 characters)".
    return value.substr(0, kMaxShown) + "... (" + std::to_string(value.size()) + " characters)";
}

}  // namespace

std::vector<std::string> describeStoreChanges(const std::map<std::string, std::string>& before,
                                              const std::map<std::string, std::string>& after,
                                              const std::set<std::string>& unwritten) {
    std::vector<std::string> lines;
    auto add = [&lines, &unwritten](const std::string& key, std::string line) {
        if (unwritten.count(key) != 0) line += ", not written to the disk";
        lines.push_back(std::move(line));
    };
    auto old = before.begin();
    auto now = after.begin();
    while (old != before.end() || now != after.end()) {
        // The smaller key is missing from the other map. With keys A, C before and B, C after: A
        // is removed, B is new, then both iterators stand on C and the values are compared.
        if (now == after.end() || (old != before.end() && old->first < now->first)) {
            add(old->first, old->first + " removed (was " + shown(old->first, old->second) + ")");
            ++old;
        } else if (old == before.end() || now->first < old->first) {
            add(now->first, now->first + " = " + shown(now->first, now->second) + " (new)");
            ++now;
        } else {
            if (old->second != now->second) {
                add(now->first, now->first + " = " + shown(now->first, now->second) + " (was " +
                                    shown(old->first, old->second) + ")");
            }
            ++old;
            ++now;
        }
    }
    return lines;
}

}  // namespace host
