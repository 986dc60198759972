#pragma once

#include <memory>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class Node;
class ProgressTimer;
class Sprite;
class TextPainter;

// Draws what a phone would show of a scene into an image, in software:
// sprites and sprite frames (texture region, position, anchor, scale,
// rotation, flips, opacity, colour tint, visibility, z-order, parent
// transforms), colour layers, bitmap-font and TrueType labels, progress bars
// and radial timers, the UI widgets, and clipping layouts. A transition
// shows its outgoing scene, then its incoming one, then its own children.
// Drawing reads the scene graph and changes nothing the game can see.
class SceneRenderer {
public:
    struct Options {
        Sampling sampling = Sampling::Bilinear;
        // the font of text that names no font file (a system font name or none)
        std::string systemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    };

    SceneRenderer();
    explicit SceneRenderer(Options options);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // the director's running scene in an image of the window's size; empty
    // when there is no scene or no window
    RgbaImage renderRunningScene();
    // a node and its subtree, drawn as the root of a scene, into an image of
    // the given size; opaque black where nothing is drawn
    RgbaImage render(const Node& root, int width, int height);

private:
    void visit(Canvas& canvas, const Node& node, const AffineTransform& parentToCanvas, int depth);
    void drawSelf(Canvas& canvas, const Node& node, const AffineTransform& toCanvas);
    void drawSprite(Canvas& canvas, const Sprite& sprite, const AffineTransform& toCanvas);
    void drawProgressTimer(Canvas& canvas, const ProgressTimer& timer, const AffineTransform& toCanvas);

    Options options_;
    std::unique_ptr<TextPainter> text_;
};

}  // namespace engine
