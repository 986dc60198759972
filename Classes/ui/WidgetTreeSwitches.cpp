/*
 * Applies a touch setting to a whole tree of nodes. Both public functions pass a visitor to walk,
 * which visits a node before its children and ignores an object that is not a node.
 */
#include "ui/WidgetTreeSwitches.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLayer.h"

namespace utils {
namespace {

template <class Visit>
void walk(engine::Ref* object, const Visit& visit) {
    auto* node = dynamic_cast<engine::Node*>(object);
    if (node == nullptr) return;
    visit(node);
    // a copy: a visit may change a list
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        // A null child ends the loop, so siblings after it are not visited.
        if (child == nullptr) break;
        walk(child, visit);
    }
}

}  // namespace

void SetListenerSwallow(engine::Ref* object, bool swallow) {
    walk(object, [swallow](engine::Node* node) {
        auto* layer = dynamic_cast<engine::ui::LayoutLayer*>(node);
        // Layers without a touch listener keep their setting.
        if (layer != nullptr && layer->getTouchListener() != nullptr) layer->setSwallowsTouches(swallow);
    });
}

void EnableAllWidgets(engine::Ref* object, bool enable) {
    walk(object, [enable](engine::Node* node) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(node)) button->setTouchEnabled(enable);
    });
}

}  // namespace utils
