#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// A layer that holds menu items and drives them with one touch at a time.
// Like any layer it fills the window; it starts centred on the window and
// ignores its anchor for positioning, so its items are placed relative to the
// centre until it is moved. Its touch listener swallows the touches it claims.
//
// A touch that goes down on an enabled, visible item of an enabled menu is
// claimed and the item is selected. While the finger moves, the item it leaves
// is unselected and the one it comes onto is selected. When the touch ends the
// selected item is unselected and, if the finger is still on it, activated; a
// cancelled touch only unselects it. Touches that go down outside every item
// are not claimed.
class Menu : public Layer {
public:
    static Menu* create();
    // Menu::create(a, b, c) or, cocos style, Menu::create(a, b, c, nullptr);
    // null items are skipped
    template <class... More>
    static Menu* create(MenuItem* first, More... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // the item under the finger of the tracked touch, or null
    MenuItem* getSelectedItem() const { return selectedItem_; }
    bool isTrackingTouch() const { return tracking_; }

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Menu() = default;
    // the enabled, visible item under a touch (the topmost one), or null
    MenuItem* itemForTouch(const Touch* touch) const;

private:
    // ends the tracked touch; returns the item that was selected, retained
    MenuItem* takeSelectedItem();

    MenuItem* selectedItem_ = nullptr;  // retained
    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouchId_ = -1;
};

}  // namespace engine
