/*
 * Runs one bubble level on screen, from the level description through play to the stored result,
 * the server update and the popups that follow. GetMode fills level_ and boosts_; the star marks,
 * counters and lanterns are drawn from these two, so they have to be built after it. While a level
 * is played the boost counts live in boosts_: changes are saved from there, and purchases are read
 * back into it. RestartLevel goes through the same steps again on the existing nodes, taking the
 * mode down before the description and the boosts it works with.
 */
#include "play/ArcadeLevelLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/EaseLevels.h"
#include "app/EaseMechanism.h"
#include "app/Wallet.h"
#include "app/state/Boost.h"
#include "app/state/ProgressStore.h"
#include "app/state/Settings.h"
#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "app/state/SoundEffect.h"
#include "board/ArcadeBubblesMode.h"
#include "board/BoardText.h"
#include "board/DollsBubbleManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Director.h"
#include "engine/ui/CheckBox.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"
#include "levelmodel/RandomLevelInitializer.h"
#include "map/CoinBags.h"
#include "map/ServerProgress.h"
#include "services/Analytics.h"
#include "ui/BasePopUp.h"
#include "ui/DefaultBubbleMenuItem.h"
#include "ui/PopUpManager.h"
#include "ui/PopupMotion.h"
#include "ui/PurchaseBoostPopup.h"
#include "ui/ScreenButtons.h"
#include "ui/WidgetText.h"

namespace puzzle {

namespace {

const char* const kBlastParticleSheet = "bubble_blast_particle.plist";
const char* const kColorBombParticleSheet = "color_bomb_explosion.plist";
const char* const kMenuButtonImage = "menu_btn.png";
const char* const kSessionKey = "CurrentSession";
// Lower bound for the row count put into the shared state: a level of 6 rows is entered as 9, one
// of 12 rows as 12.
constexpr int kMinLevelRows = 9;
// The labels, the coin and the score bar go one step above this and the menu two, so that the
// bar's picture does not cover them.
constexpr int kTopBarZ = 10;

// Counts from one; gameEndPopup subtracts one to get the index that scores and stars are stored
// under.
int currentLevel() { return LevelsFactory::getInstance()->GetCurrentLevel(); }

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The height is that of a text line, not the font size; dividing by the line height factor gives
// the size to ask the font for, so callers can state text as a share of the bar.
engine::Label* makeLabel(engine::Node* parent, const std::string& text, const engine::Vec2& position, float height) {
    engine::Label* label = engine::Label::createWithTTF(text, SharedFiles::getInstance()->GetMenuButtonFont(),
                                                        height / engine::Label::kTTFLineHeightFactor, engine::Size(),
                                                        engine::TextHAlignment::CENTER);
    label->setPosition(position);
    parent->addChild(label, 1);
    return label;
}

// A meter that fills from left to right: the midpoint at x 0 holds the left edge, and the change
// rate {1, 0} lets only the width follow the percentage. Without the full picture there is no
// meter and the caller gets null; without the empty one the meter just has no background.
engine::ProgressTimer* makeMeter(const char* emptyImage, const char* fullImage) {
    engine::Sprite* empty = engine::Sprite::create(emptyImage);
    engine::Sprite* full = engine::Sprite::create(fullImage);
    if (full == nullptr) return nullptr;
    engine::ProgressTimer* meter = engine::ProgressTimer::create(full);
    meter->setType(engine::ProgressTimer::Type::Bar);
    meter->setMidpoint({0, 0});
    meter->setBarChangeRate({1, 0});
    if (empty != nullptr) {
        // Anchored at its lower left corner, the empty picture lies exactly under the meter, and
        // the negative order draws it behind the filling.
        empty->setAnchorPoint({0, 0});
        meter->addChild(empty, -1);
    }
    return meter;
}

}  // namespace

void ArcadeLevelLayer::PreloadCaching() {
    const SharedFiles* files = SharedFiles::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(files->GetLevelBackgroundMusic());
    audio->preloadEffect(files->GetSurpriseSound());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kBlastParticleSheet);
    frames->addSpriteFramesWithFile(kColorBombParticleSheet);
}

// The wallet is listened to from construction on, so a coin change may arrive before the top bar
// exists; showCoins therefore checks its label.
ArcadeLevelLayer::ArcadeLevelLayer() { Wallet::getInstance()->AddDelegate(this); }

