#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/RgbaImage.h"

namespace engine {

enum class Sampling { Nearest, Bilinear };

// Texels to draw from: premultiplied RGBA (4 channels) or coverage only
// (1 channel, drawn as white), rows from the top.
struct TexelSource {
    const uint8_t* texels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 4;
};

// What fills a shape: a flat colour, or the texels of a source mapped from
// canvas coordinates; either way multiplied by the tint (straight RGBA: the
// colour and the opacity).
struct Paint {
    Color4B tint;
    const TexelSource* source = nullptr;
    AffineTransform canvasToTexel;
    // the texels that may be sampled (an atlas frame never shows its neighbours)
    Rect texelBounds;
    Sampling sampling = Sampling::Bilinear;
};

// Draws convex polygons into an image, alpha-blended over what is there.
// Canvas coordinates are pixels with y growing downwards; a pixel is covered
// when its centre is inside the polygon and inside the clip.
class Canvas {
public:
    explicit Canvas(RgbaImage& target);

    // limits drawing to the part of the rectangle inside the current clip,
    // until the matching popClip
    void pushClip(const Rect& rect);
    void popClip();

    void fillConvex(const Vec2* points, std::size_t count, const Paint& paint);

private:
    struct Clip {
        int x0, y0, x1, y1;  // pixels [x0, x1) x [y0, y1)
    };
    void fillSpan(int y, int x0, int x1, const Paint& paint, bool nearest);

    RgbaImage& target_;
    std::vector<Clip> clips_;
};

}  // namespace engine
