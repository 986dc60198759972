/*
 * Builds an image button around a base scale that both its idle pulse and its press pop work from.
 * The factories that take names load the images and then go through menuWithSprites and
 * initWithSprites. The switches for the pulse only store a flag and call restartPulse, the one
 * place where the pulse is stopped, reset and started.
 */
#include "ui/DefaultBubbleMenuItem.h"

#include "app/MenuButtonMotion.h"
#include "app/state/SharedFiles.h"
#include "app/state/SoundEffect.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"

namespace puzzle {

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithSprites(engine::Node* normal, engine::Node* selected,
                                                              float scaleX, float scaleY, bool animation,
                                                              const Callback& callback) {
    auto* item = new (std::nothrow) DefaultBubbleMenuItem();
    if (item == nullptr) return nullptr;
    return engine::autoreleasedOrNull(item,
                                      item->initWithSprites(normal, selected, scaleX, scaleY, animation, callback));
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageNames(const std::string& name, bool animation,
                                                                     const Callback& callback) {
    menu_button::FileImages images;
    if (!menu_button::LoadFileImages(name, images)) return nullptr;
    // The single loaded scale serves both axes, so the image keeps its proportions.
    return menuWithSprites(images.normal, images.selected, images.scale, images.scale, animation, callback);
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFrames(const std::string& normalFrame,
                                                                      const std::string& selectedFrame, float scaleX,
                                                                      float scaleY, bool animation,
                                                                      const Callback& callback) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(normalFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(selectedFrame);
    if (normal == nullptr || selected == nullptr) {
        ENGINE_LOGW("menu", "menu button frame not found: %s / %s", normalFrame.c_str(), selectedFrame.c_str());
        return nullptr;
    }
    return menuWithSprites(normal, selected, scaleX, scaleY, animation, callback);
}

bool DefaultBubbleMenuItem::initWithSprites(engine::Node* normal, engine::Node* selected, float scaleX, float scaleY,
                                            bool animation, const Callback& callback) {
    if (!initWithNormalSprite(normal, selected, nullptr, callback)) return false;
    // The base scale has to be set before restartPulse, which applies it to the button even when
    // the animation is off.
    baseScaleX_ = scaleX;
    baseScaleY_ = scaleY;
    animation_ = animation;
    restartPulse();
    return true;
}

void DefaultBubbleMenuItem::selected() {
    MenuItemImage::selected();
    // The pop gets the base scale, not the current one, which may be anywhere within a pulse at
    // the moment of the press.
    menu_button::RunPressPop(this, baseScaleX_, baseScaleY_);
}

void DefaultBubbleMenuItem::activate() {
    // A disabled button stays silent.
    if (isEnabled()) PlayEffectIfSoundOn(SharedFiles::getInstance()->GetMenuButtonSound());
    MenuItemImage::activate();
}

void DefaultBubbleMenuItem::SetIfAnimation(bool on) {
    animation_ = on;
    restartPulse();
}

// With the animation off this only records the size; the big pulse then shows once SetIfAnimation
// turns it on.
void DefaultBubbleMenuItem::SetIfBigPulse(bool big) {
    bigPulse_ = big;
    restartPulse();
}

void DefaultBubbleMenuItem::restartPulse() {
    // a map holds hundreds of these: no search of the running actions without a pulse
    if (pulseRunning_) stopActionByTag(kPulseTag);
    pulseRunning_ = animation_;
    // A stopped pulse leaves the button at some size in between, so the scale goes back to base
    // first. From a base of 0.5 the pulse then peaks at 0.535, or at 0.6 when big.
    setScale(baseScaleX_, baseScaleY_);
    if (!animation_) return;
    engine::Action* pulse = menu_button::MakeIdlePulse(baseScaleX_, baseScaleY_,
                                                       bigPulse_ ? kBigPulseFactor : kPulseFactor, kPulseHalfSeconds);
    // The tag is how the next restartPulse finds this action; without it, pulses would pile up on
    // the button.
    pulse->setTag(kPulseTag);
    runAction(pulse);
}

}  // namespace puzzle
