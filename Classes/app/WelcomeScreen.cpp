/*
 * Builds the title screen and, on a first launch, drives the start-up work that must finish before
 * play is possible. init lays out background, menu and logo, then schedules
 * loadPuzzleLevelsPartOne. A pending list of level results is worked off by _saveData, one entry
 * per call, and loadPuzzleLevelsPartTwo follows directly when there is no list or after its last
 * entry. That step builds the shared level map and ends in make_btns_available, at once or after
 * the update offer is closed. The steps communicate through SharedMembers (firstLaunch,
 * fullProgressCounter, restoreRequested) and the static map pointer, so their order matters.
 */
#include "app/WelcomeScreen.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/DefaultBubbleMenuItem.h"
#include "app/EaseMechanism.h"
#include "app/StartupLoading.h"
#include "app/SupportTickets.h"
#include "app/Wallet.h"
#include "app/state/ProgressStore.h"
#include "app/state/Settings.h"
#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "app/state/SoundEffect.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/images/Texture2D.h"
#include "engine/input/EventDispatcher.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "levelmodel/LevelsFactory.h"
#include "map/LevelsMapLayer.h"
#include "play/ArcadeLevelLayer.h"
#include "play/LevelLayer.h"
#include "play/LionTutorialLevelLayer.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "services/CrossPromotion.h"
#include "services/CrossPromotionScene.h"
#include "services/platform/GameCenter.h"
#include "ui/BasePopUp.h"
#include "ui/ErrorPopup.h"
#include "ui/PopUpManager.h"

namespace classic {

// Null until loadPuzzleLevelsPartTwo has built the map. It is static so that later welcome screens
// find the same map, and play does nothing but log while it is null.
puzzle::LevelsMapLayer* WelcomeScreen::initial_map_layer = nullptr;

namespace {

const char* const kTag = "WelcomeScreen";
const char* const kStatusFont = "title_font-export.fnt";
const char* const kMoreGamesUnit = "moregames";

puzzle::SharedMembers* shared() { return puzzle::SharedMembers::getInstance(); }
puzzle::SharedFiles* files() { return puzzle::SharedFiles::getInstance(); }

// Registration with the game server once the login state is known; a new
// account gets the starting prize. Nothing here needs the screen, which may
// be gone when the server answers.
void registerWithGameServer(fbELoginStatus status) {
    if (status != fbELoginStatus::LoggedIn) return;
    BubblesClient::getInstance()->buUpdateServerData(
        {}, 0, 0,
        [](const buUpdateData& data, fbEErrorCode code) {
            if (code != fbEErrorCode::Success) return;
            ProgressStore::getInstance()->setUser(data.fbid.c_str());
            Analytics::getInstance()->setUser(data.fbid);
            // Only the answer for a new account goes on to the prize; a known account stops here
            // with its user id set.
            if (!data.is_new) return;
            ENGINE_LOGI(kTag, "New user give him prize!");
            // Read before the prize is credited, so the second update carries the balance without
            // it. With the default balance of 30, the update sends 30 and FoundCoins then brings
            // the wallet to 60.
            const int balance = Wallet::getInstance()->GetCoinsCount();
            BubblesClient::getInstance()->buUpdateServerData(
                {}, 0, balance, [](const buUpdateData&, fbEErrorCode) {}, false);
            Wallet::getInstance()->FoundCoins(30, "ServerUpdate");
        },
        false);
}

// a layout button of a popup made touchable, pulsing and wired to handler
void wireButton(BasePopUp* popup, const char* name, WelcomeScreen* screen,
                void (WelcomeScreen::*handler)(engine::Ref*, WelcomeScreen::TouchType)) {
    // The cast gives null both for a missing name and for a widget that is not a button, so either
    // case ends in the warning and the popup stays usable without that button.
    auto* button = dynamic_cast<engine::ui::Button*>(popup->getChildByName(name));
    if (button == nullptr) {
        ENGINE_LOGW(kTag, "popup %s has no button %s", popup->GetLayoutName().c_str(), name);
        return;
    }
    button->setTouchEnabled(true);
    button->setAnimationEnabled(true);
    button->addTouchEventListener(screen, handler);
}

// A layout without the named widget is accepted silently, unlike in wireButton.
void setWidgetVisible(BasePopUp* popup, const char* name, bool visible) {
    if (engine::ui::Widget* widget = popup->getChildByName(name)) widget->setVisible(visible);
}

}  // namespace

WelcomeScreen* WelcomeScreen::create(bool firstLaunch) {
    auto* screen = new (std::nothrow) WelcomeScreen();
    if (screen == nullptr) return nullptr;
    return engine::autoreleasedOrNull(screen, screen->init(firstLaunch));
}

// A screen that cannot be created still yields a scene, only an empty one. Null means that the
// scene itself could not be made.
engine::Scene* WelcomeScreen::createScene(bool firstLaunch) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (WelcomeScreen* screen = create(firstLaunch)) scene->addChild(screen);
    return scene;
}

