/*
 * Collects the numbered frames of an animation from the sprite-frame cache, in index order from 0.
 */
#include "ui/SharedMethods.h"

#include <cstdio>
#include <string>

#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"

engine::Array* SharedMethods::getAnimationFrames(engine::String* prefix, int count) {
    // A negative count becomes 0 before the cast to an unsigned size, which would turn it into a
    // huge capacity.
    const int frames = count > 0 ? count : 0;
    engine::Array* array = engine::Array::createWithCapacity(static_cast<std::size_t>(frames));
    const std::string start = prefix != nullptr ? prefix->getString() : std::string();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int index = 0; index < frames; ++index) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", index);
        const std::string name = start + number + ".png";
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (frame == nullptr) {
            ENGINE_LOGW("SharedMethods", "animation frame not found: %s", name.c_str());
            // Later frames move up: a count of 12 with 3 names missing gives 9 frames without
            // gaps.
            continue;
        }
        array->addObject(frame);
    }
    return array;
}
