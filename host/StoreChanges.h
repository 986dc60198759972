#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

// The stored keys that differ between two snapshots of the key-value store
// (key -> value as text), in key order, one line each:
//   "CurrentSession = 2 (was 1)", "First_open = false (new)",
//   "StarsAndScores removed (was level_4_3_2100/)".
// Values of secret keys are not shown; long values are cut. The line of a key
// in unwritten ends with ", not written to the disk".
std::vector<std::string> describeStoreChanges(const std::map<std::string, std::string>& before,
                                              const std::map<std::string, std::string>& after,
                                              const std::set<std::string>& unwritten = {});

}  // namespace host
