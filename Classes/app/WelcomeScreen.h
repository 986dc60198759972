#pragma once

#include <deque>
#include <string>

#include "engine/ui/Widget.h"
#include "services/InAppPurchases.h"
#include "ui/SettingsPopupMethods.h"

class BasePopUp;

namespace engine {
class Label;
class Menu;
class ProgressTimer;
class Scene;
}  // namespace engine

namespace puzzle {
class LevelsMapLayer;
}

namespace classic {

class DefaultBubbleMenuItem;

// The first interactive screen: background, logo, a pulsing play button, a
// rate button and a status label. The run's first welcome screen performs the
// start-up work (support tickets, the progress cache, the pending
// stars-and-scores list, the level map built in advance, registration with
// the game server, the update offer) and enables its play button only then.
// The back key opens the exit popup; restore answers that the player asked
// for show a popup.
//
// The class-wide slot keeps the level map for the whole run: the start-up
// work builds and retains it, the play action and the play screens put it
// into a new scene.
class WelcomeScreen : public SettingsPopupMethods, public ITransactionObserver {
public:
    using TouchType = engine::ui::Widget::TouchEventType;

    static constexpr float kStartupDelaySeconds = 0.25f;
    static constexpr float kNotificationPlayDelaySeconds = 0.35f;
    static constexpr float kBarStepSeconds = 0.02f;
    static constexpr int kBarFrameTag = 1111191;
    static constexpr int kBarFillTag = 1111192;
    static constexpr int kExitPopupZOrder = 100;
    static constexpr int kRestorePopupZOrder = 105;
    static constexpr int kFirstPlayFlag = 9;
    static constexpr int kFirstMapFlag = 33;

    static puzzle::LevelsMapLayer* initial_map_layer;

    // firstLaunch: this screen runs the start-up work and keeps its play
    // button hidden until the work is done; otherwise it is ready at once
    static WelcomeScreen* create(bool firstLaunch);
    static engine::Scene* createScene(bool firstLaunch);
    ~WelcomeScreen() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // hooks of the settings-popup host
    void FacebookReload() override;
    void PopupOpened() override;
    void PopupClosed() override;

    virtual bool init(bool firstLaunch);

    // restore answers (product 24) while the player asked for a restore
    void TransactionStatusChanged(const int& product, const ETransactionStatus& status) override;
    void openRestorePurchasesPopup(const ETransactionStatus& status);

    // the end of the start-up work: the play button becomes usable
    void make_btns_available();

    // the play action: the kept map in a new scene
    void puzzleGameButtonClicked(engine::Ref* sender);
    // the store's rating page
    void rateButtonClicked(engine::Ref* sender);

    // exit popup
    void noButtonClicked(engine::Ref* sender, TouchType type);
    void yesButtonClicked(engine::Ref* sender, TouchType type);
    void rateUsNow(engine::Ref* sender, TouchType type);
    void moregamesButtonClicked(engine::Ref* sender, TouchType type);
    // update popup
    void skipButtonClicked(engine::Ref* sender, TouchType type);
    void updateButtonClicked(engine::Ref* sender, TouchType type);

    // start-up work, in the order of the chain
    void excludeOfflineCoins();
    void addSyncDataProgreessBar();
    void loadPuzzleLevelsPartOne(float elapsed);
    void loadLevelsScoreAndStarsToArrays();
    void InitUserLevelsStructures();
    void _saveData(float elapsed);
    void increaseSyncDataProgreessBar(int percentage);
    void loadPuzzleLevelsPartTwo();

    // members that nothing calls
    static void PreloadCache();
    void instractionsButtonClicked(engine::Ref* sender);
    void highscoreButtonClicked(engine::Ref* sender);
    void DialogOpened();
    void moreGamesButtonClicked(engine::Ref* sender);

    // the screen's parts; the popups clear their slots when they close
    std::deque<std::string> _LevelsScoresAndStars;
    engine::ProgressTimer* syncProgressBar = nullptr;
    engine::ui::Widget* exitRateButton = nullptr;
    engine::Menu* menu = nullptr;
    DefaultBubbleMenuItem* playButton = nullptr;
    DefaultBubbleMenuItem* rateButton = nullptr;
    BasePopUp* exitPopup = nullptr;
    BasePopUp* updatePopup = nullptr;
    BasePopUp* restorePopup = nullptr;
    engine::Label* loadingLabel = nullptr;
    std::string updateLink;

protected:
    WelcomeScreen() = default;

private:
    void initMenu(bool firstLaunch);
    void warmStartupCaches();
    void placeLogo();
    void buildExitPopup();
    void showUpdateOffer(const std::string& link);
    // the two "Rate Us In Menu" events with this action
    void trackRateEvents(const char* action);
    // true when the touch has ended; then plays the sound (when sound is on)
    static bool touchEnded(TouchType type, const char* sound);
};

}  // namespace classic
