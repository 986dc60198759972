/*
 * Builds and runs the scrolling level map. PreloadCache loads the sheets and sounds, create makes
 * an empty layer, and setScene fills it, each build step using what the earlier ones stored. After
 * that onEnter refreshes the view from the shared progress at every entry, and a tap leads from
 * MapTapped through OpenLevelPopup and the play button to EnterLevelCommon. Popups switch the top
 * menu and scrolling off while they are open, through PopupOpened and PopupClosed. Buttons and
 * coin bags sit in two parallel vectors at index level number minus one, and wallet changes and
 * server syncs update the same widgets.
 */
#include "map/LevelsMapLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Wallet.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "app/state/SoundEffect.h"
#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"
#include "engine/ui/ScrollView.h"
#include "levelmodel/GoalKind.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"
#include "levelmodel/LimitKind.h"
#include "map/CoinBags.h"
#include "map/MapLevelButton.h"
#include "map/MapTrail.h"
#include "map/ServerProgress.h"
#include "play/LionTutorialLevelLayer.h"
#include "services/Analytics.h"
#include "services/CrossPromotion.h"
#include "services/CrossPromotionScene.h"
#include "ui/BasePopUp.h"
#include "ui/CoinsPopup.h"
#include "ui/DefaultBubbleMenuItem.h"
#include "ui/PopUpManager.h"
#include "ui/PopupMotion.h"
#include "ui/ScreenButtons.h"
#include "ui/SharedMethods.h"
#include "ui/WidgetText.h"

namespace puzzle {

namespace {

const char* const kCoinSheet = "coin.plist";
const char* const kSessionKey = "CurrentSession";
constexpr float kEnterLevelDuration = 0.2f;
// Integer division by this gives the day number, so with seconds since the epoch 172799 is day 1
// and 172800 is day 2. The day therefore changes at midnight UTC, not at the player's local
// midnight.
constexpr int kSecondsPerDay = 86400;
// z-orders of the map's parts
constexpr int kScrollZ = 0;
// The icon, the coin label and the menu are added at kTopMenuZ + 1, so they draw over the bar
// itself.
constexpr int kTopMenuZ = 10;
// on the trail
constexpr int kTileZ = 0;
// Below the buttons, so where a bag overlaps its level's button the button stays in front.
constexpr int kCoinBagZ = 1;
constexpr int kButtonZ = 2;

// days since the epoch
int today() { return static_cast<int>(engine::Clock::now() / kSecondsPerDay); }

}  // namespace

void LevelsMapLayer::PreloadCache() {
    // Set before the sheets are loaded, because the default format applies to textures created
    // after the call.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(SharedFiles::getInstance()->GetLevelButtonPlist());
    frames->addSpriteFramesWithFile(kCoinSheet);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadEffect(SharedFiles::getInstance()->GetMenuButtonSound());
    audio->preloadEffect(SharedFiles::getInstance()->GetLeverPulledSound());
    audio->preloadBackgroundMusic(SharedFiles::getInstance()->GetLosingBackgroundMusic());
    audio->preloadBackgroundMusic(SharedFiles::getInstance()->GetWinningBackgroundMusic());
}

LevelsMapLayer* LevelsMapLayer::create(const Callback& callback) {
    // The nothrow form yields null when memory runs out, and the check in the next line then skips
    // initWithCallback.
    auto* layer = new (std::nothrow) LevelsMapLayer();
    return engine::autoreleasedOrNull(layer, layer != nullptr && layer->initWithCallback(callback));
}

bool LevelsMapLayer::initWithCallback(const Callback& callback) {
    if (!SettingsPopupMethods::init()) return false;
    callback_ = callback;
    setName("LevelsMapLayer");
    return true;
}

LevelsMapLayer::~LevelsMapLayer() {
    Wallet::getInstance()->RemoveDelegate(this);
    // The popup's level definition belongs to this layer; deleting null is harmless when no level
    // was ever opened.
    delete selectedLevel_;
    engine::safeRelease(coinBagIdle_);
    engine::safeRelease(coinsShop_);
}

// The order matters: the bags are placed from the buttons' boxes, and refreshProgress needs both.
// The wallet delegate is added once the coin label exists, and built_ is set before the callback
// so that the callback already sees a finished map.
void LevelsMapLayer::setScene() {
    SharedMembers* shared = SharedMembers::getInstance();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The side margin follows the screen while the other is fixed: a visible width of 640 gives
    // 76.8 and 100.
    shared->popupMargins = engine::Vec2(0.12f * visible.width, 100.0f);
    shared->superAimSelected = false;
    shared->superSwapSelected = false;

    buildScrollView();
    buildTopMenu();
    buildLevelPopup();
    buildCoinBags();
    refreshProgress();
    Wallet::getInstance()->AddDelegate(this);
    built_ = true;
    if (callback_) callback_(this);
}

// Lays the trail tiles from the bottom up and then puts one button per playable level on them. The
// tile size measured in the first loop drives the button positions and the container height, so
// the tiles must come first.
void LevelsMapLayer::buildScrollView() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(visible);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollView_->addTapEventListener([this](engine::ui::ScrollView*, const engine::Vec2& point) { MapTapped(point); });
    addChild(scrollView_, kScrollZ);