WelcomeScreen::~WelcomeScreen() {
    ENGINE_LOGD(kTag, "destructing ClassicWelcomeScreen S");
    // onExit normally has removed the observer already. This second removal covers a screen
    // destroyed without leaving the stage, which would otherwise leave a dangling pointer in the
    // observer list.
    InAppPurchases::getInstance()->RemoveObserver(this);
    ENGINE_LOGD(kTag, "destructing ClassicWelcomeScreen E");
}

// The shared flags are set before the base init, so they have changed even when init fails.
// firstLaunch is kept there because loadPuzzleLevelsPartOne reads it later, when the parameter is
// gone.
bool WelcomeScreen::init(bool firstLaunch) {
    puzzle::SharedMembers* state = shared();
    state->inLevel = false;
    state->reopenLevelIndex = -1;
    state->firstLaunch = firstLaunch;
    if (!SettingsPopupMethods::init()) return false;

    setKeypadEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    if (engine::Sprite* background = engine::Sprite::create(files()->GetMainBackgroundImage())) {
        const engine::Size size = background->getContentSize();
        background->setAnchorPoint({0.0f, 0.0f});
        background->setPosition(0.0f, 0.0f);
        // Width and height are stretched separately to cover the window exactly, so the
        // proportions may change: a 1000x500 image in a 2000x1500 window is scaled by 2 and 3. The
        // size test prevents a division by zero.
        if (size.width > 0 && size.height > 0) background->setScale(win.width / size.width, win.height / size.height);
        addChild(background, 0);
    }

    // The menu must come first, since placeLogo measures the room left above the play button.
    initMenu(firstLaunch);
    placeLogo();

    excludeOfflineCoins();
    if (firstLaunch) {
        addSyncDataProgreessBar();
        scheduleOnce([this](float elapsed) { loadPuzzleLevelsPartOne(elapsed); }, kStartupDelaySeconds,
                     "WelcomeScreen.loadPuzzleLevelsPartOne");
        warmStartupCaches();
    }
    return true;
}

void WelcomeScreen::warmStartupCaches() {
    // One piece per frame while the first step waits: the HTTP client's set-up
    // (its TLS library), then each preload. The step runs the preloads again
    // in its own frame, and then finds the sheets and sounds loaded.
    auto next = std::make_shared<std::size_t>(0);
    schedule(
        [this, next](float) {
            using Warm = void (*)();
            // A lambda without captures converts to a plain function pointer, which lets it stand
            // in one table with the static preload methods.
            static const Warm pieces[] = {[] { engine::HttpClient::getInstance(); },
                                          &puzzle::LevelsMapLayer::PreloadCache, &puzzle::LevelLayer::PreloadCaching,
                                          &puzzle::ArcadeLevelLayer::PreloadCaching,
                                          &puzzle::LionTutorialLevelLayer::PreloadCaching};
            // With five pieces, the fifth call runs index 4, moves the position to 5 and
            // unschedules in that same call. The bounds test keeps a further call from reading
            // past the table.
            if (*next < std::size(pieces)) pieces[(*next)++]();
            if (*next == std::size(pieces)) unschedule("WelcomeScreen.warmStartupCaches");
        },
        "WelcomeScreen.warmStartupCaches");
}