ArcadeLevelLayer::~ArcadeLevelLayer() {
    Wallet::getInstance()->RemoveDelegate(this);
    InAppPurchases::getInstance()->RemoveObserver(this);
    // the mode refers to the boost table
    mode_.reset();
    for (auto& entry : boosts_) delete entry.second;
    // Balances the retain in OpenBoostShop; the map holds only shops that were really created, so
    // no entry is null here.
    for (auto& entry : boostShops_) entry.second->release();
}

void ArcadeLevelLayer::onEnter() {
    LevelLayer::onEnter();
    // Purchase reports are wanted only between onEnter and onExit, unlike the wallet's, which are
    // followed for the layer's whole life.
    InAppPurchases::getInstance()->AddObserver(this);
}

void ArcadeLevelLayer::onExit() {
    InAppPurchases::getInstance()->RemoveObserver(this);
    LevelLayer::onExit();
}

BaseBubblesMode* ArcadeLevelLayer::GetMode() {
    // The old description goes first, and with it any seconds AddMovesOrTime had added.
    // RestartLevel has already set the pointer to null, which makes this delete do nothing.
    delete level_;
    level_ = LevelsFactory::getInstance()->GetSelectedLevel();
    if (level_ == nullptr) {
        ENGINE_LOGE("level", "no definition for level %d", currentLevel());
        return nullptr;
    }
    SharedMembers::getInstance()->levelRows = std::max(level_->rowCount, kMinLevelRows);
    SetTarget(targetLabel_, level_);
    // The table has to be filled before the mode is made, since the mode is given the table itself
    // and keeps referring to it.
    initLanternForLevel(level_->GetActiveBoosts());
    return new ArcadeBubblesMode(level_, boosts_);
}

// The cast needs no check because GetMode makes no other kind of mode; while there is no mode the
// result is null.
ArcadeBubblesMode* ArcadeLevelLayer::GetArcadeMode() const { return static_cast<ArcadeBubblesMode*>(mode_.get()); }

void ArcadeLevelLayer::SetTarget(engine::Label* widget, LevelInitializer* level) {
    auto* description = dynamic_cast<RandomLevelInitializer*>(level);
    // Other kinds of description keep the target count they came with, and the widget keeps its
    // text. A random level with 7 doll cells shows "0/7".
    if (description == nullptr) return;
    description->targetCount = static_cast<int>(description->dollCells.size());
    if (widget != nullptr) widget->setString("0/" + std::to_string(description->targetCount));
}

void ArcadeLevelLayer::AddMovesOrTime(int seconds) {
    if (level_ == nullptr) return;
    // The seconds are added to the description, so they last until the next restart replaces it.
    level_->timeLimit += seconds;
    showCounters();
}

void ArcadeLevelLayer::LoadBalls() {
    LevelLayer::LoadBalls();
    if (level_ == nullptr) return;
    EaseMechanism::getInstance()->SetLevel(level_, this);
    EaseLevels::getInstance()->MakeEasier(this, currentLevel());
    // The board is described after both easings, so the log shows the bubbles the player really
    // gets.
    for (const std::string& line : DescribeBoard(*this, SharedMembers::getInstance()->boardColumns)) {
        ENGINE_LOGI("event", "board: %s", line.c_str());
    }
}

void ArcadeLevelLayer::setScene() {
    // The base set-up goes first, and showCounters last because it writes into the labels and the
    // bar that buildTopBar makes.
    LevelLayer::setScene();
    buildTopBar();
    buildLanterns();
    showCounters();
    ENGINE_LOGI("event", "level %d entered", currentLevel());
}

