/*
 * Turns textures, sprite frames and sprites into tinted polygons for a Canvas. An ImagePart
 * gathers the texture, the trimmed rectangle and its rotation and offset; drawImagePart places
 * that rectangle inside the box meant for the untrimmed image, and drawRegion builds the mapping
 * from canvas pixels to texels and calls fillConvex. A TexelSource holds a bare pointer to the
 * pixels, so they must stay in place until the draw returns.
 */
#include "engine/render/RegionPainting.h"

#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/Texture2D.h"
#include "engine/render/ConvexPolygon.h"
#include "engine/scene/Node.h"

namespace engine {

// The division rounds down: 128 by 128 gives 64, while 255 leaves the other factor unchanged.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

Color4B tintOf(const Color3B& color, uint8_t opacity) { return Color4B(color.r, color.g, color.b, opacity); }

Color4B tintOf(const Node& node) { return tintOf(node.getColor(), node.getDisplayedOpacity()); }

Color4B textTintOf(const Color4B& text, const Node& node) {
    const Color3B& color = node.getColor();
    return Color4B(times(text.r, color.r), times(text.g, color.g), times(text.b, color.b),
                   times(text.a, node.getDisplayedOpacity()));
}

TexelSource texelsOf(const Texture2D* texture) {
    TexelSource source;
    // A null texture or one without pixels gives null texels, which drawRegion and drawImagePart
    // treat as nothing to draw.
    if (texture == nullptr) return source;
    const std::vector<uint8_t>& pixels = texture->getPixels();
    if (pixels.empty()) return source;
    source.texels = pixels.data();
    source.width = texture->getPixelsWide();
    source.height = texture->getPixelsHigh();
    source.channels = 4;
    return source;
}

std::vector<Vec2> canvasQuad(const AffineTransform& toCanvas, const Rect& local) {
    std::vector<Vec2> quad = rectPolygon(local);
    // Moving the corners one by one keeps rotation and skew, and an affine map leaves the quad
    // convex, as fillConvex needs.
    for (Vec2& p : quad) p = toCanvas.apply(p);
    return quad;
}

void fillLocalRect(Canvas& canvas, const AffineTransform& toCanvas, const Rect& local, const Color4B& color) {
    if (local.size.width <= 0 || local.size.height <= 0) return;
    Paint paint;
    paint.tint = color;
    const std::vector<Vec2> quad = canvasQuad(toCanvas, local);
    canvas.fillConvex(quad.data(), quad.size(), paint);
}

void drawRegion(Canvas& canvas, const AffineTransform& toCanvas, const Rect& local, const TexelRegion& region,
                bool flipX, bool flipY, const Color4B& tint, Sampling sampling, const std::vector<Vec2>* shape) {
    if (region.source == nullptr || region.source->texels == nullptr) return;
    if (local.size.width <= 0 || local.size.height <= 0) return;
    const Rect& r = region.rect;
    // node coordinates to the unit square of the image (u right, v up)
    float pu = 1.0f / local.size.width;
    // u is pu * x + qu: for a rectangle starting at x = 10 and 20 wide, pu is 0.05 and qu is -0.5,
    // so x = 20 gives u = 0.5.
    float qu = -local.getMinX() * pu;
    float pv = 1.0f / local.size.height;
    float qv = -local.getMinY() * pv;
    // A flip replaces u by 1 - u, which negates the factor and takes the constant from 1.
    if (flipX) {
        pu = -pu;
        qu = 1.0f - qu;
    }
    if (flipY) {
        pv = -pv;
        qv = 1.0f - qv;
    }
    AffineTransform toTexel;
    // In a rotated region u runs down the texel rows and v across the columns, while r.size keeps
    // the unrotated width and height.
    if (region.rotated) {
        toTexel = {0.0f,
                   r.size.width * pu,
                   r.size.height * pv,
                   0.0f,
                   r.getMinX() + r.size.height * qv,
                   r.getMinY() + r.size.width * qu};
    } else {
        // Texel rows count from the top and v points up, so v = 1 lands on the region's first row.
        toTexel = {r.size.width * pu,
                   0.0f,
                   0.0f,
                   -r.size.height * pv,
                   r.getMinX() + r.size.width * qu,
                   r.getMinY() + r.size.height * (1.0f - qv)};
    }
    Paint paint;
    paint.tint = tint;
    paint.source = region.source;
    // fillSpan supplies canvas coordinates, so the mapping has to undo toCanvas before it applies
    // toTexel.
    paint.canvasToTexel = toTexel.concat(toCanvas.inverse());
    // The extents swap with rotation: a region 30 wide and 10 high occupies 10 by 30 texels.
    paint.texelBounds = region.rotated ? Rect(r.getMinX(), r.getMinY(), r.size.height, r.size.width) : r;
    paint.sampling = sampling;
    std::vector<Vec2> polygon;
    if (shape != nullptr) {
        // The shape is in node coordinates, so it is cut to the rectangle before it is
        // transformed. If nothing remains, fillConvex returns because there are fewer than three
        // points.
        polygon = clipToRect(*shape, local);
        for (Vec2& p : polygon) p = toCanvas.apply(p);
    } else {
        polygon = canvasQuad(toCanvas, local);
    }
    canvas.fillConvex(polygon.data(), polygon.size(), paint);
}

ImagePart ImagePart::ofTexture(const Texture2D* texture, const Rect& rect) {
    ImagePart part;
    part.texture = texture;
    part.rect = rect;
    part.originalSize = rect.size;
    return part;
}

ImagePart ImagePart::ofFrame(const SpriteFrame* frame) {
    ImagePart part;
    if (frame == nullptr) return part;
    part.texture = frame->getTexture();
    part.rect = frame->getRect();
    part.rotated = frame->isRotated();
    part.offset = frame->getOffset();
    part.originalSize = frame->getOriginalSize();
    return part;
}

ImagePart ImagePart::ofSprite(const Sprite& sprite) {
    // A frame takes precedence because it also carries the rotation, offset and original size.
    if (sprite.getSpriteFrame() != nullptr) return ofFrame(sprite.getSpriteFrame());
    return ofTexture(sprite.getTexture(), sprite.getTextureRect());
}

void drawImagePart(Canvas& canvas, const AffineTransform& toCanvas, const Rect& box, const ImagePart& image, bool flipX,
                   bool flipY, const Color4B& tint, Sampling sampling, const std::vector<Vec2>* shape) {
    const Size& original = image.originalSize;
    if (image.texture == nullptr || original.width <= 0 || original.height <= 0) return;
    const TexelSource source = texelsOf(image.texture);
    if (source.texels == nullptr) return;
    // The scale comes from the untrimmed size, so trimmed margins keep their share of the box.
    const float sx = box.size.width / original.width;
    const float sy = box.size.height / original.height;
    const Size& trimmed = image.rect.size;
    // With original width 100, trimmed width 60 and offset 5, x is 20 + 5 = 25; flipped it is 15,
    // the former right margin.
    const float x = (original.width - trimmed.width) / 2.0f + (flipX ? -image.offset.x : image.offset.x);
    const float y = (original.height - trimmed.height) / 2.0f + (flipY ? -image.offset.y : image.offset.y);
    const Rect quad(box.getMinX() + x * sx, box.getMinY() + y * sy, trimmed.width * sx, trimmed.height * sy);
    // region points at the local source, so it is valid only during this call.
    const TexelRegion region{&source, image.rect, image.rotated};
    drawRegion(canvas, toCanvas, quad, region, flipX, flipY, tint, sampling, shape);
}

}  // namespace engine