void WelcomeScreen::initMenu(bool firstLaunch) {
    if (shared()->HandleLastUpdate(puzzle::GameCenter::getCurrentAppVersionCode())) {
        puzzle::EaseMechanism::getInstance()->ForceEaseCurrentLevel(2);
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Sprite* normal = engine::Sprite::create("welcome_btn.png");
    engine::Sprite* selected = engine::Sprite::create("welcome_btn.png");
    if (normal != nullptr && selected != nullptr && normal->getContentSize().width > 0) {
        // The button takes 30% of the window width but is enlarged by 1.3 at most. In a window
        // 1000 wide, a 400 wide image gets 0.75, while a 200 wide one would need 1.5 and gets 1.3.
        const float scale = std::min(0.3f * win.width / normal->getContentSize().width, 1.3f);
        playButton = DefaultBubbleMenuItem::menuWithSprites(
            normal, selected, scale, scale, this, [this](engine::Ref* sender) { puzzleGameButtonClicked(sender); });
    }
    if (playButton != nullptr) {
        playButton->setName("play_button");
        playButton->setAnchorPoint({0.5f, 0.5f});
        // The centre lies 0.6 button heights below the window's middle, so the top edge is 0.1
        // heights below it. For a window 1000 high and a button 200 high, the centre is at 380 and
        // the top at 480.
        playButton->setPosition(0.5f * win.width, 0.5f * win.height - 0.6f * playButton->getBoundingBox().size.height);
        // The button stays hidden and disabled until make_btns_available, because the map it opens
        // does not exist yet.
        if (firstLaunch) {
            playButton->setVisible(false);
            playButton->setEnabled(false);
        }
    } else {
        ENGINE_LOGE(kTag, "no play button image welcome_btn.png");
    }

    loadingLabel = engine::Label::createWithBMFont(kStatusFont, "Loading...", engine::TextHAlignment::CENTER);
    if (loadingLabel != nullptr && loadingLabel->getContentSize().width > 0) {
        // Scaled to 45% of the window width. The position below uses the scaled box, so it must be
        // computed after the scale is set.
        loadingLabel->setScale(0.45f * win.width / loadingLabel->getContentSize().width);
        const engine::Size box = loadingLabel->getBoundingBox().size;
        loadingLabel->setPosition(0.55f * box.width, 0.65f * box.height);
        addChild(loadingLabel, 15);
    }

    rateButton = DefaultBubbleMenuItem::menuWithFileImageNames("rate_us_btn.png", this, [this](engine::Ref* sender) {
        rateButtonClicked(sender);
        trackRateEvents("clicked_welcome");
    });
    if (rateButton != nullptr) {
        rateButton->setName("rate_button");
        rateButton->setAnchorPoint({0.5f, 0.5f});
        const float imageHeight = rateButton->getContentSize().height;
        // The button's height, not its width, is set to 13.5% of the window width: in a window
        // 1000 wide, a 90 high image gets 135 / 90 = 1.5. An image without height keeps scale 1.
        const float scale = imageHeight > 0 ? 0.135f * win.width / imageHeight : 1.0f;
        rateButton->setScale(scale);
        // The item carries base scales of its own, which have to be kept equal to the scale set on
        // the node.
        rateButton->baseScaleX = scale;
        rateButton->baseScaleY = scale;
        const engine::Size box = rateButton->getBoundingBox().size;
        rateButton->setPosition(win.width - 0.7f * box.width, 0.6f * box.height);
        rateButton->StopDancing();
        // Offered only when the last level was won, and not on a first launch. make_btns_available
        // does not bring it back, so after a first launch it stays hidden on this screen.
        if (firstLaunch || !shared()->GetDidLastWin()) {
            rateButton->setVisible(false);
            rateButton->setEnabled(false);
        }
    }

    menu = engine::Menu::create(playButton, rateButton);
    // With the menu's origin in the window's corner, the item positions computed above are window
    // coordinates.
    menu->setAnchorPoint({0.0f, 0.0f});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 1);
}

