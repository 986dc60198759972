/*
 * Hosts widget trees and decides whether the layer claims a touch. Widgets are ordinary children,
 * so adding, removing and searching work on the child list. When a touch begins, onTouchBegan runs
 * touchesWidget over the child trees until one reports a hit, and that result is the claim.
 */
#include "engine/ui/LayoutLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
namespace {

bool touchesWidget(const Node* node, const Vec2& location, int depth) {
    // An invisible node hides its whole subtree from the test, while a disabled or missed widget
    // does not: its children are still tried.
    if (node == nullptr || depth > 256 || !node->isVisible()) return false;
    if (const auto* widget = dynamic_cast<const Widget*>(node)) {
        if (widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(location)) return true;
    }
    for (const Node* child : node->getChildren()) {
        if (touchesWidget(child, location, depth + 1)) return true;
    }
    return false;
}

}  // namespace

LayoutLayer* LayoutLayer::create() { return initAndAutorelease(new (std::nothrow) LayoutLayer()); }

bool LayoutLayer::init() {
    if (!Layer::init()) return false;
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void LayoutLayer::addWidget(Widget* widget) { addChild(widget); }

void LayoutLayer::removeWidget(Widget* widget) { removeChild(widget); }

void LayoutLayer::clear() { removeAllChildren(); }

Widget* LayoutLayer::getRootWidget() const {
    // Looks at direct children only and skips those that are not widgets.
    for (Node* child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    }
    return nullptr;
}

Widget* LayoutLayer::getWidgetByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (Widget* found = Helper::seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

Widget* LayoutLayer::getWidgetByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (Widget* found = Helper::seekWidgetByTag(child, tag)) return found;
    }
    return nullptr;
}

bool LayoutLayer::onTouchBegan(Touch* touch, Event*) {
    // touchesWidget starts at the layer's children, so the visibility of the layer itself has to
    // be checked here.
    if (touch == nullptr || !isVisibleInTree()) return false;
    for (const Node* child : getChildren()) {
        if (touchesWidget(child, touch->getLocation(), 0)) return true;
    }
    return false;
}

}  // namespace ui
}  // namespace engine
