/*
 * Helpers that give buttons their common behaviour. OnPopupButtonReleased attaches a click sound
 * and an action to a named popup widget, and MenuButtonOfHeight builds a menu button from one
 * image.
 */
#include "ui/ScreenButtons.h"

#include "app/state/SharedFiles.h"
#include "app/state/SoundEffect.h"
#include "engine/images/Sprite.h"
#include "engine/ui/Widget.h"
#include "ui/BasePopUp.h"
#include "ui/DefaultBubbleMenuItem.h"

namespace puzzle {

bool OnPopupButtonReleased(BasePopUp* popup, const char* name, std::function<void()> action) {
    engine::ui::Widget* widget = popup != nullptr ? popup->getChildByName(name) : nullptr;
    if (widget == nullptr) return false;
    widget->setTouchEnabled(true);
    // The action is captured by value, so it outlives this call; touch phases other than ENDED are
    // ignored.
    widget->addTouchEventListener([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        PlayEffectIfSoundOn(SharedFiles::getInstance()->GetMenuButtonSound());
        action();
    });
    return true;
}

DefaultBubbleMenuItem* MenuButtonOfHeight(const char* image, float height, const engine::MenuItem::Callback& callback) {
    engine::Sprite* normal = engine::Sprite::create(image);
    engine::Sprite* selected = engine::Sprite::create(image);
    // The height test also protects the division below. An image 200 high with a requested height
    // of 80 gets scale 0.4 on both axes, which keeps its proportions.
    if (normal == nullptr || selected == nullptr || normal->getContentSize().height <= 0) return nullptr;
    const float scale = height / normal->getContentSize().height;
    return DefaultBubbleMenuItem::menuWithSprites(normal, selected, scale, scale, false, callback);
}

}  // namespace puzzle
