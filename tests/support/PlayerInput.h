#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "ui/BasePopUp.h"

namespace testing_support {

// a touch down and up at the point, or at the centre of the node's content
inline void tapAt(const engine::Vec2& point) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->handleTouchBegan(1, point);
    input->handleTouchEnded(1, point);
}
inline void tap(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}
// a tap on the popup's widget of that name
inline void tapWidget(BasePopUp* popup, const char* name) {
    engine::ui::Widget* widget = popup != nullptr ? popup->getChildByName(name) : nullptr;
    ASSERT_NE(widget, nullptr) << name;
    tap(widget);
}

inline void pressBack() {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->handleKeyPressed(engine::KeyCode::Back);
    input->handleKeyReleased(engine::KeyCode::Back);
}

// the effects played since the last call
inline std::vector<std::string> takeEffects() {
    std::vector<std::string> files;
    for (const auto& request : engine::AudioEngine::getInstance()->requestsOf(engine::AudioEngine::Kind::PlayEffect)) {
        files.push_back(request.file);
    }
    engine::AudioEngine::getInstance()->clearRequests();
    return files;
}

}  // namespace testing_support
