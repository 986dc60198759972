#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

// A button with normal, pressed and disabled images and an optional title.
// Touch-enabled from the start; its size is the normal image's (unless
// scale-9 is on, when the size set is kept).
class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    ~Button() override;
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const WidgetImage& getNormalImage() const { return normal_; }
    const WidgetImage& getPressedImage() const { return pressed_; }
    const WidgetImage& getDisabledImage() const { return disabled_; }
    // the look shown now
    State getDisplayState() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // The idle pulse: forever, the button grows to kPulseFactor times the
    // scale it had when the pulse was switched on and shrinks back, each way
    // over kPulseHalfSeconds, eased in and out. Switching it off stops it and
    // puts that scale back.
    static constexpr float kPulseFactor = 1.07f;
    static constexpr float kPulseHalfSeconds = 0.6f;
    static constexpr int kPulseActionTag = 0x70756c;
    void setAnimationEnabled(bool enabled);
    bool isAnimationEnabled() const { return pulsing_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    // the title label (TrueType), made on first use; not a child of the button
    Label* getTitleRenderer();

    std::string getDescription() const override { return "Button"; }

protected:
    Button() = default;
    Size contentAdaptSize() const override { return normal_.getSize(); }

private:
    WidgetImage normal_;
    WidgetImage pressed_;
    WidgetImage disabled_;
    bool scale9_ = false;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    bool pulsing_ = false;
    float pulseBaseX_ = 1.0f;
    float pulseBaseY_ = 1.0f;
    Label* title_ = nullptr;  // retained
    std::string titleFont_;
    float titleFontSize_ = 14.0f;
    Color3B titleColor_;
};

}  // namespace ui
}  // namespace engine