    engine::Node* trail = scrollView_->getInnerContainer();
    const int levels = LevelsFactory::LastPlayableLevel;
    // Rounds up, so a partly filled tile still counts: 25 levels give (25 + 9) / 10 = 3 tiles.
    const int tiles = MapTrail::TileCount(levels);
    // Stands in when the trail image cannot be used: the buttons are then spread over tiles of one
    // screen each, without a picture.
    engine::Size tileSize(visible.width, visible.height);
    for (int tile = 0; tile < tiles; ++tile) {
        engine::Sprite* image = engine::Sprite::create(kTrailImage);
        if (image == nullptr) break;
        const engine::Size& imageSize = image->getContentSize();
        if (imageSize.width <= 0 || imageSize.height <= 0) break;
        // Fits the image to the screen width and keeps its proportions. On a screen 640 wide, an
        // image of 1280 by 2000 gets scale 0.5 and a tile height of 1000.
        const float scale = visible.width / imageSize.width;
        tileSize = engine::Size(visible.width, imageSize.height * scale);
        image->setScale(scale);
        // With the anchor in the lower left corner, tile n starts exactly at n tile heights and
        // the tiles join without a gap.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, tile * tileSize.height);
        trail->addChild(image, kTileZ);
    }
    SharedMembers* shared = SharedMembers::getInstance();
    // Shared as a whole number, so any fraction of the height is cut off here, while the layout
    // below keeps the exact value.
    shared->mapTileHeight = static_cast<int>(tileSize.height);
    scrollView_->setInnerContainerSize({visible.width, tiles * tileSize.height});

    // Sized for every playable level up front. If creation stops early, the remaining entries stay
    // null, which is why the loops over buttons_ test for null.
    buttons_.assign(static_cast<std::size_t>(levels), nullptr);
    for (int number = 1; number <= levels; ++number) {
        MapLevelButton* button = MapLevelButton::create(number);
        if (button == nullptr) {
            ENGINE_LOGE("map", "level button frames missing: %s", MapLevelButton::kLockedFrame);
            break;
        }
        // Level 12 has index 11, so it takes slot 1 of tile 1, which is (0.76, 0.85) from the top.
        // With tiles of 640 by 1000 that gives x = 486.4 and y = 1000 + 0.15 * 1000 = 1150.
        button->setPosition(MapTrail::LevelPosition(number, tileSize));
        trail->addChild(button, kButtonZ, number);
        buttons_[static_cast<std::size_t>(number - 1)] = button;
    }
}

