#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Canvas.h"

namespace engine {

class Node;
class Sprite;
class SpriteFrame;
class Texture2D;

// two channel values multiplied, 255 standing for one
uint8_t times(uint8_t a, uint8_t b);
// a colour with an opacity, as a tint (straight RGBA)
Color4B tintOf(const Color3B& color, uint8_t opacity);
// a node's colour and displayed opacity
Color4B tintOf(const Node& node);
// a text colour multiplied by a node's colour and displayed opacity
Color4B textTintOf(const Color4B& text, const Node& node);

// A rectangle of texels: in texel coordinates from the top left, with the
// size of the image it shows; a rotated region is stored turned a quarter
// clockwise (as atlas packers do), so it covers rect.height x rect.width texels.
struct TexelRegion {
    const TexelSource* source = nullptr;
    Rect rect;
    bool rotated = false;
};

// The texels of a texture, decoded on first use; no texels when it has no image.
TexelSource texelsOf(const Texture2D* texture);

// The four corners of a rectangle of node coordinates in canvas coordinates.
std::vector<Vec2> canvasQuad(const AffineTransform& toCanvas, const Rect& local);

// Fills a rectangle of node coordinates with a colour (straight RGBA).
void fillLocalRect(Canvas& canvas, const AffineTransform& toCanvas, const Rect& local, const Color4B& color);

// Draws the region stretched over a rectangle of node coordinates (y up),
// mirrored as asked, multiplied by the tint; with a shape (a convex polygon in
// node coordinates), only the part inside it.
void drawRegion(Canvas& canvas, const AffineTransform& toCanvas, const Rect& local, const TexelRegion& region,
                bool flipX, bool flipY, const Color4B& tint, Sampling sampling,
                const std::vector<Vec2>* shape = nullptr);

// An image as a node shows it: a rectangle of a texture, trimmed out of a
// larger original (atlas frames: the offset moves it from the original's
// centre) or the whole original.
struct ImagePart {
    const Texture2D* texture = nullptr;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;

    static ImagePart ofTexture(const Texture2D* texture, const Rect& rect);
    // the frame's texture; nothing for a null frame
    static ImagePart ofFrame(const SpriteFrame* frame);
    static ImagePart ofSprite(const Sprite& sprite);
};

// Draws the image part over a box of node coordinates that stands for its
// original (a trimmed part at its place in it), mirrored as asked, multiplied
// by the tint; with a shape (convex, node coordinates), only inside it.
void drawImagePart(Canvas& canvas, const AffineTransform& toCanvas, const Rect& box, const ImagePart& image, bool flipX,
                   bool flipY, const Color4B& tint, Sampling sampling, const std::vector<Vec2>* shape = nullptr);

}  // namespace engine
