#pragma once

#include "engine/base/Types.h"
#include "engine/render/PaintTarget.h"

namespace engine {
namespace ui {
class Widget;
}

// Draws what a UI widget shows of itself over its content box (its children
// are drawn as nodes of their own): a layout's background colour and image,
// the image of a button's state and its title, an image view, the filled part
// of a loading bar, a check box and its tick, the text of text widgets.
void drawWidget(const PaintTarget& target, const ui::Widget& widget, const AffineTransform& toCanvas);

}  // namespace engine