void ArcadeLevelLayer::buildTopBar() {
    const engine::Size visible = visibleSize();
    const float height = visible.height * kTopBarShare;
    engine::Sprite* bar = engine::Sprite::create(kTopBarImage);
    // A sprite without a picture stands in for a missing image, so the rest of the bar is still
    // laid out. The size test below then avoids a division by zero.
    if (bar == nullptr) bar = engine::Sprite::create();
    const engine::Size own = bar->getContentSize();
    if (own.width > 0 && own.height > 0) bar->setScale(visible.width / own.width, height / own.height);
    // Anchored at its top left corner, the bar hangs from the upper edge of the screen whatever
    // its height.
    bar->setAnchorPoint({0, 1});
    bar->setPosition(0, visible.height);
    addChild(bar, kTopBarZ);

    // the labels sit on the layer so that the bar's scale does not touch them:
    // moves on the left, the score over its bar in the middle, the dolls and
    // the coins on the right
    const float row = visible.height - height / 2;
    // Offsets and text heights are shares of the bar's height. With a bar of 100 units the moves
    // number is 45 high on the middle line, the score sits 20 above that line and the score bar 22
    // below it.
    movesLabel_ = makeLabel(this, "0", {visible.width * 0.09f, row}, height * 0.45f);
    scoreLabel_ = makeLabel(this, "0", {visible.width * 0.45f, row + height * 0.2f}, height * 0.3f);
    targetLabel_ = makeLabel(this, "0/0", {visible.width * 0.77f, row + height * 0.2f}, height * 0.3f);
    coinsLabel_ = makeLabel(this, "0", {visible.width * 0.80f, row - height * 0.22f}, height * 0.25f);
    for (engine::Label* label : {scoreLabel_, movesLabel_, targetLabel_, coinsLabel_}) {
        // makeLabel adds its labels at order 1, which is under the bar; without this step the
        // bar's picture would hide them.
        if (label != nullptr) label->setLocalZOrder(kTopBarZ + 1);
    }
    engine::Sprite* coin = engine::Sprite::create(kCoinIconImage);
    if (coin != nullptr) {
        // One factor for both directions keeps the coin's proportions.
        if (coin->getContentSize().height > 0) coin->setScale(height * 0.28f / coin->getContentSize().height);
        coin->setPosition(visible.width * 0.72f, row - height * 0.22f);
        addChild(coin, kTopBarZ + 1);
    }

    const SharedFiles* files = SharedFiles::getInstance();
    scoreBar_ = makeMeter(files->GetEmptyBarImage(), files->GetFullBarImage());
    if (scoreBar_ != nullptr) {
        const engine::Size barSize = scoreBar_->getContentSize();
        if (barSize.width > 0 && barSize.height > 0) {
            // Width and height are stretched separately to fill 40% of the screen's width and 15%
            // of the bar's height. The star marks are children of the meter and are scaled along
            // with it.
            scoreBar_->setScale(visible.width * 0.4f / barSize.width, height * 0.15f / barSize.height);
        }
        scoreBar_->setPosition(visible.width * 0.45f, row - height * 0.22f);
        addChild(scoreBar_, kTopBarZ + 1);
        placeStarMarks();
    }
    // OnCoinsCountChanged brings only later changes, so the first count is fetched here.
    showCoins(Wallet::getInstance()->GetCoinsCount());

    if (DefaultBubbleMenuItem* options =
            MenuButtonOfHeight(kMenuButtonImage, 0.55f * height, [this](engine::Ref*) { OpenOptions(); })) {
        menu_ = engine::Menu::create(options);
        // With the menu at the origin, the button's position can be given in the layer's own
        // coordinates.
        menu_->setPosition(0, 0);
        options->setPosition(visible.width * 0.93f, row);
        addChild(menu_, kTopBarZ + 2);
    }
}

void ArcadeLevelLayer::placeStarMarks() {
    for (engine::Sprite* mark : starMarks_) mark->removeFromParent();
    starMarks_.clear();
    // The third threshold is the full length of the bar and the divisor below, so a level without
    // one gets no marks.
    if (scoreBar_ == nullptr || level_ == nullptr || level_->GetStar3Score() <= 0) return;
    const engine::Size bar = scoreBar_->getContentSize();
    const int thresholds[] = {level_->GetStar1Score(), level_->GetStar2Score(), level_->GetStar3Score()};
    for (int threshold : thresholds) {
        engine::Sprite* star = engine::Sprite::create(SharedFiles::getInstance()->GetStar1BarImage());
        if (star == nullptr) break;
        // With thresholds 1000, 2500 and 5000 on a bar 200 wide, the marks stand at 40, 100 and
        // 200. The cap keeps a mark on the bar when a lower threshold exceeds the third.
        const float share = std::min(1.0f, static_cast<float>(threshold) / level_->GetStar3Score());
        star->setPosition(share * bar.width, bar.height / 2);
        scoreBar_->addChild(star, 1);
        starMarks_.push_back(star);
    }
}