void WelcomeScreen::placeLogo() {
    engine::Sprite* logo = engine::Sprite::create("logo.png");
    if (logo == nullptr || logo->getContentSize().width <= 0 || logo->getContentSize().height <= 0) {
        ENGINE_LOGW(kTag, "no logo image logo.png");
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Lower edge of the room for the logo: the top of the play button, or the window's middle when
    // there is no button.
    const float top = playButton != nullptr ? playButton->getPositionY() + playButton->getBoundingBox().size.height / 2
                                            : win.height / 2;
    const engine::Size size = logo->getContentSize();
    // The smallest of three limits wins: 80% of the window width, an enlargement of 1.3, and 85%
    // of the free height. In a 1000x1600 window with top at 800, a 1000x800 logo gets min(0.8,
    // 1.3, 0.85) = 0.8 and is centred at height 1200.
    logo->setScale(std::min({0.8f * win.width / size.width, 1.3f, 0.85f * (win.height - top) / size.height}));
    logo->setPosition(0.5f * win.width, (top + win.height) / 2);
    addChild(logo, 0);
}

// ---------------------------------------------------------------- stage

void WelcomeScreen::onEnter() {
    PopUpManager::getInstance()->SetCurrentLayer(this, ELayersType::Welcome);
    SettingsPopupMethods::onEnter();
    // Paired with the removal in onExit, so purchase answers reach this screen only while it is on
    // stage.
    InAppPurchases::getInstance()->AddObserver(this);
    scheduleUpdate();
}

void WelcomeScreen::onExit() {
    SettingsPopupMethods::onExit();
    InAppPurchases::getInstance()->RemoveObserver(this);
}

// Runs per frame after scheduleUpdate in onEnter; without that call the popup manager would not be
// polled from here.
void WelcomeScreen::update(float dt) {
    PopUpManager::getInstance()->CheckPopups();
    SettingsPopupMethods::update(dt);
}

// ---------------------------------------------------------------- ready

void WelcomeScreen::make_btns_available() {
    if (playButton != nullptr) {
        playButton->setVisible(true);
        playButton->setEnabled(true);
    }
    if (loadingLabel != nullptr) loadingLabel->setVisible(false);
    ENGINE_LOGI("event", "welcome screen ready: play button enabled");

    // Cleared before the restore starts, so that the answers to this automatic restore stay
    // silent. TransactionStatusChanged opens a popup only while the flag is set.
    shared()->restoreRequested = false;
    InAppPurchases::getInstance()->RestorePurchases();

    // A start from a notification goes on into play by itself after a short delay. The action
    // belongs to this screen, so it does not fire once the screen is gone. The null sender is fine
    // because the handler ignores it.
    if (puzzle::GameCenter::getIfFromNotificationOnce()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kNotificationPlayDelaySeconds),
                                           engine::CallFunc::create([this] { puzzleGameButtonClicked(nullptr); })));
    }
}

void WelcomeScreen::puzzleGameButtonClicked(engine::Ref*) {
    puzzle::PlayEffectIfSoundOn(files()->GetStartBSound());
    puzzle::SharedMembers* state = shared();
    if (!state->GetFTE(kFirstPlayFlag)) state->SaveFTE(kFirstPlayFlag);
    Settings::getInstance()->SetMode(EMODE_TYPE::Puzzle);
    // The spelling of the key is part of the stored data. Changing it would lose the value already
    // saved on devices.
    engine::UserDefault::getInstance()->setBoolForKey("puzzleModeCliked", true);

    // The mode and the first-play flag are already saved at this point, so a missing map stops
    // only the scene change.
    if (initial_map_layer == nullptr) {
        ENGINE_LOGE(kTag, "the level map is not built; play does nothing");
        return;
    }
    engine::Scene* scene = initial_map_layer->MoveIntoNewScene();
    if (!state->GetFTE(kFirstMapFlag)) state->SaveFTE(kFirstMapFlag);
    // Replacing the scene takes this screen off the stage. The map outlasts such changes because
    // loadPuzzleLevelsPartTwo retained it.
    engine::Director::getInstance()->replaceScene(scene);
}

// ---------------------------------------------------------------- rating and more games

void WelcomeScreen::rateButtonClicked(engine::Ref*) { BubblesClient::getInstance()->rateUsClicked(); }

// Sends two events per click, one labelled with the level and one with the session: at level 12 in
// session 3 the labels are level_12 and session_3. A missing session number counts as 0.
void WelcomeScreen::trackRateEvents(const char* action) {
    Analytics* analytics = Analytics::getInstance();
    const int level = puzzle::LevelsFactory::getInstance()->GetCurrentLevel();
    const int session = engine::UserDefault::getInstance()->getIntegerForKey("CurrentSession", 0);
    analytics->trackEvent("Rate Us In Menu", action, "level_" + std::to_string(level), 1);
    analytics->trackEvent("Rate Us In Menu", action, "session_" + std::to_string(session), 1);
}

void WelcomeScreen::rateUsNow(engine::Ref* sender, TouchType type) {
    if (!touchEnded(type, files()->GetMenuButtonSound())) return;
    // The action name differs from the one sent by the menu's own rate button, which keeps the two
    // places apart in the statistics.
    trackRateEvents("clicked_welcome_backbutton");
    rateButtonClicked(sender);
}

