/*
 * Turns the four touch callbacks into selection and activation of child items. onTouchBegan claims
 * a touch and records its id, onTouchMoved shifts the selection, and onTouchEnded,
 * onTouchCancelled and onExit finish through takeSelectedItem, which clears the tracking state
 * before an item callback runs. The reference held in selectedItem_ passes to the caller there, so
 * the item outlives whatever its callbacks do to the menu. selectedItem_ may be null while
 * tracking_ is true, when the finger is between items.
 */
#include "engine/menus/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    if (menu == nullptr) return nullptr;
    return autoreleasedOrNull(menu, menu->initWithArray(items));
}

Menu::~Menu() { safeRelease(selectedItem_); }

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    // A 960 by 640 window puts the menu at (480, 320).
    setPosition(win.width / 2, win.height / 2);
    enabled_ = true;
    tracking_ = false;
    for (MenuItem* item : items) {
        if (item != nullptr) addChild(item);
    }
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Only the selection is dropped: tracking_ and the touch id stay, so the same finger can still
// select another item on its next move.
void Menu::removeChild(Node* child, bool cleanup) {
    // an item taken out while pressed is simply forgotten
    if (child != nullptr && child == selectedItem_) safeRelease(selectedItem_);
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    if (tracking_) {
        MenuItem* item = takeSelectedItem();
        if (item != nullptr) {
            item->unselected();
            item->release();
        }
    }
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // Goes from the last child to the first, so where two items overlap the later one in the list
    // gets the touch.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::takeSelectedItem() {
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    tracking_ = false;
    trackedTouchId_ = -1;
    return item;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked, since there is room for one selected item
    // only.
    if (tracking_ || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getId();
    assignRetained(selectedItem_, item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem_) return;
    // Held across the callback below, which could otherwise free the item by removing it from the
    // menu.
    if (current != nullptr) current->retain();
    MenuItem* previous = selectedItem_;
    // Cleared first, so that code run by unselected() does not find the old item still selected.
    selectedItem_ = nullptr;
    if (previous != nullptr) {
        previous->unselected();
        previous->release();
    }
    // the unselect callback may have ended the touch or changed the menu
    if (current != nullptr && tracking_ && selectedItem_ == nullptr && current->getParent() == this) {
        assignRetained(selectedItem_, current);
        current->selected();
    }
    if (current != nullptr) current->release();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    // Looked up before unselected() runs, so activation depends on where the finger was lifted and
    // not on changes made by that call. The pointer is only compared, not dereferenced.
    MenuItem* under = itemForTouch(touch);
    MenuItem* item = takeSelectedItem();
    if (item == nullptr) return;
    item->unselected();
    if (item == under) item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    MenuItem* item = takeSelectedItem();
    if (item == nullptr) return;
    item->unselected();
    item->release();
}

}  // namespace engine