// The mode must be gone before this runs, because it refers to the boosts deleted here. The count
// labels are children of the meters and leave the screen with them, so their map only needs
// clearing.
void ArcadeLevelLayer::dropLanterns() {
    for (auto& entry : lanterns_) entry.second->removeFromParent();
    lanterns_.clear();
    lanternCounts_.clear();
    for (auto& entry : boosts_) delete entry.second;
    boosts_.clear();
}

void ArcadeLevelLayer::buildLanterns() {
    const engine::Size visible = visibleSize();
    const SharedFiles* files = SharedFiles::getInstance();
    // Lanterns are placed from right to left in the order of the boost table: the first at 82% of
    // the width, the second at 68%. Kinds without a picture take no place.
    float x = visible.width * 0.82f;
    for (const auto& entry : boosts_) {
        engine::ProgressTimer* meter = nullptr;
        if (entry.first == BoostTypes::FireBall) {
            meter = makeMeter(files->GetFireBallBoostButtonImage(), files->GetFireBallBoostFullButtonImage());
        } else if (entry.first == BoostTypes::Bomb) {
            meter = makeMeter(files->GetBombBoostButtonImage(), files->GetBombBoostFullButtonImage());
        }
        if (meter == nullptr) continue;
        const float width = meter->getContentSize().width;
        // At 12% of the screen's width a lantern is narrower than the 14% step, which leaves a gap
        // between neighbours.
        if (width > 0) meter->setScale(visible.width * 0.12f / width);
        meter->setPosition(x, visible.height * kCannonShare);
        x -= visible.width * 0.14f;
        addChild(meter, kTopBarZ);
        lanterns_[entry.first] = meter;
        // The unscaled size is the right one here: the label is a child of the meter, so its
        // position and height are in the meter's coordinates and shrink with it.
        const engine::Size size = meter->getContentSize();
        engine::Label* count = makeLabel(meter, "0", {size.width * 0.8f, size.height * 0.2f}, size.height * 0.35f);
        lanternCounts_[entry.first] = count;
    }
    showLanternCounts();
}

engine::Label* ArcadeLevelLayer::GetLanternCount(BoostTypes kind) const {
    auto found = lanternCounts_.find(kind);
    return found != lanternCounts_.end() ? found->second : nullptr;
}

void ArcadeLevelLayer::showLanternCounts() {
    for (auto& entry : lanternCounts_) {
        auto boost = boosts_.find(entry.first);
        if (entry.second != nullptr && boost != boosts_.end()) {
            entry.second->setString(std::to_string(boost->second->GetCount()));
        }
    }
}

// Kinds that are not sold singly give -1, and OpenBoostShop then ignores the tap.
int ArcadeLevelLayer::BoostProduct(BoostTypes kind) {
    switch (kind) {
        case BoostTypes::FireBall: return InAppPurchases::kFireBallProduct;
        case BoostTypes::Bomb: return InAppPurchases::kBombProduct;
        default: return -1;
    }
}

bool ArcadeLevelLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    for (const auto& entry : lanterns_) {
        engine::ProgressTimer* lantern = entry.second;
        const engine::Size size = lantern->getContentSize();
        // The conversion undoes the lantern's position and scale, so the point can be tested
        // against the unscaled size.
        const engine::Vec2 local = lantern->convertToNodeSpace(touch->getLocation());
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            OpenBoostShop(entry.first);
            // The touch is not claimed and does not reach LevelLayer, so a tap on a lantern is not
            // handled as play on the board.
            return false;
        }
    }
    return LevelLayer::onTouchBegan(touch, event);
}

void ArcadeLevelLayer::OpenBoostShop(BoostTypes kind) {
    const int product = BoostProduct(kind);
    if (product < 0) return;
    // A reference into the map: looking up a new product makes a null entry, which is filled below
    // and reused at later openings. If the popup cannot be made, the entry is erased again, or the
    // destructor would call release on null.
    BasePopUp*& shop = boostShops_[product];
    if (shop == nullptr) {
        shop = PurchaseBoostPopup::Create(
            this, product,
            [this] {
                purchasePopupOpen_ = false;
                reloadBoostTable();
            },
            true);
        if (shop == nullptr) {
            boostShops_.erase(product);
            return;
        }
        // The map's own hold on the popup, which lets it outlive its closing and be opened again.
        shop->retain();
    }
    if (shop->IsShown()) return;
    // TransactionStatusChanged ignores reports while this is false, so it is set before the shop
    // opens; the closing callback clears it.
    purchasePopupOpen_ = true;
    shop->Open();
}