void WelcomeScreen::moregamesButtonClicked(engine::Ref*, TouchType type) {
    if (!touchEnded(type, files()->GetMenuButtonSound())) return;
    CrossPromotion* promotion = CrossPromotion::getInstance();
    // The click sound has already played when there is no ad; the tap then has no further effect.
    // The second test is needed because fetching the ad can fail as well, and the scene needs a
    // filled one.
    if (!promotion->hasAdForUnit(kMoreGamesUnit)) return;
    SPromotionalAd ad;
    if (!promotion->adForUnit(kMoreGamesUnit, false, ad)) return;
    CrossPromotionScene::Open(ECPSceneMode::TitleImage, engine::Sprite::create("bg.jpg"),
                              engine::Sprite::create("cross_maingame_x_qxv.png"), ad, "pc_banner_trynewgame.png",
                              engine::Color3B(240, 0, 0));
}

// ---------------------------------------------------------------- exit popup

bool WelcomeScreen::touchEnded(TouchType type, const char* sound) {
    // A button reports the other phases of a touch too. Letting only ENDED through makes one tap
    // act once and sound once, so the touch handlers here start with this test.
    if (type != TouchType::ENDED) return false;
    puzzle::PlayEffectIfSoundOn(sound);
    return true;
}

void WelcomeScreen::noButtonClicked(engine::Ref*, TouchType type) {
    if (!touchEnded(type, files()->GetMenuButtonSound())) return;
    if (exitPopup != nullptr) exitPopup->CloseWithPresetCallback();
}

void WelcomeScreen::yesButtonClicked(engine::Ref*, TouchType type) {
    if (!touchEnded(type, files()->GetCloseBSound())) return;
    engine::Director::getInstance()->end();
}

void WelcomeScreen::onKeyReleased(int keyCode, engine::Event* event) {
    if (keyCode != engine::KeyCode::Back) {
        SettingsPopupMethods::onKeyReleased(keyCode, event);
        return;
    }
    PopUpManager* popups = PopUpManager::getInstance();
    // Back is ignored here while a popup is open, which also prevents the exit popup from being
    // pushed twice.
    if (popups->GetIsAnyPopupOpened()) return;
    if (exitPopup == nullptr) buildExitPopup();
    // Tested again because building can fail; Back then does nothing instead of using a null
    // popup.
    if (exitPopup == nullptr) return;
    if (exitRateButton != nullptr) {
        // Refreshed on each opening, since the popup is kept and the result of the last level can
        // have changed since it was built.
        const bool rate = shared()->GetDidLastWin();
        exitRateButton->setVisible(rate);
        exitRateButton->setEnabled(rate);
        setWidgetVisible(exitPopup, "rateus_txt", rate);
    }
    popups->Push(ELayersType::Welcome, exitPopup);
}

void WelcomeScreen::buildExitPopup() {
    // This default is global: it applies to textures created from here on, not only to those of
    // the popup, and must be set before the popup loads its images.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    // The close callback is empty because this popup is pushed without the PopupOpened hook, so
    // there is no menu lock to release. The address of exitPopup is passed along, which lets the
    // popup code change the member; that is why users of the pointer test it for null.
    exitPopup = BasePopUp::CreateHorizontal(
        this, "exit_game", "x_btn", [] {}, &exitPopup, false, false);
    if (exitPopup == nullptr) {
        ENGINE_LOGE(kTag, "the exit popup cannot be built");
        return;
    }
    addChild(exitPopup, kExitPopupZOrder);
    wireButton(exitPopup, "stay_btn", this, &WelcomeScreen::noButtonClicked);
    wireButton(exitPopup, "exit_btn", this, &WelcomeScreen::yesButtonClicked);
    wireButton(exitPopup, "rateus_btn", this, &WelcomeScreen::rateUsNow);
    wireButton(exitPopup, "moregames_btn", this, &WelcomeScreen::moregamesButtonClicked);
    // The button belongs to the popup, so this pointer is good only as long as the popup lives. It
    // is null when the layout has no such widget, which onKeyReleased allows for.
    exitRateButton = exitPopup->getChildByName("rateus_btn");
}

// ---------------------------------------------------------------- update popup

void WelcomeScreen::skipButtonClicked(engine::Ref*, TouchType type) {
    if (!touchEnded(type, files()->GetMenuButtonSound())) return;
    // Closing runs the callback given in showUpdateOffer, and that is what finally makes the play
    // button available.
    if (updatePopup != nullptr) updatePopup->CloseWithPresetCallback();
}

