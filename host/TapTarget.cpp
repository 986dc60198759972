/*
 * Finds a node by name in the running scene and touches it through the event dispatcher, as a
 * finger at its centre would. The search walks the tree from front to back and stops at the first
 * match, so of several nodes with one name the topmost wins.
 */
#include "host/TapTarget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Widget.h"

namespace host {
namespace {

// Bounds the recursion; nodes more than this many levels below the root are not found.
constexpr int kMaxDepth = 256;

// A menu item outside a menu depends on its own flag alone; nodes of other types count as enabled.
bool isEnabled(const engine::Node& node) {
    if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node)) return widget->isEnabled();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const engine::Menu*>(item->getParent());
        return item->isEnabled() && (menu == nullptr || menu->isEnabled());
    }
    return true;
}

// the subtree in reverse drawing order: the children in front, the node, the
// children behind it (negative z-order), each the last drawn first
engine::Node* findTopmost(engine::Node& node, const std::string& name, int depth) {
    if (!node.isVisible() || depth > kMaxDepth) return nullptr;
    const auto& children = node.getChildren();
    // Counts up to the first child that is not negative, so the split relies on children being
    // sorted by z-order. With -1, 0, 2 the order tried is 2, 0, the node itself, -1.
    std::size_t behind = 0;
    while (behind < children.size() && children[behind]->getLocalZOrder() < 0) ++behind;
    for (std::size_t i = children.size(); i > behind; --i) {
        if (engine::Node* found = findTopmost(*children[i - 1], name, depth + 1)) return found;
    }
    if (node.getName() == name && isEnabled(node)) return &node;
    for (std::size_t i = behind; i > 0; --i) {
        if (engine::Node* found = findTopmost(*children[i - 1], name, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* findTapTarget(engine::Node& root, const std::string& name) {
    // An empty name would match nodes that were never named.
    if (name.empty()) return nullptr;
    return findTopmost(root, name, 0);
}

engine::Vec2 tapPoint(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool tapByName(const std::string& name, int touchId, std::string& error) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // The cast gives null for a null scene too, so having no scene ends in the second error.
    if (dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
        error = "a scene transition is running, input is off";
        return false;
    }
    engine::Node* target = scene != nullptr ? findTapTarget(*scene, name) : nullptr;
    if (target == nullptr) {
        error = "no visible, enabled node of that name in the running scene";
        return false;
    }
    // Taken before the touch begins, as handling it may move or remove the node; both calls use
    // this point and the node is not read again.
    const engine::Vec2 point = tapPoint(*target);
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->handleTouchBegan(touchId, point);
    input->handleTouchEnded(touchId, point);
    return true;
}

}  // namespace host