// Everything in the menu is measured in bar heights. With a bar 80 high the icon sits at x = 48,
// the balance starts at 96 and the shop button is at 272, while settings and rating lie 48 and 128
// from the right edge.
void LevelsMapLayer::buildTopMenu() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* bar = engine::Sprite::create(kTopBarImage);
    if (bar == nullptr) {
        // An empty sprite takes the image's place, so the code below still has a bar height to
        // work with: 75 on a screen 1000 high.
        bar = engine::Sprite::create();
        bar->setContentSize({visible.width, visible.height * 0.075f});
    }
    // A copy of the unscaled size. Only the width is stretched afterwards, so the height read here
    // is also the height on screen.
    const engine::Size barSize = bar->getContentSize();
    const float height = barSize.height;
    bar->setAnchorPoint({0, 1});
    bar->setPosition(0, visible.height);
    if (barSize.width > 0) bar->setScaleX(visible.width / barSize.width);
    addChild(bar, kTopMenuZ);

    // The bar hangs from the top edge by its upper left corner, so its centre line is half a bar
    // below that edge.
    const float middle = visible.height - height / 2;
    engine::Sprite* icon = engine::Sprite::create(kCoinIconImage);
    if (icon != nullptr) {
        icon->setPosition(height * 0.6f, middle);
        addChild(icon, kTopMenuZ + 1);
    }
    coinsLabel_ = engine::Label::createWithTTF("0", SharedFiles::getInstance()->GetMenuButtonFont(), height * 0.45f);
    coinsLabel_->setAnchorPoint({0, 0.5f});
    coinsLabel_->setPosition(height * 1.2f, middle);
    addChild(coinsLabel_, kTopMenuZ + 1);
    // Replaces the placeholder "0" at once, since the wallet delegate is added only at the end of
    // setScene.
    showCoins(Wallet::getInstance()->GetCoinsCount());

    // the buttons, each 0.8 of the bar high
    const float side = 0.8f * height;
    // MenuButtonOfHeight may give null, so each button is tested before it is positioned.
    DefaultBubbleMenuItem* shop = MenuButtonOfHeight(kShopButtonImage, side, [this](engine::Ref*) { OpenCoinsShop(); });
    DefaultBubbleMenuItem* settings =
        MenuButtonOfHeight(kSettingsButtonImage, side, [this](engine::Ref*) { OpenSettingsPopup(); });
    rateButton_ =
        MenuButtonOfHeight(kRateButtonImage, side, [this](engine::Ref* sender) { rateButtonClicked(sender); });
    topMenu_ = engine::Menu::create(shop, settings, rateButton_);
    topMenu_->setPosition(0, 0);
    if (shop != nullptr) shop->setPosition(height * 3.4f, middle);
    if (settings != nullptr) settings->setPosition(visible.width - height * 0.6f, middle);
    if (rateButton_ != nullptr) rateButton_->setPosition(visible.width - height * 1.6f, middle);
    addChild(topMenu_, kTopMenuZ + 1);
}

// The popup is made once and reused for every level; OpenLevelPopup fills in its texts and stars.
// Without the layout levelPopup_ stays null and taps on levels open nothing.
void LevelsMapLayer::buildLevelPopup() {
    levelPopup_ = BasePopUp::CreateHorizontal(
        this, kLevelPopupLayout, "x_btn", [this] { PopupClosed(); }, nullptr, false, false);
    if (levelPopup_ == nullptr) return;
    addChild(levelPopup_, popup_motion::kZOrder);
    OnPopupButtonReleased(levelPopup_, "play_btn", [this] {
        // The level starts from the close callback, after PopupClosed has switched the menu and
        // scrolling back on. The map outlives the play scene, so it must not be left disabled when
        // it is shown again.
        levelPopup_->Close([this] {
            PopupClosed();
            EnterLevelCommon();
        });
    });
}

void LevelsMapLayer::buildCoinBags() {
    // As long as buttons_, with null for levels without a bag, so that one index serves both
    // vectors.
    coinBags_.assign(buttons_.size(), nullptr);
    std::vector<engine::SpriteFrame*> frames;
    for (engine::Ref* object :
         *SharedMethods::getAnimationFrames(engine::String::create(kCoinBagFramePrefix), kCoinBagFrames)) {
        // The frame list holds generic objects; entries that are not sprite frames are dropped.
        if (auto* frame = dynamic_cast<engine::SpriteFrame*>(object)) frames.push_back(frame);
    }
    coinBagIdle_ = engine::Animate::create(frames, kCoinBagSecondsPerFrame);
    // Without the animation no bags are made at all, and coinBags_ keeps only null entries.
    if (coinBagIdle_ == nullptr) return;
    // Kept for the layer's lifetime, because animateCoinBags clones it on later entries; the
    // destructor releases it.
    coinBagIdle_->retain();
    engine::SpriteFrame* firstFrame = frames.front();
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        if (buttons_[index] == nullptr || !CoinBags::HasBag(number)) continue;
        // refreshProgress hides a collected bag; a progress reset shows it again
        engine::Sprite* bag = engine::Sprite::createWithSpriteFrame(firstFrame);
        const engine::Rect box = buttons_[index]->getBoundingBox();
        // The bag is placed at the upper right corner of the button's box.
        bag->setPosition(box.getMaxX(), box.getMaxY());
        scrollView_->getInnerContainer()->addChild(bag, kCoinBagZ);
        coinBags_[index] = bag;
    }
}

