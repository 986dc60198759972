/*
 * Paints what one widget shows of itself onto the target canvas. drawWidget picks a routine by the
 * widget's runtime type, and that routine reads the widget's state to choose pictures, colours and
 * text. Pictures go through drawStretched, which skips an image that is not loaded, so callers
 * need not check first; strings go to the target's text painter. Boxes and shapes are in the
 * widget's local space and the transform carries them to the canvas. No state is kept between
 * calls, and what is drawn later lies on top.
 */
#include "engine/render/WidgetPainting.h"

#include "engine/images/Texture2D.h"
#include "engine/labels/BMFont.h"
#include "engine/render/ConvexPolygon.h"
#include "engine/render/RegionPainting.h"
#include "engine/render/TextPainter.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// the placeholder text of an empty text field is drawn in grey
constexpr Color3B kPlaceholderColor{127, 127, 127};

// The box starts at 0,0 whatever the anchor point, because the anchor is already worked into the
// node's transform.
Rect contentBox(const Node& node) { return Rect(0, 0, node.getContentSize().width, node.getContentSize().height); }

// A sprite frame wins over a texture. With a texture alone the part is the whole picture, and with
// neither it is a default ImagePart.
ImagePart partOf(const ui::WidgetImage& image) {
    if (image.getSpriteFrame() != nullptr) return ImagePart::ofFrame(image.getSpriteFrame());
    const Texture2D* texture = image.getTexture();
    if (texture == nullptr) return ImagePart();
    return ImagePart::ofTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

// the image stretched over the widget's content box
void drawStretched(const PaintTarget& target, const ui::Widget& widget, const ui::WidgetImage& image,
                   const AffineTransform& toCanvas, const std::vector<Vec2>* shape = nullptr) {
    if (!image.isLoaded()) return;
    drawImagePart(target.canvas, toCanvas, contentBox(widget), partOf(image), false, false, tintOf(widget),
                  target.sampling, shape);
}

// The fallback is returned even when it is not loaded either; drawStretched then draws nothing.
// The result refers to one of the two arguments, so both must outlive it.
const ui::WidgetImage& loadedOr(const ui::WidgetImage& preferred, const ui::WidgetImage& fallback) {
    return preferred.isLoaded() ? preferred : fallback;
}

void drawLayout(const PaintTarget& target, const ui::Layout& layout, const AffineTransform& toCanvas) {
    if (layout.getBackGroundColorType() != ui::Layout::BackGroundColorType::NONE) {
        // The background colour has an opacity of its own, which is combined with the layout's
        // displayed opacity, so fading the layout fades its colour too.
        fillLocalRect(target.canvas, toCanvas, contentBox(layout),
                      tintOf(layout.getBackGroundColor(),
                             times(layout.getBackGroundColorOpacity(), layout.getDisplayedOpacity())));
    }
    // Drawn after the colour, so the colour shows only where the image is absent or see-through.
    drawStretched(target, layout, layout.getBackGroundImage(), toCanvas);
}

// Starts from the normal image and the given transform and lets the state replace one or the
// other. The picture and the title then share the chosen transform.
void drawButton(const PaintTarget& target, const ui::Button& button, const AffineTransform& toCanvas) {
    AffineTransform transform = toCanvas;
    const ui::WidgetImage* image = &button.getNormalImage();
    switch (button.getDisplayState()) {
        // A button without a disabled image keeps its normal look when disabled.
        case ui::Button::State::DISABLED: image = &loadedOr(button.getDisabledImage(), *image); break;
        case ui::Button::State::PRESSED:
            // A pressed image rules out the zoom: the button grows only when it has no such image
            // and the pressed action is enabled.
            if (button.getPressedImage().isLoaded()) {
                image = &button.getPressedImage();
            } else if (button.isPressedActionEnabled()) {
                // the normal look, zoomed about the centre
                const float zoom = 1.0f + button.getZoomScale();
                const Size& size = button.getContentSize();
                // The offsets keep the centre in place. With a zoom of 1.1 and a width of 200 the
                // x offset is 200 * -0.1 / 2 = -10, so the box runs from -10 to 210 and its middle
                // stays at 100.
                const AffineTransform scale{
                    zoom, 0, 0, zoom, size.width * (1 - zoom) / 2, size.height * (1 - zoom) / 2};
                // The zoom is applied first, in the button's own space, and toCanvas after it; the
                // other order would scale about the wrong point.
                transform = toCanvas.concat(scale);
            }
            break;
        case ui::Button::State::NORMAL: break;
    }
    drawStretched(target, button, *image, transform);
    const std::string title = button.getTitleText();
    if (title.empty()) return;
    TextPainter::Layout layout;
    layout.box = button.getContentSize();
    layout.horizontal = TextHAlignment::CENTER;
    layout.vertical = TextVAlignment::CENTER;
    const Color3B& color = button.getTitleColor();
    // Uses transform and not toCanvas, so the title grows together with a zoomed button. The title
    // colour carries no alpha, hence the fixed 255.
    target.text.drawTrueType(target.canvas, transform, title, button.getTitleFontName(), button.getTitleFontSize(),
                             layout, textTintOf(Color4B(color.r, color.g, color.b, 255), button), target.sampling);
}

void drawCheckBox(const PaintTarget& target, const ui::CheckBox& box, const AffineTransform& toCanvas) {
    const ui::WidgetImage* background = &box.getBackGroundImage();
    // Being disabled takes precedence over being highlighted, and either look falls back to the
    // plain background when its image is not loaded.
    if (!box.isEnabled()) {
        background = &loadedOr(box.getBackGroundDisabledImage(), *background);
    } else if (box.isHighlighted()) {
        background = &loadedOr(box.getBackGroundSelectedImage(), *background);
    }
    drawStretched(target, box, *background, toCanvas);
    if (!box.isSelected()) return;
    // The tick goes over the background. A disabled box without a disabled tick image shows the
    // ordinary tick, so its selection stays visible.
    const ui::WidgetImage& cross = box.isEnabled()
                                       ? box.getFrontCrossImage()
                                       : loadedOr(box.getFrontCrossDisabledImage(), box.getFrontCrossImage());
    drawStretched(target, box, cross, toCanvas);
}

void drawLoadingBar(const PaintTarget& target, const ui::LoadingBar& bar, const AffineTransform& toCanvas) {
    const float filled = bar.getFilledWidth();
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!(filled > 0)) return;
    const Size& size = bar.getContentSize();
    // The strip sits against the edge the bar fills from. For a bar 200 wide with 50 filled, LEFT
    // gives 0 to 50 and the other direction gives 150 to 200.
    const float left = bar.getDirection() == ui::LoadingBar::Direction::LEFT ? 0.0f : size.width - filled;
    const std::vector<Vec2> shape = rectPolygon(Rect(left, 0, filled, size.height));
    // The image is still laid out over the whole content box and the shape selects the filled
    // strip, so the picture is uncovered as the bar fills and not squeezed into the strip.
    drawStretched(target, bar, bar.getImage(), toCanvas, &shape);
}

