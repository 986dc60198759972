#include "map/LevelsMapLayer.h"

#include <algorithm>
#include <string>

#include "app/Wallet.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"
#include "engine/ui/ScrollView.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"
#include "map/CoinBags.h"
#include "map/MapLevelButton.h"
#include "map/MapTrail.h"
#include "map/ServerProgress.h"
#include "play/LionTutorialLevelLayer.h"

namespace puzzle {

namespace {

const char* const kCoinSheet = "coin.plist";
const char* const kLabelFont = "title_font-export.fnt";
constexpr float kEnterLevelDuration = 0.2f;
// z-orders of the map's parts
constexpr int kScrollZ = 0;
constexpr int kTopMenuZ = 10;
// on the trail
constexpr int kTileZ = 0;
constexpr int kCoinBagZ = 1;
constexpr int kButtonZ = 2;

}  // namespace

void LevelsMapLayer::PreloadCache() {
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
    auto* layer = new (std::nothrow) LevelsMapLayer();
    return engine::autoreleasedOrNull(layer, layer != nullptr && layer->initWithCallback(callback));
}

bool LevelsMapLayer::initWithCallback(const Callback& callback) {
    if (!Layer::init()) return false;
    callback_ = callback;
    setName("LevelsMapLayer");
    return true;
}

LevelsMapLayer::~LevelsMapLayer() {
    Wallet::getInstance()->RemoveDelegate(this);
    delete selectedLevel_;
}

void LevelsMapLayer::setScene() {
    SharedMembers* shared = SharedMembers::getInstance();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    shared->popupMargins = engine::Vec2(0.12f * visible.width, 100.0f);
    shared->superAimSelected = false;
    shared->superSwapSelected = false;

    buildScrollView();
    buildTopMenu();
    buildCoinBags();
    Wallet::getInstance()->AddDelegate(this);
    built_ = true;
    if (callback_) callback_(this);
}

void LevelsMapLayer::buildScrollView() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(visible);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollView_->addTapEventListener(
        [this](engine::ui::ScrollView*, const engine::Vec2& point) { MapTapped(point); });
    addChild(scrollView_, kScrollZ);

    engine::Node* trail = scrollView_->getInnerContainer();
    const int levels = LevelsFactory::LastPlayableLevel;
    const int tiles = MapTrail::TileCount(levels);
    engine::Size tileSize(visible.width, visible.height);
    for (int tile = 0; tile < tiles; ++tile) {
        engine::Sprite* image = engine::Sprite::create(kTrailImage);
        if (image == nullptr) break;
        const engine::Size& imageSize = image->getContentSize();
        if (imageSize.width <= 0 || imageSize.height <= 0) break;
        const float scale = visible.width / imageSize.width;
        tileSize = engine::Size(visible.width, imageSize.height * scale);
        image->setScale(scale);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, tile * tileSize.height);
        trail->addChild(image, kTileZ);
    }
    SharedMembers* shared = SharedMembers::getInstance();
    shared->mapTileHeight = static_cast<int>(tileSize.height);
    scrollView_->setInnerContainerSize({visible.width, tiles * tileSize.height});

    buttons_.assign(static_cast<std::size_t>(levels), nullptr);
    for (int number = 1; number <= levels; ++number) {
        MapLevelButton* button = MapLevelButton::create(number);
        if (button == nullptr) {
            ENGINE_LOGE("map", "level button frames missing: %s", MapLevelButton::kLockedFrame);
            break;
        }
        button->setPosition(MapTrail::LevelPosition(number, tileSize));
        trail->addChild(button, kButtonZ, number);
        buttons_[static_cast<std::size_t>(number - 1)] = button;
    }
    refreshProgress();
}

void LevelsMapLayer::buildTopMenu() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* bar = engine::Sprite::create(kTopBarImage);
    if (bar == nullptr) {
        bar = engine::Sprite::create();
        bar->setContentSize({visible.width, visible.height * 0.08f});
    }
    const engine::Size barSize = bar->getContentSize();
    bar->setAnchorPoint({0, 1});
    bar->setPosition(0, visible.height);
    if (barSize.width > 0) bar->setScaleX(visible.width / barSize.width);
    addChild(bar, kTopMenuZ);

    engine::Sprite* icon = engine::Sprite::create(kCoinIconImage);
    if (icon != nullptr) {
        icon->setPosition(barSize.height * 0.6f, barSize.height / 2);
        bar->addChild(icon);
    }
    coinsLabel_ = engine::Label::createWithBMFont(kLabelFont, "0", engine::TextHAlignment::LEFT);
    if (coinsLabel_ != nullptr) {
        coinsLabel_->setAnchorPoint({0, 0.5f});
        coinsLabel_->setPosition(barSize.height * 1.2f, barSize.height / 2);
        bar->addChild(coinsLabel_);
    }
    showCoins(Wallet::getInstance()->GetCoinsCount());
}