void ArcadeLevelLayer::reloadBoostTable() {
    for (auto& entry : boosts_) entry.second->Load();
    showLanternCounts();
}

engine::ProgressTimer* ArcadeLevelLayer::GetLantern(BoostTypes kind) const {
    auto found = lanterns_.find(kind);
    return found != lanterns_.end() ? found->second : nullptr;
}

void ArcadeLevelLayer::showCounters() {
    if (level_ == nullptr) return;
    if (movesLabel_ != nullptr) {
        // One label serves both kinds of level and shows either the time or the moves left.
        const int left = level_->limitKind == LimitKind::Time ? level_->timeLimit : level_->moveLimit;
        movesLabel_->setString(std::to_string(left));
    }
    if (scoreLabel_ != nullptr) scoreLabel_->setString(std::to_string(score_));
    if (scoreBar_ != nullptr) {
        const int top = level_->GetStar3Score();
        // With a third threshold of 5000, a score of 1250 fills 25% and one of 6000 stays at 100%.
        // Without a threshold the bar is empty and nothing is divided by zero.
        scoreBar_->setPercentage(top > 0 ? 100.0f * std::min(score_, top) / top : 0.0f);
    }
    if (targetLabel_ != nullptr) {
        // Freed dolls are not counted anywhere; they are the target less those still on the board.
        // With a target of 7 and 5 on the board the label reads "2/7".
        const int onBoard = static_cast<int>(GetDollsBubbleManager()->GetDollsCount());
        targetLabel_->setString(std::to_string(level_->targetCount - onBoard) + "/" +
                                std::to_string(level_->targetCount));
    }
}

void ArcadeLevelLayer::showCoins(int count) {
    if (coinsLabel_ == nullptr) return;
    coinsLabel_->setString(std::to_string(count));
    ENGINE_LOGI("event", "level shows %d coins", count);
}

void ArcadeLevelLayer::OnCoinsCountChanged(Wallet*, int const& count) { showCoins(count); }

void ArcadeLevelLayer::AddScore(int points) {
    score_ += points;
    showCounters();
}

// Tested from the highest threshold down, and reaching a threshold exactly is enough. With 2500
// and 5000 for two and three stars, 2500 gives 2 and 600 gives 1. A lost level is not handled
// here: gameEndPopup gives it 0 stars.
int ArcadeLevelLayer::StarsForScore(int score) const {
    if (level_ == nullptr) return 1;
    if (score >= level_->GetStar3Score()) return 3;
    if (score >= level_->GetStar2Score()) return 2;
    return 1;
}

// -- the boost table

void ArcadeLevelLayer::initLanternForLevel(const std::vector<BoostTypes>& kinds) {
    for (BoostTypes kind : kinds) {
        // A replay asks for the same kinds again; putting a new boost over the old one would leak
        // it and leave the lantern's count to a second object.
        if (boosts_.count(kind) != 0) continue;
        auto* boost = new Boost(kind, this, Boost::KeyFor(kind));
        boost->Load();
        boosts_[kind] = boost;
    }
}

void ArcadeLevelLayer::OnCountChanged(Boost* boost, int) {
    if (boost == nullptr) return;
    auto found = boosts_.find(boost->GetType());
    // What is saved is the table's own boost of that kind; a kind outside the table is not saved
    // here.
    if (found != boosts_.end()) found->second->Save();
    showLanternCounts();
}

void ArcadeLevelLayer::FoundGift(BoostTypes kind, int units) {
    auto found = boosts_.find(kind);
    if (found != boosts_.end()) {
        // This boost was made with the layer as its listener, so saving and the lantern's number
        // are left to OnCountChanged.
        found->second->AddToCount(units);
        return;
    }
    // A kind not in this level's table has no listener, so it is loaded, raised and saved by hand.
    // Loading comes first because the units are added to the stored count: 3 stored and 2 found
    // make 5.
    Boost boost(kind, nullptr, Boost::KeyFor(kind));
    boost.Load();
    boost.AddToCount(units);
    boost.Save();
}

