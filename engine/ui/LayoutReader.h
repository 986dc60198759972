#pragma once

#include <string>

namespace engine {
namespace ui {

class Widget;

// Builds widget trees from layout files (".json"; the format is described in
// docs/layout-format.md). Images named in a layout are looked up next to the
// layout file first, then along the search paths; a missing image leaves its
// widget with zero size (logged).
class LayoutReader {
public:
    // the autoreleased root widget, or null (logged) when the file is missing
    // or malformed
    static Widget* widgetFromFile(const std::string& file);
    // the same from JSON text; images are looked up in resourceFolder first
    static Widget* widgetFromJsonString(const std::string& json, const std::string& resourceFolder = "");
};

}  // namespace ui
}  // namespace engine