void LevelsMapLayer::animateCoinBags() {
    if (coinBagIdle_ == nullptr) return;
    for (engine::Sprite* bag : coinBags_) {
        if (bag == nullptr) continue;
        // The layer is entered many times, so the earlier loop is stopped first; otherwise each
        // entry would add another one to the same bag. A bag that has been hidden since then
        // simply stays stopped.
        bag->stopAllActions();
        if (bag->isVisible()) bag->runAction(engine::RepeatForever::create(coinBagIdle_->clone()));
    }
}

// Copies the cached progress to the widgets and changes no progress itself. It only sets
// visibility on the bags, so a bag that reappears needs animateCoinBags afterwards to move again.
void LevelsMapLayer::refreshProgress() {
    const SharedMembers* shared = SharedMembers::getInstance();
    const int greatest = LevelsFactory::getInstance()->GetGreatestLevel();
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        MapLevelButton* button = buttons_[index];
        if (button == nullptr) continue;
        // Progress is kept by zero-based index while bags and buttons use the level number: level
        // 7 is index 6 here, and the bag loop below adds the 1 back.
        const int level = static_cast<int>(index);
        button->Show(MapLevelButton::StateOf(level, greatest), shared->GetLevelsStars(level));
    }
    for (std::size_t index = 0; index < coinBags_.size(); ++index) {
        if (coinBags_[index] != nullptr) coinBags_[index]->setVisible(CoinBags::IsWaiting(static_cast<int>(index) + 1));
    }
    // Records which greatest level the map currently displays.
    SharedMembers::getInstance()->mapGreatestLevel = greatest;
}

MapLevelButton* LevelsMapLayer::GetLevelButton(int number) const {
    // Numbers start at 1, so 0 and anything past the last button give null. Before setScene the
    // vector is empty and every number does.
    if (number < 1 || number > static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(number - 1)];
}

engine::Sprite* LevelsMapLayer::GetCoinBag(int number) const {
    if (number < 1 || number > static_cast<int>(coinBags_.size())) return nullptr;
    return coinBags_[static_cast<std::size_t>(number - 1)];
}

void LevelsMapLayer::scrollToCurrentLevel() {
    // A current level below 1 is treated as level 1, so the map still has a button to centre on.
    const int current = std::max(1, LevelsFactory::getInstance()->GetCurrentLevel());
    MapLevelButton* button = GetLevelButton(current);
    if (scrollView_ != nullptr && button != nullptr) scrollView_->centerOn(button->getPosition());
}

engine::Scene* LevelsMapLayer::MoveIntoNewScene() {
    engine::Scene* scene = engine::Scene::create();
    // A node can have only one parent, so the map leaves its old scene first. Passing false asks
    // for removal without cleanup, since the map goes straight on stage again.
    if (getParent() != nullptr) removeFromParentAndCleanup(false);
    scene->addChild(this);
    scene->setName("LevelsMap");
    return scene;
}

// Registers with the popup manager even when the view is not built, but touches widgets only after
// setScene. Call setScene before the map goes on stage, or this entry neither refreshes, scrolls
// nor animates anything.
void LevelsMapLayer::onEnter() {
    SettingsPopupMethods::onEnter();
    // the scene around the map carries its name into the host's pictures
    if (getParent() != nullptr && getParent()->getName().empty()) getParent()->setName("LevelsMap");
    PopUpManager* popups = PopUpManager::getInstance();
    popups->SetCurrentLayer(this, ELayersType::LevelsMap);
    // Popups opened from the queue thereby disable the menu and scrolling just like the ones the
    // map opens itself.
    popups->SetStartCallback(ELayersType::LevelsMap, [this] { PopupOpened(); });
    scheduleUpdate();
    if (!built_) return;
    refreshProgress();
    scrollToCurrentLevel();
    showCoins(Wallet::getInstance()->GetCoinsCount());
    if (rateButton_ != nullptr) {
        // The rating button appears only when the last game was won. It is disabled as well as
        // hidden, and enabled again with the next win.
        const bool shown = SharedMembers::getInstance()->GetDidLastWin();
        rateButton_->setVisible(shown);
        rateButton_->setEnabled(shown);
    }
    SharedMembers* shared = SharedMembers::getInstance();
    // A one-time request to show a level's popup on return to the map. It is set back to -1 so the
    // next entry does not open it again.
    if (shared->reopenLevelIndex > 0) {
        OpenLevelPopup(shared->reopenLevelIndex);
        shared->reopenLevelIndex = -1;
    }
    if (IsDailyBonusDue()) openDailyPopup();
    // Runs after refreshProgress, because only the bags that are still visible get the animation.
    animateCoinBags();
}