void WelcomeScreen::updateButtonClicked(engine::Ref*, TouchType type) {
    if (!touchEnded(type, files()->GetMenuButtonSound())) return;
    // The popup is left open, so a player who comes back from the browser still has to close it
    // before playing.
    engine::Browser::openURL(updateLink);
}

void WelcomeScreen::showUpdateOffer(const std::string& link) {
    if (updatePopup == nullptr) {
        // While the offer is open the play button is still hidden after a first launch. The close
        // callback first unlocks the menu and then finishes the start-up through
        // make_btns_available, so dropping either call would leave the menu unusable.
        updatePopup = BasePopUp::CreateHorizontal(
            this, "update_version", "x_btn",
            [this] {
                PopupClosed();
                make_btns_available();
            },
            &updatePopup, false, false);
        if (updatePopup == nullptr) {
            // without the offer the menu must still become usable
            ENGINE_LOGE(kTag, "the update popup cannot be built");
            make_btns_available();
            return;
        }
        addChild(updatePopup, kExitPopupZOrder);
        wireButton(updatePopup, "skip_btn", this, &WelcomeScreen::skipButtonClicked);
        wireButton(updatePopup, "update_btn", this, &WelcomeScreen::updateButtonClicked);
    }
    // Set outside the building branch, so that a popup kept from an earlier offer also opens the
    // new link.
    updateLink = link;
    updatePopup->Open(popup_selector(&WelcomeScreen::PopupOpened));
}

// ---------------------------------------------------------------- restore answers

void WelcomeScreen::TransactionStatusChanged(const int& product, const ETransactionStatus& status) {
    // Answers to a restore arrive under a product number of their own. They open a popup only if
    // the player asked for the restore; changes of real products are merely logged here.
    if (product == InAppPurchases::kRestoreProduct) {
        if (shared()->restoreRequested) openRestorePurchasesPopup(status);
        return;
    }
    switch (status) {
        case ETransactionStatus::Purchasing: ENGINE_LOGD(kTag, "Transaction: Purchasing %d", product); break;
        case ETransactionStatus::Failed: ENGINE_LOGD(kTag, "Transaction: Failed %d", product); break;
        case ETransactionStatus::Cancelled: ENGINE_LOGD(kTag, "Transaction: Cancelled %d", product); break;
        case ETransactionStatus::Complete:
        case ETransactionStatus::CompleteAlt: ENGINE_LOGD(kTag, "Transaction: Complete %d", product); break;
        default: break;
    }
}

void WelcomeScreen::openRestorePurchasesPopup(const ETransactionStatus& status) {
    puzzle::SharedMembers* state = shared();
    // Repeats the caller's test, so a direct call without a request also does nothing.
    if (!state->restoreRequested) return;
    switch (status) {
        case ETransactionStatus::NoConnection: {
            ErrorPopup* error = ErrorPopup::Create(
                this, "Failed to restore", "No internet connection", [this] { PopupClosed(); }, false, true);
            if (error != nullptr) error->Open(popup_selector(&WelcomeScreen::PopupOpened));
            break;
        }
        case ETransactionStatus::Failed:
        case ETransactionStatus::Complete:
        case ETransactionStatus::CompleteAlt: {
            // Built on the first answer and then reused, which is why both texts are set again
            // before each opening.
            if (restorePopup == nullptr) {
                restorePopup = BasePopUp::CreateHorizontal(
                    this, "restore_purchases", "x_btn", [this] { PopupClosed(); }, nullptr, false, false);
                if (restorePopup != nullptr) addChild(restorePopup, kRestorePopupZOrder);
            }
            if (restorePopup == nullptr) break;
            // Both completion statuses count as success; Failed is the only other one that gets
            // here.
            const bool succeeded = status != ETransactionStatus::Failed;
            setWidgetVisible(restorePopup, "succeeded_txt", succeeded);
            setWidgetVisible(restorePopup, "failed_txt", !succeeded);
            restorePopup->Open(popup_selector(&WelcomeScreen::PopupOpened));
            break;
        }
        default: break;
    }
    // Reached also by statuses without a popup and when a popup could not be built. One request
    // therefore gets one answer at most, and a Cancelled restore ends silently.
    state->restoreRequested = false;
}

// ---------------------------------------------------------------- hooks

void WelcomeScreen::FacebookReload() {}

void WelcomeScreen::PopupOpened() {
    // Keeps taps from reaching the play and rate buttons under an open popup. PopupClosed has to
    // follow, or the menu stays locked.
    if (menu != nullptr) menu->setEnabled(false);
}