void drawText(const PaintTarget& target, const ui::Text& text, const AffineTransform& toCanvas) {
    const Label* label = text.getVirtualRenderer();
    if (label == nullptr) return;
    TextPainter::Layout layout;
    // The box is the widget's, while the string, font, alignment and wrap width come from the
    // label inside it.
    layout.box = text.getContentSize();
    layout.horizontal = label->getHorizontalAlignment();
    layout.vertical = label->getVerticalAlignment();
    layout.wrapWidth = label->getDimensions().width;
    target.text.drawTrueType(target.canvas, toCanvas, label->getString(), label->getTTFFontFile(), label->getFontSize(),
                             layout, textTintOf(label->getTextColor(), text), target.sampling);
}

void drawBitmapText(const PaintTarget& target, const ui::TextBMFont& text, const AffineTransform& toCanvas) {
    // Leaves before the font is looked up when there is nothing to write.
    if (text.getVirtualRenderer() == nullptr || text.getString().empty()) return;
    const BMFont* font = BMFont::load(text.getFntFile());
    if (font == nullptr) return;
    TextPainter::Layout layout;
    layout.box = text.getContentSize();
    // Only the horizontal alignment is set; the vertical one stays at the default of
    // TextPainter::Layout.
    layout.horizontal = TextHAlignment::CENTER;
    target.text.drawBitmapText(target.canvas, toCanvas, *font, text.getString(), layout, tintOf(text), target.sampling);
}

void drawTextField(const PaintTarget& target, const ui::TextField& field, const AffineTransform& toCanvas) {
    const std::string shown = field.getDisplayedText();
    // The choice rests on the displayed text, and it switches both the string and the colour
    // below, so the two must use the same flag.
    const bool placeholder = shown.empty();
    TextPainter::Layout layout;
    layout.box = field.getContentSize();
    layout.vertical = TextVAlignment::CENTER;
    const Color4B color = placeholder ? Color4B(kPlaceholderColor.r, kPlaceholderColor.g, kPlaceholderColor.b, 255)
                                      : field.getTextColor();
    target.text.drawTrueType(target.canvas, toCanvas, placeholder ? field.getPlaceHolder() : shown, field.getFontName(),
                             field.getFontSize(), layout, textTintOf(color, field), target.sampling);
}

}  // namespace

// The first cast that succeeds decides, so a type derived from another one in this chain has to be
// tested before its base. A widget of no listed type draws nothing, and no error is raised.
void drawWidget(const PaintTarget& target, const ui::Widget& widget, const AffineTransform& toCanvas) {
    if (const auto* layout = dynamic_cast<const ui::Layout*>(&widget)) {
        drawLayout(target, *layout, toCanvas);
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        drawButton(target, *button, toCanvas);
    } else if (const auto* box = dynamic_cast<const ui::CheckBox*>(&widget)) {
        drawCheckBox(target, *box, toCanvas);
    } else if (const auto* image = dynamic_cast<const ui::ImageView*>(&widget)) {
        drawStretched(target, *image, image->getImage(), toCanvas);
    } else if (const auto* bar = dynamic_cast<const ui::LoadingBar*>(&widget)) {
        drawLoadingBar(target, *bar, toCanvas);
    } else if (const auto* text = dynamic_cast<const ui::Text*>(&widget)) {
        drawText(target, *text, toCanvas);
    } else if (const auto* bitmapText = dynamic_cast<const ui::TextBMFont*>(&widget)) {
        drawBitmapText(target, *bitmapText, toCanvas);
    } else if (const auto* field = dynamic_cast<const ui::TextField*>(&widget)) {
        drawTextField(target, *field, toCanvas);
    }
}

}  // namespace engine
