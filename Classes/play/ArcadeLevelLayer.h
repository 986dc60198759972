#pragma once

#include <map>
#include <vector>

#include "app/state/BoostTypes.h"
#include "app/state/ICoinsCountChanged.h"
#include "app/state/ICountChanged.h"
#include "engine/ui/Widget.h"
#include "play/LevelLayer.h"
#include "services/BubblesClient.h"
#include "services/InAppPurchases.h"

class BasePopUp;

namespace engine {
class Label;
class Menu;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace puzzle {

class ArcadeBubblesMode;

// The level play screen: the selected level's board filled through the
// easing, the score bar with its stars, the moves and doll counters, the coin
// bar, the lanterns with their boost table, and the end of the level with its
// result, its rating prompt and its restart in place.
class ArcadeLevelLayer : public LevelLayer,
                         public ICoinsCountChanged,
                         public ICountChanged,
                         public ITransactionObserver {
public:
    static constexpr const char* kTopBarImage = "level_top_bar.png";
    static constexpr const char* kCoinIconImage = "map_coin_icon.png";
    static constexpr const char* kRatedKey = "rated";
    static constexpr const char* kRateClickedKey = "OnRateClicked";
    static constexpr const char* kRateEvent = "Rate Us After Level";
    static constexpr const char* kEndPopupLayout = "level_end_popup";
    static constexpr const char* kRatePopupLayout = "rate_popup";
    static constexpr const char* kOptionsPopupLayout = "options_popup";
    // the options popup's aiming choices, by aiming method
    static constexpr const char* kAimingBoxes[3] = {"aim_sight_cb", "aim_dots_cb", "aim_none_cb"};
    // the level whose win always offers the rating prompt
    static constexpr int kFirstRatingLevel = 5;

    // Preloads the level music and the surprise sound and loads the particle
    // sheets.
    static void PreloadCaching();

    ~ArcadeLevelLayer() override;

    // LevelLayer's set-up, then the arcade parts of the screen.
    void setScene() override;
    void onEnter() override;
    void onExit() override;

    // A new description of the selected level, kept by the screen; the rows
    // go into the shared state, the dolls into its target count, the
    // lanterns into the boost table; the level mode is made with it.
    BaseBubblesMode* GetMode() override;
    // targetCount = the number of doll cells; the widget, when given, shows it
    void SetTarget(engine::Label* widget, LevelInitializer* level);
    // adds bought seconds to the description's time limit
    void AddMovesOrTime(int seconds);
    // the board filled by the frontier easing, then eased per level
    void LoadBalls() override;

    // -- the end of the level
    // Records the result, shows the end-of-level popup and, after a won
    // level not rated yet, the rating prompt (on level 5 always, later when
    // it is due).
    void openGameEndPopup(bool won);
    // Reports to the frontier easing first, then stores a better score and
    // more stars of a won level, collects its coin bag, flushes, tells the
    // game server when signed in, and queues the end-of-level popup (next
    // level, replay, back to the map).
    void gameEndPopup(bool won);
    // per-level easing of the result; no step of the level flow calls it
    void GameEnded(engine::Ref* unused);
    // the rating popup's buttons
    void SelectedRating(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void NoThankYouClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The level again (or the next one) on this screen: a new description
    // and a new board; setScene() is not called again. The next level also
    // gets its own star marks, boost table and lanterns.
    void RestartLevel(bool nextLevel);

    // -- the boost table
    void initLanternForLevel(const std::vector<BoostTypes>& kinds);
    void OnCountChanged(Boost* boost, int count) override;
    // units of a boost found in play
    void FoundGift(BoostTypes kind, int units);
    void TransactionStatusChanged(const int& product, const ETransactionStatus& status) override;
    void OnCoinsCountChanged(Wallet* wallet, int const& count) override;
    const std::map<BoostTypes, Boost*>& GetBoostTable() const { return boosts_; }

    // The player's levels from the game server: a higher reset counter is
    // taken over as a reset would, and levels the server holds better are
    // written to the store; the level in play stays the current one.
    void ApplyServerProgress(const std::vector<buSLevelData>& levels, int resetCounter);

    // The options popup (from the top bar's menu button): its boxes show
    // the aiming method, one at a time; save stores the choice.
    void OpenOptions();
    // The options menu's save: the chosen aiming method (-1: none chosen,
    // which means the sight) is stored when it differs from the current one.
    void SaveAimingChoice(int choice);

    // -- the score the level mode reports
    void AddScore(int points);
    int GetScore() const { return score_; }
    // 1 to 3 by the level's thresholds; at least 1
    int StarsForScore(int score) const;

    ArcadeBubblesMode* GetArcadeMode() const;
    engine::Label* GetScoreLabel() const { return scoreLabel_; }
    engine::Label* GetMovesLabel() const { return movesLabel_; }
    engine::Label* GetTargetLabel() const { return targetLabel_; }
    engine::Label* GetCoinsLabel() const { return coinsLabel_; }
    engine::ProgressTimer* GetScoreBar() const { return scoreBar_; }
    // the marks of the three star thresholds on the score bar
    const std::vector<engine::Sprite*>& GetStarMarks() const { return starMarks_; }
    // the lantern meter of a kind of the boost table, or null
    engine::ProgressTimer* GetLantern(BoostTypes kind) const;
    // The boost shop of a lantern's kind (a tap on the lantern opens it).
    // While it is open, purchase reports reload the boost table; when it
    // closes the table is reloaded too, so that units bought with coins are
    // not overwritten by the table's older counts.
    void OpenBoostShop(BoostTypes kind);
    // the coin product that buys one unit of the kind, or -1
    static int BoostProduct(BoostTypes kind);
    bool IsPurchasePopupOpen() const { return purchasePopupOpen_; }
    // the count label of a lantern, or null
    engine::Label* GetLanternCount(BoostTypes kind) const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // the popups while they are on the screen, else null
    BasePopUp* GetEndPopup() const { return endPopup_; }
    BasePopUp* GetRatePopup() const { return ratePopup_; }
    BasePopUp* GetOptionsPopup() const { return optionsPopup_; }
    engine::Menu* GetMenu() const { return menu_; }

protected:
    ArcadeLevelLayer();

private:
    void buildTopBar();
    // the marks of the level's thresholds, in place of any earlier ones
    void placeStarMarks();
    void buildLanterns();
    // removes the lantern meters and deletes the boost table
    void dropLanterns();
    void showCounters();
    void showCoins(int count);
    void sendRatingEvents(const char* action);
    void showEndPopup(bool won, int stars, bool coinBag);
    void showLanternCounts();
    void reloadBoostTable();
    void showRatePopup();

    std::map<BoostTypes, Boost*> boosts_;                    // owned, for the screen's lifetime
    std::map<BoostTypes, engine::ProgressTimer*> lanterns_;  // children
    std::map<BoostTypes, engine::Label*> lanternCounts_;     // children of the lanterns
    std::map<int, BasePopUp*> boostShops_;                   // by product, retained
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* movesLabel_ = nullptr;
    engine::Label* targetLabel_ = nullptr;
    engine::Label* coinsLabel_ = nullptr;
    engine::ProgressTimer* scoreBar_ = nullptr;
    std::vector<engine::Sprite*> starMarks_;  // children of the score bar
    int score_ = 0;
    bool won_ = false;
    bool purchasePopupOpen_ = false;
    engine::Menu* menu_ = nullptr;       // a child
    BasePopUp* endPopup_ = nullptr;      // cleared when it closes
    BasePopUp* ratePopup_ = nullptr;     // cleared when it closes
    BasePopUp* optionsPopup_ = nullptr;  // cleared when it closes
};

}  // namespace puzzle
