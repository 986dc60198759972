/*
 * Declares a widget that owns one image and reports that image's size through contentAdaptSize.
 * Scale-9 mode and cap insets are stored beside it; of the two, only the scale-9 setter also
 * changes how the widget is sized.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A widget showing one image; its size is the image's (unless scale-9 is on).
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const WidgetImage& getImage() const { return image_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // Stores the insets only: it neither turns scale-9 on nor updates the size.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView() = default;
    Size contentAdaptSize() const override { return image_.getSize(); }

private:
    WidgetImage image_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace ui
}  // namespace engine
