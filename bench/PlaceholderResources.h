#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

// The placeholder resources written once per run to a temporary folder that
// goes on the search path, and a 720 x 1280 view; false when the resources
// cannot be written.
inline bool preparePlaceholderResources() {
    static const bool ready = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "bubble-bench-resources").string();
        const std::string command =
            "python3 " BUBBLE_SOURCE_DIR "/tools/resources/make_placeholders.py " + dir + " > /dev/null";
        if (std::system(command.c_str()) != 0) return false;
        engine::Director::getInstance()->setView(engine::View::create({720, 1280}));
        engine::FileUtils::getInstance()->addSearchPath(dir);
        return true;
    }();
    return ready;
}
