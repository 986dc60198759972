/*
 * Finds a widget in a node tree by name or tag: both look-ups hand a small predicate to one
 * recursive template, which returns the first match in pre-order, or null.
 */
#include "engine/ui/Helper.h"

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
namespace {

template <class Match>
Widget* seek(Node* node, const Match& match, int depth) {
    // Ends a branch below depth 256, the root being 0; a null root gives null.
    if (node == nullptr || depth > 256) return nullptr;
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        if (match(widget)) return widget;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, match, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seek(
        root, [&name](const Widget* w) { return w->getName() == name; }, 0);
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seek(
        root, [tag](const Widget* w) { return w->getTag() == tag; }, 0);
}

}  // namespace ui
}  // namespace engine
