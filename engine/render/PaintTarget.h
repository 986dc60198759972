#pragma once

#include "engine/render/Canvas.h"

namespace engine {

class TextPainter;

// Where the renderer draws a frame: the canvas, the text painter and the
// sampling of images.
struct PaintTarget {
    Canvas& canvas;
    TextPainter& text;
    Sampling sampling;
};

}  // namespace engine