void LevelsMapLayer::onEnterTransitionDidFinish() {
    SettingsPopupMethods::onEnterTransitionDidFinish();
    CrossPromotion* promotion = CrossPromotion::getInstance();
    // Leaving here keeps mapStarterPromoAllowed as it is, so an entry without an ad does not use
    // up the skipped first showing.
    if (!promotion->hasAdForUnit(kStarterUnit)) return;
    SharedMembers* shared = SharedMembers::getInstance();
    if (!shared->mapStarterPromoAllowed) {
        shared->mapStarterPromoAllowed = true;
        return;
    }
    SPromotionalAd ad;
    // The fetch can still fail although the unit reported an ad, in which case nothing is shown.
    if (!promotion->adForUnit(kStarterUnit, true, ad)) return;
    CrossPromotionScene::OpenPaused(ad);
}

void LevelsMapLayer::onExit() {
    unscheduleUpdate();
    SettingsPopupMethods::onExit();
}

void LevelsMapLayer::update(float dt) {
    SettingsPopupMethods::update(dt);
    // Queued popups open only while this layer is the manager's current one, so a map that another
    // screen has replaced there leaves the queue alone.
    if (PopUpManager::getInstance()->GetCurrentLayer() == this) PopUpManager::getInstance()->CheckPopups();
}

void LevelsMapLayer::MapTapped(const engine::Vec2& containerPoint) {
    const int greatest = LevelsFactory::getInstance()->GetGreatestLevel();
    for (MapLevelButton* button : buttons_) {
        if (button == nullptr || !button->getBoundingBox().containsPoint(containerPoint)) continue;
        // The greatest level is a zero-based index: with greatest = 4, buttons 1 to 5 open and
        // button 6 does nothing. The search ends at the first button hit, locked or not.
        if (button->GetNumber() - 1 <= greatest) OpenLevelPopup(button->GetNumber());
        return;
    }
}

void LevelsMapLayer::OpenLevelPopup(int number) {
    // While the popup is up the current level and selectedLevel_ stay as they are, so the play
    // button starts the level that the popup describes.
    if (levelPopup_ != nullptr && levelPopup_->IsShown()) return;
    LevelsFactory* factory = LevelsFactory::getInstance();
    // Set before GetSelectedLevel, which takes no number and goes by the current level.
    // EnterLevelCommon is not given a number either.
    factory->SetCurrentLevel(number);
    // The previous definition is owned here and must go before the pointer is overwritten.
    delete selectedLevel_;
    selectedLevel_ = factory->GetSelectedLevel();
    SharedMembers::getInstance()->superAimSelected = false;
    if (levelPopup_ == nullptr || selectedLevel_ == nullptr) return;

    SetWidgetText(levelPopup_->getChildByName("level_txt"), "Level " + std::to_string(factory->GetCurrentLevel()));
    // A level is limited by time or by moves, and only the matching field is shown: a time limit
    // of 60 reads "60 seconds", a move limit of 25 reads "25 moves".
    const bool timed = selectedLevel_->limitKind == LimitKind::Time;
    SetWidgetText(levelPopup_->getChildByName("moves_txt"),
                  std::to_string(timed ? selectedLevel_->timeLimit : selectedLevel_->moveLimit) +
                      (timed ? " seconds" : " moves"));
    SetWidgetText(levelPopup_->getChildByName("goal_txt"), GoalText(selectedLevel_->goalKind));
    // Stars are stored by index, hence the minus one. With 2 stars, star_1 and star_2 are visible
    // and star_3 is hidden; every image is set each time because the popup is reused.
    const int stars = SharedMembers::getInstance()->GetLevelsStars(number - 1);
    for (int star = 1; star <= 3; ++star) {
        engine::ui::Widget* image = levelPopup_->getChildByName("star_" + std::to_string(star));
        if (image != nullptr) image->setVisible(star <= stars);
    }
    levelPopup_->Open(popup_selector(&LevelsMapLayer::PopupOpened));
}

