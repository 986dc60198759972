#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Types.h"
#include "engine/labels/Label.h"
#include "engine/render/Canvas.h"

namespace engine {

class BMFont;
class Texture2D;
class TrueTypeFont;

// Draws text: bitmap fonts from their page images, TrueType fonts with stb's
// rasteriser. The fonts and pages are read once and kept. A font or page that
// cannot be read draws nothing and is logged once.
class TextPainter {
public:
    // Where text lies: a box of node coordinates from (0, 0) and the
    // alignment in it; lines longer than a wrap width (when positive) break
    // between words.
    struct Layout {
        Size box;
        TextHAlignment horizontal = TextHAlignment::LEFT;
        TextVAlignment vertical = TextVAlignment::TOP;
        float wrapWidth = 0;
    };

    // fontless text, and font names that are no file (system font names),
    // use the system font file
    explicit TextPainter(std::string systemFontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // a label over its content box, in its colour and displayed opacity
    void drawLabel(Canvas& canvas, const Label& label, const AffineTransform& toCanvas, Sampling sampling);

    // each line is fontSize x 1.2 high, as labels measure it
    void drawTrueType(Canvas& canvas, const AffineTransform& toCanvas, const std::string& text,
                      const std::string& fontFile, float fontSize, const Layout& layout, const Color4B& color,
                      Sampling sampling);
    // tinted glyphs of the font's pages
    void drawBitmapText(Canvas& canvas, const AffineTransform& toCanvas, const BMFont& font, const std::string& text,
                        const Layout& layout, const Color4B& tint, Sampling sampling);

private:
    TrueTypeFont* fontFor(const std::string& fontFile);
    Texture2D* pageFor(const BMFont& font, int page);
    // logs the problem the first time it is met
    void reportOnce(const std::string& what);

    std::string systemFontFile_;
    std::map<std::string, std::unique_ptr<TrueTypeFont>> fonts_;  // by path; null: unusable
    std::map<std::string, Texture2D*> pages_;                     // by path, retained; null: unusable
    std::set<std::string> reported_;
};

}  // namespace engine