void WelcomeScreen::PopupClosed() {
    if (menu != nullptr) menu->setEnabled(true);
}

// ---------------------------------------------------------------- start-up work

void WelcomeScreen::excludeOfflineCoins() { StartupLoading::MoveOfflineCoins(); }

void WelcomeScreen::addSyncDataProgreessBar() {
    // Without pending progress there is nothing to show, and the label keeps its loading text.
    if (ProgressStore::getInstance()->getLevelStarsAndScores().empty()) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Used only for its size and not added to the screen. Frame and fill share the scale derived
    // from it: 500 wide in a window 1000 wide gives 800 / 500 = 1.6.
    engine::Sprite* measure = engine::Sprite::create(files()->GetFullBarImage());
    engine::Sprite* fillImage = engine::Sprite::create("loading_bar_full.png");
    engine::Sprite* frame = engine::Sprite::create("loading_bar_empty.png");
    // One unusable image drops the whole bar. syncProgressBar is then not created here, and
    // increaseSyncDataProgreessBar works without it.
    if (measure == nullptr || measure->getContentSize().width <= 0 || fillImage == nullptr || frame == nullptr) {
        ENGINE_LOGW(kTag, "no progress bar images; the pending progress is applied without a bar");
        return;
    }
    const float scale = 0.8f * width / measure->getContentSize().width;
    const engine::Vec2 position(0.5f * width, measure->getContentSize().height * scale);

    syncProgressBar = engine::ProgressTimer::create(fillImage);
    syncProgressBar->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at the left edge with change along x only makes the bar fill from left to right
    // at full height.
    syncProgressBar->setMidpoint({0.0f, 0.5f});
    syncProgressBar->setBarChangeRate({1.0f, 0.0f});
    syncProgressBar->setPercentage(0.0f);
    syncProgressBar->setPosition(position);
    syncProgressBar->setScale(scale);
    frame->setPosition(position);
    frame->setScale(scale);
    // Both share one z order, so the frame is added first to be drawn beneath the fill. The tags
    // let loadPuzzleLevelsPartTwo find and hide the two.
    addChild(frame, 2, kBarFrameTag);
    addChild(syncProgressBar, 2, kBarFillTag);

    if (loadingLabel != nullptr) {
        loadingLabel->setString("CONNECTING TO FACEBOOK...");
        loadingLabel->setAnchorPoint({0.0f, 0.5f});
        if (loadingLabel->getContentSize().width > 0) {
            loadingLabel->setScale(0.8f * width / loadingLabel->getContentSize().width);
        }
        const engine::Rect box = frame->getBoundingBox();
        // Left-aligned with the frame. The anchor is at half height, so a label 50 high has its
        // centre 40 above the frame and its lower edge 15 above it.
        loadingLabel->setPosition(box.getMinX(), box.getMaxY() + 0.8f * loadingLabel->getBoundingBox().size.height);
    }
}

void WelcomeScreen::loadPuzzleLevelsPartOne(float) {
    BubblesClient::getInstance()->csGetTickets(TicketsHandler());
    if (shared()->firstLaunch) loadLevelsScoreAndStarsToArrays();
    // An empty list means _saveData was not scheduled, so the second part must start here.
    // Otherwise _saveData starts it after the last entry; running it here too would do the work
    // twice.
    if (_LevelsScoresAndStars.empty()) loadPuzzleLevelsPartTwo();
}

void WelcomeScreen::loadLevelsScoreAndStarsToArrays() {
    // Runs also when nothing is pending, and before any pending entry is applied.
    InitUserLevelsStructures();
    const std::string pending = ProgressStore::getInstance()->getLevelStarsAndScores();
    if (pending.empty()) return;
    for (std::string& entry : StartupLoading::SplitPendingList(pending)) _LevelsScoresAndStars.push_back(entry);
    // Fixed before entries are taken off, because the bar's percentage needs the original total.
    shared()->fullProgressCounter = static_cast<int>(_LevelsScoresAndStars.size());
    ENGINE_LOGI("event", "pending progress from the game server: %d levels", shared()->fullProgressCounter);
    schedule([this](float elapsed) { _saveData(elapsed); }, "WelcomeScreen._saveData");
}

void WelcomeScreen::InitUserLevelsStructures() { StartupLoading::FillLevelsCache(); }