const char* LevelsMapLayer::GoalText(int goalKind) {
    switch (goalKind) {
        case GoalKind::Score: return "Reach the score";
        case GoalKind::Unwrap: return "Free the wrapped bubbles";
        case GoalKind::ClearColor: return "Clear the colour";
        case GoalKind::DropDolls: return "Free the dolls";
        // Goal kinds without a case of their own get this general text.
        default: return "Clear the board";
    }
}

// Takes no level number: OpenLevelPopup has already made the chosen level the current one.
void LevelsMapLayer::EnterLevelCommon() {
    engine::Scene* scene = LionTutorialLevelLayer::createScene();
    if (scene == nullptr) return;
    // Holds the scene while it is being built and until the transition has been handed to the
    // director; the release below gives back only this reference.
    scene->retain();
    scene->setScene();
    engine::Director::getInstance()->replaceScene(engine::TransitionMoveInR::create(kEnterLevelDuration, scene));
    scene->release();
}

// -- the daily bonus

bool LevelsMapLayer::IsDailyBonusDue() { return ProgressStore::getInt(kDailyDayKey, -1) < today(); }

// Queues the popup instead of opening it, so it waits its turn when onEnter has just reopened a
// level popup.
void LevelsMapLayer::openDailyPopup() {
    if (dailyPopup_ != nullptr) {
        // queued before a screen came over the map, which emptied the queue
        if (!dailyPopup_->IsShown()) PopUpManager::getInstance()->Push(ELayersType::LevelsMap, dailyPopup_);
        return;
    }
    // The address of dailyPopup_ is passed so that the pointer is cleared on closing. A later due
    // entry then builds a new popup, and creditDailyBonus can tell whether one is still there.
    dailyPopup_ = BasePopUp::Create(
        this, kDailyPopupLayout, PopupDirection::Horizontal, "x_btn",
        [this] {
            ++SharedMembers::getInstance()->dailyPopupCount;
            PopupClosed();
        },
        &dailyPopup_, false, false, true);
    if (dailyPopup_ == nullptr) return;
    addChild(dailyPopup_, popup_motion::kZOrder);
    // Stores 10 * 3 = 30 coins for VideoAdCompleted to read back when a video has been watched.
    ProgressStore::setInt(kDailyMultipleKey, kDailyBonusCoins * kDailyVideoFactor);
    SetWidgetText(dailyPopup_->getChildByName("amount_txt"), std::to_string(kDailyBonusCoins) + " coins");
    if (engine::ui::Widget* collect = dailyPopup_->getChildByName("collect_btn")) {
        collect->setTouchEnabled(true);
        collect->addTouchEventListener(this, &LevelsMapLayer::collectButtonClicked);
    }
    PopUpManager::getInstance()->Push(ELayersType::LevelsMap, dailyPopup_);
}

void LevelsMapLayer::creditDailyBonus(int coins) {
    // the check, the day's mark and the credit in one step: once a day however often it is taken
    const int day = today();
    // A missing mark reads as -1, so the first bonus is always due. Since the comparison is "less
    // than", setting the clock back to an earlier day gives no second bonus.
    if (ProgressStore::getInt(kDailyDayKey, -1) < day) {
        ProgressStore::setInt(kDailyDayKey, day);
        Wallet::getInstance()->FoundCoins(coins, kDailySource);
    }
    // The popup closes even when nothing was credited, for instance when the bonus had already
    // been taken that day.
    if (dailyPopup_ != nullptr) dailyPopup_->CloseWithPresetCallback();
}

void LevelsMapLayer::collectButtonClicked(engine::Ref*, TouchEventType type) {
    // Touch events arrive for the whole gesture; only the end of the touch counts as a press.
    if (type != TouchEventType::ENDED) return;
    PlayEffectIfSoundOn(SharedFiles::getInstance()->GetMenuButtonSound());
    creditDailyBonus(kDailyBonusCoins);
}

