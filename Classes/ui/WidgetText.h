#pragma once

#include <string>

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// Shows text in a layout's text widget (Text, TextBMFont or a button's title);
// false when the widget is null or shows no text.
bool SetWidgetText(engine::ui::Widget* widget, const std::string& text);
