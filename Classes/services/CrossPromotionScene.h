#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "services/CrossPromotion.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The full-screen promotion of one of the maker's other apps, pushed over the
// running scene: the background stretched over the visible area, the ad's
// picture as a button, a close button at the picture's upper-right corner and,
// by mode, a title. The close button and the back key dismiss it; the picture
// dismisses it and opens the ad's link.
class CrossPromotionScene : public engine::Layer {
public:
    static constexpr float kSlideInSeconds = 0.25f;
    // the close button's width, as a share of the picture's
    static constexpr float kCloseWidthShare = 0.15f;
    // the picture's room: shares of the visible width and height
    static constexpr float kAdWidthShare = 0.9f;
    static constexpr float kAdHeightShare = 0.65f;
    static constexpr const char* kSceneName = "CrossPromotionScene";

    // Builds the screen, pushes it with a slide-in from the right, then
    // reports the ad as shown. With ECPSceneMode::TitleImage text names the
    // title image, with ECPSceneMode::MoreGames the font of a "More Games"
    // title; the colour tints the title; ECPSceneMode::Pause shows no title.
    // Nothing happens without an ad picture.
    static void Open(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeButton, SPromotionalAd ad,
                     const std::string& text, const engine::Color3B& colour);
    // Open in ECPSceneMode::Pause over the main background, with the game's
    // close image, the combo font and the score colour
    static void OpenPaused(const SPromotionalAd& ad);

    void onKeyReleased(int keyCode, engine::Event* event) override;
    // the close button
    void CloseClicked(engine::Ref* sender);
    // the picture
    void AdClicked(engine::Ref* sender);

    const SPromotionalAd& GetAd() const { return ad_; }
    ECPSceneMode GetMode() const { return mode_; }
    engine::Sprite* GetBackground() const { return background_; }
    engine::MenuItemSprite* GetAdButton() const { return adButton_; }
    engine::MenuItemSprite* GetCloseButton() const { return closeButton_; }
    // the title image or label; null in ECPSceneMode::Pause
    engine::Node* GetTitle() const { return title_; }

protected:
    CrossPromotionScene() = default;

private:
    bool initWithAd(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeButton,
                    const SPromotionalAd& ad, const std::string& text, const engine::Color3B& colour);
    void addTitle(const std::string& text, const engine::Color3B& colour, float bandBottom);
    void dismiss(bool openLink);

    SPromotionalAd ad_;
    ECPSceneMode mode_ = ECPSceneMode::Pause;
    bool dismissed_ = false;
    engine::Sprite* background_ = nullptr;
    engine::MenuItemSprite* adButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::Node* title_ = nullptr;
};
