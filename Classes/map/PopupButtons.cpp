/*
 * Connects a popup's named button to an action, with the click sound played first.
 */
#include "map/PopupButtons.h"

#include "app/SoundEffect.h"
#include "app/state/SharedFiles.h"
#include "engine/ui/Widget.h"
#include "ui/BasePopUp.h"

namespace puzzle {

bool OnPopupButtonReleased(BasePopUp* popup, const char* name, std::function<void()> action) {
    engine::ui::Widget* widget = popup != nullptr ? popup->getChildByName(name) : nullptr;
    if (widget == nullptr) return false;
    widget->setTouchEnabled(true);
    // The listener keeps its own copy of the action, which therefore outlives this call; touch
    // phases other than ENDED are ignored.
    widget->addTouchEventListener([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        PlayEffectIfSoundOn(SharedFiles::getInstance()->GetMenuButtonSound());
        action();
    });
    return true;
}

}  // namespace puzzle
