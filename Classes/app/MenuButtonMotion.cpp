/*
 * Builds the scale actions and image pairs that animated menu buttons use. RunPressPop reads the
 * button's present scale and hands it to MakePressPop, which takes its two durations from the
 * helpers above it. Apart from the node given to RunPressPop and the struct filled by
 * LoadFileImages, the functions work on their arguments alone and keep no state.
 */
#include "app/MenuButtonMotion.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace menu_button {
namespace {

constexpr float kUpShare = 0.18f;
constexpr float kBaseFactor = 1.25f;
constexpr float kUpEaseRate = 2.7f;
constexpr float kBackEaseRate = 1.7f;

// a button squashed to nothing (or with no base) pops as one at rest
bool atRestRatio(float currentScaleX, float baseScaleX) { return currentScaleX <= 0 || baseScaleX <= 0; }

}  // namespace

float PressPopUpSeconds(float currentScaleX, float baseScaleX) {
    if (atRestRatio(currentScaleX, baseScaleX)) return kUpShare / kBaseFactor;
    return kUpShare * currentScaleX / (kBaseFactor * baseScaleX);
}

float PressPopBackSeconds(float currentScaleX, float baseScaleX) {
    if (atRestRatio(currentScaleX, baseScaleX)) return kBaseFactor;
    return kBaseFactor * baseScaleX / currentScaleX;
}

// Both durations follow the x scale only; the y scale just sets the targets.
engine::Sequence* MakePressPop(float currentScaleX, float baseScaleX, float baseScaleY) {
    auto* up = engine::ScaleTo::create(PressPopUpSeconds(currentScaleX, baseScaleX), kPopFactor * baseScaleX,
                                       kPopFactor * baseScaleY);
    auto* back = engine::ScaleTo::create(PressPopBackSeconds(currentScaleX, baseScaleX), baseScaleX, baseScaleY);
    return engine::Sequence::create(engine::EaseOut::create(up, kUpEaseRate),
                                    engine::EaseOut::create(back, kBackEaseRate));
}

// The scale is read at the moment of the press, so a press during an earlier pop starts from the
// size then shown. A null button is ignored.
void RunPressPop(engine::Node* button, float baseScaleX, float baseScaleY) {
    if (button != nullptr) button->runAction(MakePressPop(button->getScaleX(), baseScaleX, baseScaleY));
}

// Each round ends at the scale passed in, so the next one starts without a jump.
engine::RepeatForever* MakeIdlePulse(float scaleX, float scaleY, float factor, float halfSeconds) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(halfSeconds, factor * scaleX, factor * scaleY),
                                 engine::ScaleTo::create(halfSeconds, scaleX, scaleY)));
}

float ThirdOfVisibleWidthScale(float imageWidth) {
    if (imageWidth <= 0) return 1.0f;
    // With 1080 visible and an image 720 wide, this gives 0.5, thus 360 on screen.
    return engine::Director::getInstance()->getVisibleSize().width / imageWidth / 3.0f;
}

bool LoadFileImages(const std::string& file, FileImages& images) {
    images.normal = engine::Sprite::create(file);
    images.selected = engine::Sprite::create(file);
    // On failure one of the two pointers may still be set and the scale is left as it was, so
    // callers must go by the return value.
    if (images.normal == nullptr || images.selected == nullptr) {
        ENGINE_LOGW("menu", "menu button image not found: %s", file.c_str());
        return false;
    }
    images.scale = ThirdOfVisibleWidthScale(images.normal->getContentSize().width);
    return true;
}

}  // namespace menu_button
