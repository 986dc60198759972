/*
 * Keeps the state of a progress bar and works out the filled part from the current content width:
 * a bar 200 wide at 25 percent has 50 filled.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A bar filled to a percentage (0 to 100) from its left or right end.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, TextureResType type = TextureResType::LOCAL,
                              float percent = 0.0f);
    bool init() override;

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const WidgetImage& getImage() const { return image_; }
    // clamped to 0..100
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // the width of the filled part
    float getFilledWidth() const { return getContentSize().width * percent_ / 100.0f; }

    std::string getDescription() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    // Widget takes this size while content adaptation is on; it is zero when no image is loaded.
    Size contentAdaptSize() const override { return image_.getSize(); }

private:
    WidgetImage image_;
    // A bar from the plain create() starts full; the create() that takes a file sets 0 unless
    // given a percent.
    float percent_ = 100.0f;
    Direction direction_ = Direction::LEFT;
    bool scale9_ = false;
};

}  // namespace ui
}  // namespace engine
