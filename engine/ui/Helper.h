#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {

class Widget;

// Look-ups in widget trees. The root itself is a candidate; the search is
// depth-first in child order and goes through nodes that are not widgets.
class Helper {
public:
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
};

}  // namespace ui
}  // namespace engine