void WelcomeScreen::_saveData(float) {
    // The stored list is cleared only after its last entry was applied. If the app ends midway,
    // the whole list is still stored and is applied again at the next start. The current level is
    // set after that, when the results are complete.
    if (_LevelsScoresAndStars.empty()) {
        ProgressStore::getInstance()->setLevelStarsAndScores("");
        ProgressStore::flush();
        unschedule("WelcomeScreen._saveData");
        StartupLoading::SetCurrentLevelAfterGreatest();
        loadPuzzleLevelsPartTwo();
        return;
    }
    // Entries are taken from the back, which is cheap for a vector but applies them in reverse
    // order of the list.
    const std::string entry = _LevelsScoresAndStars.back();
    _LevelsScoresAndStars.pop_back();
    StartupLoading::ApplyPendingEntry(StartupLoading::ParsePendingEntry(entry));

    const int total = shared()->fullProgressCounter;
    // With 40 entries in total and 30 left, the helper is asked about 10 of 40. A negative answer
    // means no bar step is due, and the next frame simply takes the next entry.
    const int percent = StartupLoading::BarPercentAfter(total - static_cast<int>(_LevelsScoresAndStars.size()), total);
    if (percent >= 0) {
        // Pauses the list while the bar moves; increaseSyncDataProgreessBar schedules it again.
        // After the last entry this still leads to one more call, which finds the list empty and
        // finishes.
        unschedule("WelcomeScreen._saveData");
        increaseSyncDataProgreessBar(percent);
    }
}

void WelcomeScreen::increaseSyncDataProgreessBar(int percentage) {
    if (syncProgressBar != nullptr) {
        // Stops a step still running, so that two animations do not move the bar at the same time.
        syncProgressBar->stopAllActions();
        syncProgressBar->runAction(engine::ProgressTo::create(kBarStepSeconds, static_cast<float>(percentage)));
    }
    // the list goes on also without a bar, so the start-up work always ends
    runAction(engine::Sequence::create(engine::DelayTime::create(kBarStepSeconds), engine::CallFunc::create([this] {
                                           // Uses the same key that _saveData unschedules; with
                                           // another key the list would keep running after it is
                                           // empty.
                                           schedule([this](float elapsed) { _saveData(elapsed); },
                                                    "WelcomeScreen._saveData");
                                       })));
}

void WelcomeScreen::loadPuzzleLevelsPartTwo() {
    puzzle::LevelsMapLayer::PreloadCache();
    puzzle::LevelLayer::PreloadCaching();
    puzzle::ArcadeLevelLayer::PreloadCaching();
    puzzle::LionTutorialLevelLayer::PreloadCaching();

    for (const int tag : {kBarFrameTag, kBarFillTag}) {
        // The parts are missing when no bar was built, hence the null test.
        if (engine::Node* part = getChildByTag(tag)) part->setVisible(false);
    }
    shared()->firstLaunch = false;

    // Built only once per run; a map that already exists is reused. If building fails, the
    // start-up still goes on and the screen becomes usable, but play only logs an error.
    if (initial_map_layer == nullptr) {
        puzzle::LevelsMapLayer* map = puzzle::LevelsMapLayer::create(nullptr);
        if (map != nullptr) {
            initial_map_layer = map;
            map->setScene();
            map->retain();  // kept for the whole run
        } else {
            ENGINE_LOGE(kTag, "the level map cannot be built");
        }
    }
    StartupLoading::SetFirstLevelCurrentWhileNoneWon();

    BubblesClient::getInstance()->fbIsLoggedIn(registerWithGameServer);
    // The argument means mute, so the sound setting is inverted: sound off gives true.
    puzzle::GameCenter::setMobileAdsMute(!shared()->GetIfSound());

    SVersionUpdateData update;
    // Without an update the menu is released right away. With one, the release waits until the
    // offer is closed.
    if (!CrossPromotion::getInstance()->getVersionUpdateData(update)) {
        make_btns_available();
        return;
    }
    showUpdateOffer(update.link);
}

// ---------------------------------------------------------------- members that nothing calls

void WelcomeScreen::PreloadCache() {}

void WelcomeScreen::instractionsButtonClicked(engine::Ref*) {}

void WelcomeScreen::highscoreButtonClicked(engine::Ref*) {}

void WelcomeScreen::DialogOpened() {
    if (menu != nullptr) menu->setEnabled(false);
}

void WelcomeScreen::moreGamesButtonClicked(engine::Ref*) {
    SPromotionalAd ad;
    CrossPromotion::getInstance()->adForUnit(kMoreGamesUnit, false, ad);
}

}  // namespace classic
