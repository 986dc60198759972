#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"

namespace testing_support {

// a frame of width x height in the frame cache under the name, on a texture of its own
inline void addSpriteFrame(const std::string& name, int width, int height) {
    engine::Texture2D* texture = engine::Texture2D::create(width, height, name);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(width), float(height))), name);
}

}  // namespace testing_support