void LevelsMapLayer::buildCoinBags() {
    coinBags_.assign(buttons_.size(), nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string firstFrame = std::string(kCoinBagFramePrefix) + "00.png";
    if (frames->getSpriteFrameByName(firstFrame) == nullptr) {
        ENGINE_LOGW("map", "coin bag frames missing: %s", firstFrame.c_str());
        return;
    }
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        if (buttons_[index] == nullptr || !CoinBags::IsWaiting(number)) continue;
        engine::Sprite* bag = engine::Sprite::createWithSpriteFrameName(firstFrame);
        const engine::Rect box = buttons_[index]->getBoundingBox();
        bag->setPosition(box.getMaxX(), box.getMaxY());
        scrollView_->getInnerContainer()->addChild(bag, kCoinBagZ);
        coinBags_[index] = bag;
    }
}

void LevelsMapLayer::refreshProgress() {
    const SharedMembers* shared = SharedMembers::getInstance();
    const int greatest = LevelsFactory::getInstance()->GetGreatestLevel();
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        MapLevelButton* button = buttons_[index];
        if (button == nullptr) continue;
        const int level = static_cast<int>(index);
        button->Show(MapLevelButton::StateOf(level, greatest), shared->GetLevelsStars(level));
    }
    for (std::size_t index = 0; index < coinBags_.size(); ++index) {
        if (coinBags_[index] != nullptr) coinBags_[index]->setVisible(CoinBags::IsWaiting(static_cast<int>(index) + 1));
    }
    SharedMembers::getInstance()->mapGreatestLevel = greatest;
}

MapLevelButton* LevelsMapLayer::GetLevelButton(int number) const {
    if (number < 1 || number > static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(number - 1)];
}

engine::Sprite* LevelsMapLayer::GetCoinBag(int number) const {
    if (number < 1 || number > static_cast<int>(coinBags_.size())) return nullptr;
    return coinBags_[static_cast<std::size_t>(number - 1)];
}

void LevelsMapLayer::scrollToCurrentLevel() {
    const int current = std::max(1, LevelsFactory::getInstance()->GetCurrentLevel());
    MapLevelButton* button = GetLevelButton(current);
    if (scrollView_ != nullptr && button != nullptr) scrollView_->centerOn(button->getPosition());
}

void LevelsMapLayer::onEnter() {
    Layer::onEnter();
    if (!built_) return;
    refreshProgress();
    scrollToCurrentLevel();
    showCoins(Wallet::getInstance()->GetCoinsCount());
}

void LevelsMapLayer::onEnterTransitionDidFinish() { Layer::onEnterTransitionDidFinish(); }

void LevelsMapLayer::MapTapped(const engine::Vec2& containerPoint) {
    const int greatest = LevelsFactory::getInstance()->GetGreatestLevel();
    for (MapLevelButton* button : buttons_) {
        if (button == nullptr || !button->getBoundingBox().containsPoint(containerPoint)) continue;
        if (button->GetNumber() - 1 <= greatest) OpenLevelPopup(button->GetNumber());
        return;
    }
}

void LevelsMapLayer::OpenLevelPopup(int number) {
    LevelsFactory* factory = LevelsFactory::getInstance();
    factory->SetCurrentLevel(number);
    delete selectedLevel_;
    selectedLevel_ = factory->GetSelectedLevel();
    SharedMembers::getInstance()->superAimSelected = false;
}

void LevelsMapLayer::EnterLevelCommon() {
    engine::Scene* scene = LionTutorialLevelLayer::createScene();
    if (scene == nullptr) return;
    scene->retain();
    scene->setScene();
    engine::Director::getInstance()->replaceScene(engine::TransitionMoveInR::create(kEnterLevelDuration, scene));
    scene->release();
}

void LevelsMapLayer::showCoins(int count) {
    if (coinsLabel_ == nullptr) return;
    coinsLabel_->setString(std::to_string(count));
    ENGINE_LOGI("event", "map shows %d coins", count);
}

void LevelsMapLayer::OnCoinsCountChanged(Wallet*, int const& count) { showCoins(count); }

void LevelsMapLayer::OnCountChanged(Boost*, int) {}

void LevelsMapLayer::SyncServerProgress(const std::vector<buSLevelData>& levels, int resetCounter) {
    const std::vector<buSLevelData> better = ServerProgress::BetterLevels(levels, resetCounter);
    SharedMembers* shared = SharedMembers::getInstance();
    for (const buSLevelData& level : better) {
        shared->SetLevelsStars(level.level, level.stars);
        shared->SetLevelsScores(level.level, level.score);
    }
    // a list left by an earlier sync of this run is kept: its levels are
    // only in the cache until the next start-up applies them
    ProgressStore* store = ProgressStore::getInstance();
    store->setLevelStarsAndScores(store->getLevelStarsAndScores() + ServerProgress::PendingListText(better));
    ProgressStore::flush();
    if (built_) refreshProgress();
}

}  // namespace puzzle
