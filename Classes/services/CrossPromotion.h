#pragma once

#include <string>

namespace engine {
class Sprite;
}

// How the promotion screen shows its title.
enum class ECPSceneMode : int {
    TitleImage = 0,  // the text names a title image
    Pause = 1,       // no title
    MoreGames = 2,   // a "More Games" title in the font the text names
};

// One cross-promotion ad. The pictures are retained while a record holds
// them, so a copy may be kept past the current frame.
struct SPromotionalAd {
    std::string promoName;
    std::string unit;
    std::string link;
    engine::Sprite* adImage = nullptr;  // null when there is no ad
    engine::Sprite* buttonImage = nullptr;

    SPromotionalAd() = default;
    SPromotionalAd(const SPromotionalAd& other);
    SPromotionalAd(SPromotionalAd&& other) noexcept;
    SPromotionalAd& operator=(const SPromotionalAd& other);
    SPromotionalAd& operator=(SPromotionalAd&& other) noexcept;
    ~SPromotionalAd();

    void setAdImage(engine::Sprite* sprite);
    void setButtonImage(engine::Sprite* sprite);
};

struct SVersionUpdateData {
    std::string description;
    std::string link;
    bool force = false;
};

// The bridge to the maker's cross-promotion software in the platform half.
// Every call whose platform method is missing gives its neutral answer.
class CrossPromotion {
public:
    static constexpr const char* kPausedUnit = "paused";

    static CrossPromotion* getInstance();

    // The ad to show when the game comes back: true when the platform half
    // gave one with a picture (its unit is then "paused"). A missing method
    // leaves the ad untouched.
    bool gameResumed(bool flag, SPromotionalAd& ad);
    bool hasAdForUnit(const std::string& unit);
    // true when the platform half gave an ad with a picture for the unit
    bool adForUnit(const std::string& unit, bool flag, SPromotionalAd& ad);
    // true when the platform half offers an update; data unchanged otherwise
    bool getVersionUpdateData(SVersionUpdateData& data);

    void adShown(const SPromotionalAd& ad);
    void adDissmissed(const SPromotionalAd& ad);
    // the platform half opens the ad's link
    void openLink(const SPromotionalAd& ad);

    CrossPromotion(const CrossPromotion&) = delete;
    CrossPromotion& operator=(const CrossPromotion&) = delete;

private:
    CrossPromotion() = default;
    ~CrossPromotion() = default;
};