void LevelsMapLayer::VideoAdCompleted() {
    const int multiple = ProgressStore::getInt(kDailyMultipleKey, 0);
    // Normally 30, as stored by openDailyPopup; without a positive stored value the plain 10 coins
    // are credited.
    creditDailyBonus(multiple > 0 ? multiple : kDailyBonusCoins);
}

// -- the top menu

void LevelsMapLayer::rateButtonClicked(engine::Ref*) {
    // Large enough for any session number: "session_" takes 8 characters, a 32-bit int at most 11,
    // plus the terminating zero, 20 in all.
    char session[32];
    std::snprintf(session, sizeof session, "session_%d", ProgressStore::getInt(kSessionKey, 0));
    Analytics::getInstance()->trackEvent("Rate Us In Map", "clicked_map", session, 1);
    BubblesClient::getInstance()->rateUsClicked();
}

void LevelsMapLayer::OpenCoinsShop() {
    if (coinsShop_ == nullptr) {
        // Made on first use and then kept. The extra reference lets later presses reuse the same
        // popup; the destructor drops it.
        coinsShop_ = CoinsPopup::Create(
            this, [this] { PopupClosed(); }, true);
        if (coinsShop_ == nullptr) return;
        coinsShop_->retain();
    }
    coinsShop_->Open(popup_selector(&LevelsMapLayer::PopupOpened));
}

// -- hooks of the menu screens

void LevelsMapLayer::FacebookReload() { refreshProgress(); }

void LevelsMapLayer::PopupOpened() {
    // The widgets exist only after setScene, and these hooks may be called earlier, hence the null
    // checks here and in PopupClosed.
    if (topMenu_ != nullptr) topMenu_->setEnabled(false);
    if (scrollView_ != nullptr) scrollView_->setEnabled(false);
}

void LevelsMapLayer::PopupClosed() {
    if (topMenu_ != nullptr) topMenu_->setEnabled(true);
    if (scrollView_ != nullptr) scrollView_->setEnabled(true);
}

void LevelsMapLayer::ProgressWasReset() {
    if (!built_) return;
    refreshProgress();
    // A reset can bring collected bags back, and those stand still until their animation is
    // started again.
    animateCoinBags();
}

void LevelsMapLayer::showCoins(int count) {
    // Lets a balance arrive before the top menu is built; onEnter and buildTopMenu read the wallet
    // themselves.
    if (coinsLabel_ == nullptr) return;
    coinsLabel_->setString(std::to_string(count));
    ENGINE_LOGI("event", "map shows %d coins", count);
}

void LevelsMapLayer::OnCoinsCountChanged(Wallet*, int const& count) { showCoins(count); }

// Required by the interface; the map displays no boost counts.
void LevelsMapLayer::OnCountChanged(Boost*, int) {}

void LevelsMapLayer::SyncServerProgress(const std::vector<buSLevelData>& levels, int resetCounter) {
    // The counter goes up first, so a reset it triggers is done before the better levels are
    // picked and written to the cache. The other way round, the reset could wipe what was just
    // taken over.
    const bool reset = ServerProgress::RaiseResetCounter(resetCounter);
    const std::vector<buSLevelData> better = ServerProgress::BetterLevels(levels, resetCounter);
    SharedMembers* shared = SharedMembers::getInstance();
    for (const buSLevelData& level : better) {
        shared->SetLevelsStars(level.level, level.stars);
        shared->SetLevelsScores(level.level, level.score);
    }
    // a list left by an earlier sync of this run is kept: its levels are
    // only in the cache until the next start-up applies them
    ProgressStore* store = ProgressStore::getInstance();
    // The new entries go behind the existing text, so the earlier ones keep their place at the
    // front.
    store->setLevelStarsAndScores(store->getLevelStarsAndScores() + ServerProgress::PendingListText(better));
    ProgressStore::flush();
    // A reset also has to restart the animation of bags that return, which ProgressWasReset does;
    // without one, refreshing the widgets is enough. Neither path touches a view that is not
    // built.
    if (reset) {
        ProgressWasReset();
    } else if (built_) {
        refreshProgress();
    }
}

}  // namespace puzzle