void ArcadeLevelLayer::TransactionStatusChanged(const int& product, const ETransactionStatus&) {
    // the coin packs' reports leave the boost counts alone
    if (!purchasePopupOpen_ || InAppPurchases::IsCoinPack(product)) return;
    reloadBoostTable();
}

// -- the end of the level

void ArcadeLevelLayer::gameEndPopup(bool won) {
    const int number = currentLevel();
    // The frontier easing, the store and the server record take the index, while the coin bags
    // take the number: level 5 is stored under 4.
    const int index = number - 1;
    EaseMechanism* easing = EaseMechanism::getInstance();
    if (won) {
        easing->ReportWin(index);
    } else {
        easing->ReportLose(index);
    }
    won_ = won;
    const int stars = won ? StarsForScore(score_) : 0;
    bool coinBag = false;
    if (won) {
        const SharedMembers* shared = SharedMembers::getInstance();
        ProgressStore* store = ProgressStore::getInstance();
        // Score and stars are compared separately, each with its own stored value, so a weaker
        // replay lowers neither.
        if (score_ > shared->GetLevelsScores(index)) store->setLevelScore(index, score_);
        if (stars > shared->GetLevelsStars(index)) store->setLevelStars(index, stars);
        coinBag = CoinBags::Collect(number);
    }
    ProgressStore::flush();

    BubblesClient* client = BubblesClient::getInstance();
    // Without a user id or a connection nothing is sent; the result is then only in the local
    // store, flushed just above.
    if (won && !ProgressStore::getInstance()->userId.empty() && client->buHasInternetConnection()) {
        buSLevelData record;
        record.level = index;
        // The record carries the best values from the shared state rather than this run's, and a
        // negative value is sent as 0.
        record.stars = std::max(0, SharedMembers::getInstance()->GetLevelsStars(index));
        record.score = std::max(0, SharedMembers::getInstance()->GetLevelsScores(index));
        client->buUpdateServerData(
            {record}, ProgressStore::getResetCounter(), 0, [](const buUpdateData&, fbEErrorCode) {}, false);
    }
    showEndPopup(won, stars, coinBag);
}

void ArcadeLevelLayer::showEndPopup(bool won, int stars, bool coinBag) {
    // A second call while the popup is up does nothing. Create gets the member's address so that
    // the pointer can be cleared on closing, which allows the next popup.
    if (endPopup_ != nullptr) return;
    endPopup_ = BasePopUp::Create(
        this, kEndPopupLayout, PopupDirection::Horizontal, "x_btn", [this] { ReturnToMap(); }, &endPopup_, false, false,
        true);
    if (endPopup_ == nullptr) return;
    addChild(endPopup_, popup_motion::kZOrder);
    SetWidgetText(endPopup_->getChildByName("title_txt"), won ? "Level complete" : "Level failed");
    SetWidgetText(endPopup_->getChildByName("score_txt"), std::to_string(score_));
    for (int star = 1; star <= 3; ++star) {
        if (engine::ui::Widget* image = endPopup_->getChildByName("star_" + std::to_string(star))) {
            // Two stars show star_1 and star_2; a lost level has 0 and shows none.
            image->setVisible(star <= stars);
        }
    }
    if (engine::ui::Widget* bag = endPopup_->getChildByName("coin_bag_img")) bag->setVisible(coinBag);
    // There is no next level after a loss or on the last playable one.
    const bool next = won && currentLevel() < LevelsFactory::LastPlayableLevel;
    if (engine::ui::Widget* nextButton = endPopup_->getChildByName("next_btn")) nextButton->setVisible(next);
    // The handlers keep their own copy of the pointer, since the member is cleared when the popup
    // closes. The restart or the way back to the map is handed to Close instead of being run
    // directly from the button.
    BasePopUp* popup = endPopup_;
    OnPopupButtonReleased(popup, "next_btn", [this, popup] { popup->Close([this] { RestartLevel(true); }); });
    OnPopupButtonReleased(popup, "replay_btn", [this, popup] { popup->Close([this] { RestartLevel(false); }); });
    OnPopupButtonReleased(popup, "map_btn", [this, popup] { popup->Close([this] { ReturnToMap(); }); });
    // This popup goes through the manager's queue, while the rating popup is opened directly.
    PopUpManager::getInstance()->Push(ELayersType::Level, endPopup_);
}

