/*
 * Walks a node tree depth first and paints its visible nodes into a new image. render sets up the
 * canvas and a transform that turns y over, visit chains the transforms down the tree and keeps
 * the painting order, and drawSelf picks a painter by the node's class. Later paint covers earlier
 * paint, so the order of calls in visit is the z-order on screen. The TextPainter in text_ lives
 * as long as the renderer, so fonts and pages loaded for one image serve the next.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/labels/Label.h"
#include "engine/render/ConvexPolygon.h"
#include "engine/render/RegionPainting.h"
#include "engine/render/TextPainter.h"
#include "engine/render/WidgetPainting.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// deeper trees are not drawn below this depth
constexpr int kMaxDepth = 256;
constexpr float kPi = 3.14159265358979323846f;

// The part of a box that a radial timer shows: pieces of at most a quarter
// turn, swept clockwise from twelve o'clock (counter-clockwise reversed)
// about the centre.
std::vector<std::vector<Vec2>> radialPieces(const Rect& box, const Vec2& centre, float percentage, bool reverse) {
    // Each piece is the box cut by two half planes, which can only describe a wedge of less than
    // half a turn, hence the steps of 90 degrees. At 62.5 percent the sweep is 225, giving 0-90,
    // 90-180 and 180-225; reversed it starts at 135 and gives 135-225, 225-315 and 315-360.
    std::vector<std::vector<Vec2>> pieces;
    const float sweep = std::min(percentage, 100.0f) / 100.0f * 360.0f;
    const float start = reverse ? 360.0f - sweep : 0.0f;
    const float end = reverse ? 360.0f : sweep;
    for (float from = start; from < end; from += 90.0f) {
        const float to = std::min(end, from + 90.0f);
        const float a = from * kPi / 180.0f;
        const float b = to * kPi / 180.0f;
        // clockwise of the ray at a, counter-clockwise of the ray at b (y up)
        std::vector<Vec2> piece = clipToHalfPlane(rectPolygon(box), centre, {std::cos(a), -std::sin(a)});
        // For the piece from 0 to 90 the first cut keeps what lies right of the centre and this
        // one what lies above it, which leaves the upper right quarter.
        piece = clipToHalfPlane(piece, centre, {-std::cos(b), std::sin(b)});
        // Fewer than three corners enclose no area, as when the wedge misses the box.
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

SceneRenderer::SceneRenderer() : SceneRenderer(Options()) {}

// text_ reads the path from options_, not from the parameter, which has been moved from by then;
// this relies on options_ being declared before text_.
SceneRenderer::SceneRenderer(Options options)
    : options_(std::move(options)), text_(std::make_unique<TextPainter>(options_.systemFontFile)) {}

// Defined here, where TextPainter is a complete type, as the unique_ptr needs to delete it.
SceneRenderer::~SceneRenderer() = default;

RgbaImage SceneRenderer::renderRunningScene() {
    Director* director = Director::getInstance();
    const Scene* scene = director->getRunningScene();
    const Size size = director->getWinSize();
    // Rounded to whole pixels, so a window side below half a pixel counts as no window.
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    if (scene == nullptr || width <= 0 || height <= 0) return RgbaImage();
    return render(*scene, width, height);
}

RgbaImage SceneRenderer::render(const Node& root, int width, int height) {
    RgbaImage image(width, height, Color4B(0, 0, 0, 255));
    if (image.isEmpty()) return image;
    Canvas canvas(image);
    // world coordinates have y up from the lower left; canvas rows go down
    const AffineTransform worldToCanvas{1, 0, 0, -1, 0, static_cast<float>(height)};
    // With a height of 100, a node at world y 30 lands on canvas y 70.
    visit(canvas, root, worldToCanvas, 0);
    return image;
}

// Draws a subtree. The root has depth 0, and a node that is hidden or too deep takes its whole
// subtree with it.
void SceneRenderer::visit(Canvas& canvas, const Node& node, const AffineTransform& parentToCanvas, int depth) {
    if (!node.isVisible() || depth > kMaxDepth) return;
    // The two scenes are drawn under the parent's transform, not the transition's own, which
    // applies only to what follows.
    if (const auto* transition = dynamic_cast<const TransitionScene*>(&node)) {
        if (const Scene* out = transition->getOutScene()) visit(canvas, *out, parentToCanvas, depth + 1);
        if (const Scene* in = transition->getInScene()) visit(canvas, *in, parentToCanvas, depth + 1);
    }
    const AffineTransform toCanvas = parentToCanvas.concat(node.getNodeToParentTransform());
    const auto* layout = dynamic_cast<const ui::Layout*>(&node);
    const bool clips = layout != nullptr && layout->isClippingEnabled();
    // Pushed before any child is visited, so the clip holds for the children behind the layout,
    // the layout itself and those in front; the pop at the end must match it.
    if (clips) {
        const Size& size = node.getContentSize();
        canvas.pushClip(toCanvas.applyToRect(Rect(0, 0, size.width, size.height)));
    }
    // children behind the node (negative z-order), the node, the others
    const std::vector<Node*>& children = node.getChildren();
    // One index runs through both loops, so each child is drawn once. The first loop stops at the
    // first z-order that is not negative, so it needs the list sorted: with -2, -1, 0, 3 two
    // children go behind the node and two in front.
    std::size_t next = 0;
    while (next < children.size() && children[next]->getLocalZOrder() < 0) {
        visit(canvas, *children[next++], toCanvas, depth + 1);
    }
    drawSelf(canvas, node, toCanvas);
    while (next < children.size()) visit(canvas, *children[next++], toCanvas, depth + 1);
    if (clips) canvas.popClip();
}

// The first matching class wins, so a class derived from another one tested here must come before
// it. A node of none of these classes paints nothing itself, but visit still draws its children.
void SceneRenderer::drawSelf(Canvas& canvas, const Node& node, const AffineTransform& toCanvas) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(canvas, *sprite, toCanvas);
    } else if (dynamic_cast<const LayerColor*>(&node) != nullptr) {
        const Size& size = node.getContentSize();
        fillLocalRect(canvas, toCanvas, Rect(0, 0, size.width, size.height), tintOf(node));
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        text_->drawLabel(canvas, *label, toCanvas, options_.sampling);
    } else if (const auto* timer = dynamic_cast<const ProgressTimer*>(&node)) {
        drawProgressTimer(canvas, *timer, toCanvas);
    } else if (const auto* widget = dynamic_cast<const ui::Widget*>(&node)) {
        drawWidget(PaintTarget{canvas, *text_, options_.sampling}, *widget, toCanvas);
    }
}

void SceneRenderer::drawSprite(Canvas& canvas, const Sprite& sprite, const AffineTransform& toCanvas) {
    const ImagePart image = ImagePart::ofSprite(sprite);
    // The box is the image's original size, so a trimmed atlas frame keeps its place in the
    // untrimmed picture.
    drawImagePart(canvas, toCanvas, Rect(0, 0, image.originalSize.width, image.originalSize.height), image,
                  sprite.isFlippedX(), sprite.isFlippedY(), tintOf(sprite), options_.sampling);
}

void SceneRenderer::drawProgressTimer(Canvas& canvas, const ProgressTimer& timer, const AffineTransform& toCanvas) {
    const Sprite* sprite = timer.getSprite();
    if (sprite == nullptr || timer.getPercentage() <= 0) return;
    const ImagePart image = ImagePart::ofSprite(*sprite);
    const Size& size = timer.getContentSize();
    const Rect box(0, 0, size.width, size.height);
    // The colour comes from the inner sprite but the opacity from the timer, since the sprite is
    // not visited as a child here.
    const Color4B tint = tintOf(sprite->getColor(), timer.getDisplayedOpacity());
    std::vector<std::vector<Vec2>> shapes;
    if (timer.getType() == ProgressTimer::Type::Bar) {
        shapes.push_back(rectPolygon(timer.getVisibleRect()));
    } else {
        // The midpoint is a fraction of the size: (0.5, 0.5) in a timer of 80 x 40 gives the
        // centre (40, 20).
        const Vec2 centre(timer.getMidpoint().x * size.width, timer.getMidpoint().y * size.height);
        shapes = radialPieces(box, centre, timer.getPercentage(), timer.isReverseDirection());
    }
    // Each pass lays the whole image over the whole box and only the shape limits what is painted,
    // so the picture runs on unbroken from piece to piece.
    for (const std::vector<Vec2>& shape : shapes) {
        drawImagePart(canvas, toCanvas, box, image, sprite->isFlippedX(), sprite->isFlippedY(), tint, options_.sampling,
                      &shape);
    }
}

}  // namespace engine
