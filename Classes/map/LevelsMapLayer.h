#pragma once

#include <functional>
#include <vector>

#include "app/state/ICoinsCountChanged.h"
#include "app/state/ICountChanged.h"
#include "services/BubblesClient.h"
#include "ui/SettingsPopupMethods.h"

class BasePopUp;
class LevelInitializer;

namespace engine {
class Animate;
class Label;
class Menu;
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace puzzle {

class DefaultBubbleMenuItem;
class MapLevelButton;

// The level map: a scroll view with the trail and one button per playable
// level, the top menu with the coin balance, the pre-level popup, the coin
// bags and the daily bonus. It is made by create() and built later by
// setScene(); the welcome screen keeps one for the whole run.
class LevelsMapLayer : public SettingsPopupMethods, public ICoinsCountChanged, public ICountChanged {
public:
    using Callback = std::function<void(LevelsMapLayer*)>;

    static constexpr const char* kTrailImage = "map_trail.png";
    static constexpr const char* kTopBarImage = "map_top_bar.png";
    static constexpr const char* kCoinIconImage = "map_coin_icon.png";
    static constexpr const char* kCoinBagFramePrefix = "coin_map_idle_";
    static constexpr int kCoinBagFrames = 71;
    static constexpr const char* kLevelPopupLayout = "level_popup";
    static constexpr const char* kDailyPopupLayout = "daily_bonus";
    static constexpr const char* kSettingsButtonImage = "map_settings_btn.png";
    static constexpr const char* kShopButtonImage = "map_shop_btn.png";
    static constexpr float kCoinBagSecondsPerFrame = 1.0f / 24;
    static constexpr const char* kRateButtonImage = "rate_us_btn.png";
    // the daily bonus: its coins, the coins after a rewarded video, and the
    // day (days since the epoch) it was last collected
    static constexpr int kDailyBonusCoins = 10;
    static constexpr int kDailyVideoFactor = 3;
    static constexpr const char* kDailyMultipleKey = "daily_bonus_for_multiple";
    static constexpr const char* kDailyDayKey = "daily_bonus_day";
    static constexpr const char* kDailySource = "Daily";
    static constexpr const char* kStarterUnit = "starter";

    // Sets 32-bit textures as the default, loads the level-button and coin
    // sprite sheets and preloads the map's sounds and the end-of-level music.
    static void PreloadCache();
    // a map whose view is not built yet; null when the layer cannot be set up
    static LevelsMapLayer* create(const Callback& callback);
    ~LevelsMapLayer() override;

    // Builds the whole view, registers for balance changes, then calls the
    // callback given to create().
    void setScene() override;
    // becomes the popup manager's map screen, shows the progress made
    // meanwhile, brings the current level into view and queues the daily
    // bonus when it is due
    void onEnter() override;
    // The starter promotion: when the "starter" unit has an ad, it is fetched
    // and shown only while the shared state allows it, and otherwise allowed
    // for the next entry.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // opens the next queued popup
    void update(float dt) override;

    // Starts the current level: the play scene is made and built, then slides
    // in from the right over 0.2 s.
    void EnterLevelCommon();

    void OnCoinsCountChanged(Wallet* wallet, int const& count) override;
    void OnCountChanged(Boost* boost, int count) override;

    // -- the daily bonus popup
    // Both credit only while the bonus is due and mark the day as they do, so
    // it is credited once a calendar day whichever comes first and however
    // often; then the popup closes.
    // the collect button: the bonus
    void collectButtonClicked(engine::Ref* sender, TouchEventType type);
    // after the rewarded video: the stored multiple when it is positive,
    // else the bonus
    void VideoAdCompleted();
    // the bonus waits when it was not collected today
    static bool IsDailyBonusDue();

    // the rating button: its events carry the session, then the store's page opens
    void rateButtonClicked(engine::Ref* sender);
    // the shop button: the coin shop
    void OpenCoinsShop();
    // A new scene holding this map, taken off the scene it was in; the caller
    // puts it on stage.
    engine::Scene* MoveIntoNewScene();
    BasePopUp* GetCoinsShop() const { return coinsShop_; }

    // -- hooks of the menu screens
    void FacebookReload() override;
    void PopupOpened() override;
    void PopupClosed() override;
    // the buttons show the progress left after a reset
    void ProgressWasReset() override;

    // After a successful load of the player's levels from the game server:
    // takes a higher server reset counter over as a reset would (the buttons
    // and bags then show its progress), then takes over the better levels
    // into the cache and adds them to the pending stars-and-scores list that
    // the next start-up applies.
    void SyncServerProgress(const std::vector<buSLevelData>& levels, int resetCounter);

    // the view, for its users and tests
    engine::ui::ScrollView* GetScrollView() const { return scrollView_; }
    // null outside 1 to the last playable level, or before setScene()
    MapLevelButton* GetLevelButton(int number) const;
    engine::Label* GetCoinsLabel() const { return coinsLabel_; }
    // the coin bag beside a level's button (hidden once collected), or null
    // for a level without one
    engine::Sprite* GetCoinBag(int number) const;
    bool IsBuilt() const { return built_; }

    // A tap on the map at a point of the scroll view's container: an unlocked
    // level's button opens its pre-level popup.
    void MapTapped(const engine::Vec2& containerPoint);
    // the level's pre-level popup: the level becomes the current one
    void OpenLevelPopup(int number);
    // the definition of the level the pre-level popup shows, or null
    const LevelInitializer* GetSelectedLevel() const { return selectedLevel_; }
    BasePopUp* GetLevelPopup() const { return levelPopup_; }
    // the daily bonus popup while it is on the map, else null
    BasePopUp* GetDailyPopup() const { return dailyPopup_; }
    engine::Menu* GetTopMenu() const { return topMenu_; }
    DefaultBubbleMenuItem* GetRateButton() const { return rateButton_; }
    // the goal as the pre-level popup tells it
    static const char* GoalText(int goalKind);

private:
    LevelsMapLayer() = default;
    bool initWithCallback(const Callback& callback);

    void buildScrollView();
    void buildTopMenu();
    void buildLevelPopup();
    void buildCoinBags();
    void openDailyPopup();
    void creditDailyBonus(int coins);
    // the idle animation of every coin bag still on the map
    void animateCoinBags();
    // shows the cached progress on every button and hides collected bags
    void refreshProgress();
    // brings the current level's button into view
    void scrollToCurrentLevel();
    void showCoins(int count);

    Callback callback_;
    bool built_ = false;
    engine::ui::ScrollView* scrollView_ = nullptr;  // a child
    std::vector<MapLevelButton*> buttons_;          // children of the scroll view, by level index
    std::vector<engine::Sprite*> coinBags_;         // by level index; null where the level has no bag
    engine::Label* coinsLabel_ = nullptr;           // a child of the top bar
    engine::Menu* topMenu_ = nullptr;               // a child
    DefaultBubbleMenuItem* rateButton_ = nullptr;   // in the top menu
    BasePopUp* levelPopup_ = nullptr;               // a child, kept
    BasePopUp* dailyPopup_ = nullptr;               // cleared when it closes
    BasePopUp* coinsShop_ = nullptr;                // a child once opened, kept
    engine::Animate* coinBagIdle_ = nullptr;        // retained; each bag runs a copy
    LevelInitializer* selectedLevel_ = nullptr;     // owned
};

}  // namespace puzzle
