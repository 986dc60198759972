#pragma once

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

// The placeholder resources that the build writes (target
// placeholder_resources) on the search path, and a 720 x 1280 view, once per
// run; false when the build's folder holds no resources.
inline bool preparePlaceholderResources() {
    static const bool ready = [] {
        const std::string dir = BUBBLE_PLACEHOLDER_DIR;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (!files->isFileExist(dir + "/.written")) return false;
        engine::Director::getInstance()->setView(engine::View::create({720, 1280}));
        files->addSearchPath(dir);
        return true;
    }();
    return ready;
}
