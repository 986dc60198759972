#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace host {

// The node that "tap <name>" touches: of the nodes of that name that are
// visible (with all their ancestors) and enabled (widgets and menu items that
// can be disabled, a menu item's menu too), the one drawn last, that is the
// topmost. Null when there is none.
engine::Node* findTapTarget(engine::Node& root, const std::string& name);

// the centre of the node's content box, in world coordinates
engine::Vec2 tapPoint(const engine::Node& node);

// Touches the tap target of that name in the director's running scene: a
// touch down and up at its centre, with the given touch id. False, with the
// reason, when there is no such node or a transition runs (input is off).
bool tapByName(const std::string& name, int touchId, std::string& error);

}  // namespace host