void ArcadeLevelLayer::showRatePopup() {
    if (ratePopup_ != nullptr) return;
    // Closing with x_btn runs neither answer, so the rated key stays unset and the prompt can come
    // back after a later win.
    ratePopup_ = BasePopUp::Create(this, kRatePopupLayout, PopupDirection::Zoom, "x_btn", nullptr, &ratePopup_, false,
                                   false, true);
    if (ratePopup_ == nullptr) return;
    // over the end-of-level popup
    addChild(ratePopup_, popup_motion::kZOrder + 1);
    BasePopUp* popup = ratePopup_;
    for (const char* name : {"rate_btn", "no_thanks_btn"}) {
        engine::ui::Widget* button = popup->getChildByName(name);
        if (button == nullptr) continue;
        // Compared as strings, because == between two character pointers would compare addresses
        // and not the text.
        const bool rate = std::string(name) == "rate_btn";
        button->setTouchEnabled(true);
        button->addTouchEventListener(
            [this, popup, rate](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                if (rate) {
                    SelectedRating(sender, type);
                } else {
                    NoThankYouClicked(sender, type);
                }
                // The listener is called for every phase of a touch. The two handlers filter for
                // the release themselves, and closing needs the same test, or the popup would go
                // at the first contact.
                if (type == engine::ui::Widget::TouchEventType::ENDED) popup->CloseWithPresetCallback();
            });
    }
    ratePopup_->Open();
}

void ArcadeLevelLayer::openGameEndPopup(bool won) {
    SharedMembers* shared = SharedMembers::getInstance();
    shared->SetDidLastWin(won);
    gameEndPopup(won);
    const int number = currentLevel();
    // Both answers set the rated key, so either one ends the prompting for good.
    if (!won || ProgressStore::getBool(kRatedKey, false)) return;
    // Wins on levels 1 to 4 never prompt, level 5 does so until it is answered, and from level 6
    // on the shared state decides.
    if (number == kFirstRatingLevel || (number > kFirstRatingLevel && shared->NeedToShowRate())) {
        showRatePopup();
        shared->SetLastShowRateToNow();
        ProgressStore::flush();
    }
}

void ArcadeLevelLayer::GameEnded(engine::Ref*) {
    const int number = currentLevel();
    // Relies on won_ as gameEndPopup left it, so it has to run before RestartLevel clears it. This
    // easing takes the level number, not the index.
    if (won_) {
        EaseLevels::getInstance()->OnWinLevel(number);
    } else {
        EaseLevels::getInstance()->OnLoseLevel(number, EOnGameEndReason{});
    }
}

// Each answer is sent as two events with the same action, one labelled by level and one by
// session, such as "level_5" and "session_12".
void ArcadeLevelLayer::sendRatingEvents(const char* action) {
    char level[32];
    char session[32];
    std::snprintf(level, sizeof level, "level_%d", currentLevel());
    std::snprintf(session, sizeof session, "session_%d", ProgressStore::getInt(kSessionKey, 0));
    Analytics::getInstance()->trackEvent(kRateEvent, action, level, 1);
    Analytics::getInstance()->trackEvent(kRateEvent, action, session, 1);
}

void ArcadeLevelLayer::SelectedRating(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    PlayEffectIfSoundOn(SharedFiles::getInstance()->GetMenuButtonSound());
    // Set by both answers to stop the prompt; the clicked key below is set only by this one.
    ProgressStore::setBool(kRatedKey, true);
    sendRatingEvents("rate");
    ProgressStore::setBool(kRateClickedKey, true);
    SharedMembers::getInstance()->rateLeftTime = static_cast<int>(engine::Clock::now());
    BubblesClient::getInstance()->rateUsClicked();
}

void ArcadeLevelLayer::NoThankYouClicked(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    ProgressStore::setBool(kRatedKey, true);
    sendRatingEvents("no_thanks");
}

