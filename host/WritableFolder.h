#pragma once

#include <string>

namespace host {

// Makes the folder when missing and checks that a file can be written in it;
// false with the reason ("cannot make the <what> <folder>: ...",
// "cannot write in the <what> <folder>: ...").
bool prepareWritableFolder(const std::string& folder, const std::string& what, std::string& error);

}  // namespace host
