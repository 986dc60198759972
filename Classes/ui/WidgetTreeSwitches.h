#pragma once

namespace engine {
class Ref;
}

// Switches applied to a whole tree of nodes and widgets (a null object does
// nothing; other objects end the walk).
namespace utils {

// Every layout layer of the tree that has its touch listener gets the
// swallowing switch; false lets a touch that starts on a layout reach the
// listeners behind it (a table view among them).
void SetListenerSwallow(engine::Ref* object, bool swallow);

// Every button of the tree takes touches, or not.
void EnableAllWidgets(engine::Ref* object, bool enable);

}  // namespace utils