void ArcadeLevelLayer::RestartLevel(bool nextLevel) {
    SharedMembers* shared = SharedMembers::getInstance();
    if (nextLevel) {
        LevelsFactory::getInstance()->SetCurrentLevel(currentLevel() + 1);
        shared->nextLevelRequested = true;
    } else {
        shared->replayRequested = true;
    }
    // The mode goes before the description it was made with, and also before dropLanterns deletes
    // the boosts it refers to.
    mode_.reset();
    delete level_;
    level_ = nullptr;
    // a new level gets its own boost table and lanterns; a replay keeps them
    if (nextLevel) dropLanterns();
    ResetBoard();
    score_ = 0;
    won_ = false;
    BuildBoard();
    // A replay has the same thresholds and boosts, so its marks and lanterns stay. For the next
    // level they can only be made now that the new board's description is there.
    if (nextLevel) {
        placeStarMarks();
        buildLanterns();
    }
    LoadCannon();
    showCounters();
    ENGINE_LOGI("event", "level %d entered", currentLevel());
}

void ArcadeLevelLayer::ApplyServerProgress(const std::vector<buSLevelData>& levels, int resetCounter) {
    SharedMembers* shared = SharedMembers::getInstance();
    // Read before anything is applied, because the steps below can move the current level.
    const int playing = shared->GetUserCurrentLevel();
    // Must come before BetterLevels, which returns nothing unless the counters are equal. With 2
    // stored and 3 from the server, the stored one becomes 3 and the levels are compared; with 1
    // from the server nothing is taken over.
    ServerProgress::RaiseResetCounter(resetCounter);
    ProgressStore* store = ProgressStore::getInstance();
    for (const buSLevelData& level : ServerProgress::BetterLevels(levels, resetCounter)) {
        store->setLevelStars(level.level, level.stars);
        store->setLevelScore(level.level, level.score);
    }
    ProgressStore::flush();
    // the refill and a better frontier level move the current level; the
    // level on screen stays the current one, its result is stored under it
    shared->SetUserCurrentLevel(playing);
}

void ArcadeLevelLayer::OpenOptions() {
    if (optionsPopup_ != nullptr) return;
    optionsPopup_ = BasePopUp::Create(this, kOptionsPopupLayout, PopupDirection::Horizontal, "x_btn", nullptr,
                                      &optionsPopup_, false, false, true);
    if (optionsPopup_ == nullptr) return;
    addChild(optionsPopup_, popup_motion::kZOrder);
    BasePopUp* popup = optionsPopup_;
    const int current = classic::Settings::getInstance()->GetAimingMethod();
    std::vector<engine::ui::CheckBox*> boxes;
    // A missing box is kept as null instead of being left out, so that a box's position in the
    // list remains its aiming method.
    for (const char* name : kAimingBoxes)
        boxes.push_back(dynamic_cast<engine::ui::CheckBox*>(popup->getChildByName(name)));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i] == nullptr) continue;
        boxes[i]->setSelected(static_cast<int>(i) == current);
        // one choice at a time
        boxes[i]->addEventListener([boxes, i](engine::Ref*, engine::ui::CheckBox::EventType type) {
            // Taking a tick away does not touch the other boxes, so all of them can end up empty;
            // saving then passes -1.
            if (type != engine::ui::CheckBox::EventType::SELECTED) return;
            for (std::size_t other = 0; other < boxes.size(); ++other) {
                if (other != i && boxes[other] != nullptr) boxes[other]->setSelected(false);
            }
        });
    }
    OnPopupButtonReleased(popup, "save_btn", [this, popup, boxes] {
        int choice = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i] != nullptr && boxes[i]->isSelected()) choice = static_cast<int>(i);
        }
        SaveAimingChoice(choice);
        popup->CloseWithPresetCallback();
    });
    optionsPopup_->Open();
}

void ArcadeLevelLayer::SaveAimingChoice(int choice) {
    // The position of the box is used directly as the enum value, so kAimingBoxes has to keep the
    // order of EAIM_METHOD.
    const auto method = choice < 0 ? classic::Sight : static_cast<classic::EAIM_METHOD>(choice);
    classic::Settings* settings = classic::Settings::getInstance();
    if (method != settings->GetAimingMethod()) settings->SetPuzzleAimingMethod(method);
}

}  // namespace puzzle
