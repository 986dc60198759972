/*
 * Keeps a container's arrangement type, background and clipping flag. The setters here store
 * values, apart from setBackGroundImage, which loads a file; none of them moves a child or changes
 * the size.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A container widget: its children are placed where their positions say; it
// may have a background colour or image. Its size is the size set.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    void setLayoutType(Type type) { layoutType_ = type; }
    Type getLayoutType() const { return layoutType_; }

    // Type and colour are separate: setting a colour while the type is NONE leaves it NONE.
    // LayoutReader therefore sets SOLID together with the colour.
    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundOpacity_; }
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const WidgetImage& getBackGroundImage() const { return backGroundImage_; }
    void removeBackGroundImage() { backGroundImage_.clear(); }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    std::string getDescription() const override { return "Layout"; }

protected:
    Layout() = default;

private:
    Type layoutType_ = Type::ABSOLUTE;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_;
    // Starts at the top of the uint8_t range; a caller that holds an int has to check it before
    // converting, as LayoutReader does.
    uint8_t backGroundOpacity_ = 255;
    WidgetImage backGroundImage_;
    bool clipping_ = false;
};

}  // namespace ui
}  // namespace engine
