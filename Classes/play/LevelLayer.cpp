/*
 * Runs a level screen from set-up to leaving it: builds the background, physics world, board,
 * ropes, cannon and aiming guides, turns touches into a cannon angle and steps the physics each
 * frame. setScene() makes everything in dependency order, and BuildBoard() calls the virtual
 * GetMode() and LoadBalls(), which are empty here, so a derived screen supplies the level's
 * content. Geometry, the aimed point and the cannon angle are published through the SharedMembers
 * singleton. A board is replaced in place by ResetBoard() followed by BuildBoard(), which leaves
 * the world, cannon and background standing.
 */
#include "play/LevelLayer.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "app/WelcomeScreen.h"
#include "app/state/ABTests.h"
#include "app/state/Settings.h"
#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/BaseBubblesMode.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/RandomLevelInitializer.h"
#include "map/LevelsMapLayer.h"
#include "play/RopesView.h"
#include "ui/PopUpManager.h"

namespace puzzle {

namespace {

const char* const kEyesightSheet = "eyesight_sprite.plist";
const char* const kBombExplosionSheet = "bomb_explosion.plist";
// Distance between row centres as a share of the bubble width, so bubbles 40 wide sit in rows 34
// apart.
constexpr float kRowSpacing = 0.85f;
constexpr float kGravity = -10.0f;
constexpr float kPhysicsStep = 1.0f / 60.0f;
constexpr float kDegreesPerRadian = 57.29578f;
// z-orders of the screen's parts
constexpr int kBackgroundZ = -10;
constexpr int kBubblesZ = 0;
constexpr int kRopesZ = 1;
constexpr int kAimZ = 2;
constexpr int kCannonZ = 3;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// a sprite of the image, or an empty one where the image is missing
engine::Sprite* spriteOrEmpty(const char* file) {
    // The empty sprite lets callers position, scale and add the result without a null check.
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

void scaleToWidth(engine::Node* node, float width) {
    // An empty sprite has zero width and keeps its scale, which avoids a division by zero. The
    // scale is uniform, so the height follows: an image 100 wide fitted to 40 gets 0.4.
    const float own = node->getContentSize().width;
    if (own > 0) node->setScale(width / own);
}

}  // namespace

void LevelLayer::PreloadCaching() {
    const SharedFiles* files = SharedFiles::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kEyesightSheet);
    frames->addSpriteFramesWithFile(files->GetBubblesPlist());
    frames->addSpriteFramesWithFile(kBombExplosionSheet);
    for (const char* image :
         {files->GetBubbleAuraImage(), files->GetBubblesHintImage(), RopesView::kTieFrame, RopesView::kSegmentFrame}) {
        // Each single image is registered under its own file name, so it can be looked up by name
        // like a frame from a sheet.
        frames->addSpriteFrameFromImage(image, image);
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* sound :
         {files->GetBallApearSound(), files->GetCottonExplodeSound(), files->GetPowerupBombSound(),
          files->GetPowerupFireBallSound(), files->GetStarSound(1), files->GetStarSound(2), files->GetStarSound(3)}) {
        audio->preloadEffect(sound);
    }
}

LevelLayer::LevelLayer() = default;

LevelLayer::~LevelLayer() {
    ENGINE_LOGD("level", "destructing LevelLayer S");
    // The mode goes first, while the bubbles and the level description it was made with are still
    // there. The world is a member and outlives this whole body.
    mode_.reset();
    // ropes and bodies go while the world still exists
    if (ropes_) ropes_->clear();
    RemoveAllBubbles();
    // The screen owns the description; deleting null is harmless when no level was ever made.
    delete level_;
    ENGINE_LOGD("level", "destructing LevelLayer E");
}

bool LevelLayer::init() {
    if (!Layer::init()) return false;
    setName("LevelLayer");
    return true;
}

void LevelLayer::onEnter() {
    Layer::onEnter();
    // update() checks for popups only while this layer is the manager's current one, so entering
    // has to register it.
    PopUpManager::getInstance()->SetCurrentLayer(this, ELayersType::Level);
}

// Shared state survives from one level screen to the next, so requests and selections left by the
// previous level are cleared here before anything is built.
void LevelLayer::setUpSharedState() {
    SharedMembers* shared = SharedMembers::getInstance();
    shared->boardColumns = kBoardColumns;
    shared->visibleRows = kVisibleRows;
    shared->rowsToShooter = kRowsToShooter;
    shared->inLevel = true;
    shared->replayRequested = false;
    shared->nextLevelRequested = false;
    shared->superAimSelected = false;
    shared->superSwapSelected = false;
    classic::Settings::getInstance()->SetMode(classic::Puzzle);
}

// Needs levelRows from the level description, so it runs after GetMode() and before any ball is
// placed.
void LevelLayer::setUpGeometry() {
    SharedMembers* shared = SharedMembers::getInstance();
    const engine::Size visible = visibleSize();
    // The extra half column leaves room for rows shifted by half a bubble. With 10 columns on a
    // width of 420, a bubble is 40 wide, the leftmost centre is at 20 and the rightmost at 20 +
    // 9.5 * 40 = 400, which touches the right edge.
    const double width = visible.width / (kBoardColumns + 0.5);
    shared->ballWidth = width;
    shared->boardLeftX = static_cast<float>(width / 2);
    shared->boardRightX = static_cast<float>(width / 2 + (kBoardColumns - 0.5) * width);
    const int hiddenRows = std::max(0, shared->levelRows - kVisibleRows);
    // Rows that don't fit push the top row up past the top bar, so the lowest rows are the ones in
    // view. Three hidden rows of bubbles 40 wide raise it by 3 * 0.85 * 40 = 102. Shorter levels
    // get no shift, because hiddenRows stops at 0.
    shared->boardTopY = visible.height * (1.0 - kTopBarShare) - width / 2 + hiddenRows * kRowSpacing * width;
    shared->visibleEndRow = std::max(shared->levelRows, kVisibleRows);
}

void LevelLayer::makeManagers() {
    // The rope manager keeps working on this world, so the world must be created first.
    ropes_ = std::make_unique<BallRopeManager>(world_.get());
    turns_ = std::make_unique<TurnBubbleManager>();
    armor_ = std::make_unique<ArmorBubbleManager>();
    dolls_ = std::make_unique<DollsBubbleManager>();
}

void LevelLayer::setScene() {
    setUpSharedState();
    const engine::Size visible = visibleSize();

    engine::Sprite* background = spriteOrEmpty(SharedFiles::getInstance()->GetLevelsGameBGImage());
    background->setAnchorPoint({0, 0});
    const engine::Size& backgroundSize = background->getContentSize();
    if (backgroundSize.width > 0 && backgroundSize.height > 0) {
        // Each axis is scaled on its own, so the image fills the screen exactly even if its
        // proportions change.
        background->setScale(visible.width / backgroundSize.width, visible.height / backgroundSize.height);
    }
    addChild(background, kBackgroundZ);

    world_ = std::make_unique<b2World>(b2Vec2(0.0f, kGravity));
    // Bodies at rest stay in the simulation, rather than being put to sleep by Box2D.
    world_->SetAllowSleeping(false);
    bubblesNode_ = engine::Node::create();
    addChild(bubblesNode_, kBubblesZ);
    makeManagers();

    BuildBoard();
    // the side walls
    const float ratio = Ball::PhysicsRatio();
    // A default body definition is static, so the walls never move. Screen sizes are divided by
    // the ratio to get physics units. There are edges at the left and right only, with no floor or
    // ceiling.
    b2BodyDef wallsDef;
    b2Body* walls = world_->CreateBody(&wallsDef);
    for (float x : {0.0f, visible.width / ratio}) {
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(x, 0.0f), b2Vec2(x, visible.height / ratio));
        walls->CreateFixture(&edge, 0.0f);
    }

    ropesView_ = RopesView::create();
    addChild(ropesView_, kRopesZ);
    ropesView_->Sync(ropes_.get(), ratio);
    buildAimGuides();
    buildCannon();
    // Must follow buildCannon(), since LoadCannon() does nothing until both bubble sprites exist.
    LoadCannon();
    ShowTarget(false);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
}

void LevelLayer::BuildBoard() {
    // The mode is owned from here on. GetMode() comes first because it also brings the level's row
    // count, which the geometry needs; the balls then need the geometry, and the colour statistics
    // need the balls.
    mode_.reset(GetMode());
    setUpGeometry();
    LoadBalls();
    InitColorStatistics();
}

// Empties the board and gives it fresh managers, but doesn't refill it. Requires an earlier
// setScene(), as the rope manager is used without a check.
void LevelLayer::ResetBoard() {
    ropes_->clear();
    RemoveAllBubbles();
    makeManagers();
}

Ball* LevelLayer::createBallAt(int row, int column) {
    Ball* ball = makeBallAt(row, column, bubblesNode_);
    // The body is added only when a world exists; a null ball from makeBallAt() is passed on to
    // the caller.
    if (ball != nullptr && world_ != nullptr) ball->CreateBody(world_.get(), Ball::PhysicsRatio());
    return ball;
}

int LevelLayer::GravityPercent() { return level_ != nullptr ? level_->GetGravityPercent() : 0; }

BaseBubblesMode* LevelLayer::GetMode() { return nullptr; }

void LevelLayer::LoadBalls() {}

void LevelLayer::buildCannon() {
    const engine::Size visible = visibleSize();
    const SharedFiles* files = SharedFiles::getInstance();
    const float width = static_cast<float>(SharedMembers::getInstance()->ballWidth);
    cannon_ = engine::Node::create();
    cannon_->setPosition(visible.width / 2, visible.height * kCannonShare);
    addChild(cannon_, kCannonZ);
    // the base, and the barrel that points the way the cannon turns
    engine::Sprite* base = spriteOrEmpty(files->GetLevelsCannonBackImage());
    scaleToWidth(base, 2.2f * width);
    cannon_->addChild(base);
    engine::Sprite* barrel = spriteOrEmpty(files->GetLevelsCannonFrontImage());
    scaleToWidth(barrel, 0.9f * width);
    // The pivot sits near the barrel's lower end, so the muzzle swings while the foot stays almost
    // in place.
    barrel->setAnchorPoint({0.5f, 0.15f});
    cannon_->addChild(barrel);
    shotBubble_ = engine::Sprite::create();
    shotBubble_->setPosition(cannon_->getPosition());
    // Both bubbles are children of the layer and not of the cannon node, so they don't turn with
    // it.
    addChild(shotBubble_, kCannonZ + 1);
    nextBubble_ = engine::Sprite::create();
    nextBubble_->setPosition(cannon_->getPosition() + engine::Vec2(-2.0f * width, -0.3f * width));
    addChild(nextBubble_, kCannonZ + 1);
    SetCannonRotation(0.0f);
}

void LevelLayer::buildAimGuides() {
    const float width = static_cast<float>(SharedMembers::getInstance()->ballWidth);
    sight_ = spriteOrEmpty(SharedFiles::getInstance()->GetTargetImage());
    scaleToWidth(sight_, 1.2f * width);
    addChild(sight_, kAimZ);
    aimLine_ = engine::Node::create();
    for (int i = 0; i < kAimDots; ++i) {
        engine::Sprite* dot = spriteOrEmpty(kAimDotImage);
        scaleToWidth(dot, 0.25f * width);
        aimLine_->addChild(dot);
    }
    addChild(aimLine_, kAimZ);
}

// Forced colours are used up first, in queue order; after that the level's own colour choice
// applies. The cast gives null when the description is missing or isn't a RandomLevelInitializer.
int LevelLayer::nextShotColor() {
    if (!forcedColors_.empty()) {
        const int color = forcedColors_.front();
        forcedColors_.pop_front();
        return color;
    }
    return GetNewColorFromLvl(dynamic_cast<const RandomLevelInitializer*>(level_));
}

void LevelLayer::LoadCannon() {
    if (shotBubble_ == nullptr || nextBubble_ == nullptr) return;
    const float width = static_cast<float>(SharedMembers::getInstance()->ballWidth);
    // The loaded bubble draws before the next one, so forced colours 3 and 1 put 3 in the cannon
    // and 1 beside it. The width is set again because a new frame can have another size.
    for (engine::Sprite* bubble : {shotBubble_, nextBubble_}) {
        bubble->setSpriteFrame(Ball::colorFrameName(nextShotColor()));
        scaleToWidth(bubble, width);
    }
}

float LevelLayer::GetCannonRotation() const {
    // The A/B test value, not the player's aiming setting, picks the source. aimAt() writes both
    // angles, but SetCannonRotation() alone changes only the shared one.
    if (ABTests::getInstance()->AimingMethod() == 0) return SharedMembers::getInstance()->cannonRotation;
    return cannonAngle_;
}

// Stores the angle without turning the cannon node; aimAt() does both.
void LevelLayer::SetCannonRotation(float degrees) { SharedMembers::getInstance()->cannonRotation = degrees; }

// At most one guide is visible; with any method other than these two, both stay hidden.
void LevelLayer::ShowTarget(bool shown) {
    const classic::EAIM_METHOD method = classic::Settings::getInstance()->GetAimingMethod();
    if (sight_ != nullptr) sight_->setVisible(shown && method == classic::Sight);
    if (aimLine_ != nullptr) aimLine_->setVisible(shown && method == classic::GuideDots);
}

void LevelLayer::aimAt(const engine::Vec2& touchPoint, bool firstTouch) {
    SharedMembers* shared = SharedMembers::getInstance();
    engine::Vec2 aim = touchPoint;
    const bool sight = classic::Settings::getInstance()->GetAimingMethod() == classic::Sight;
    if (sight && !firstTouch && sight_ != nullptr) {
        // While dragging, the sight is lifted by half its drawn height plus one bubble, which
        // keeps it clear of the finger. The first touch aims at the exact point, and the guide
        // dots are never lifted.
        aim.y += static_cast<float>(sight_->getContentSize().height * sight_->getScaleY() / 2 + shared->ballWidth);
    }
    shared->fingerPoint = aim;
    if (cannon_ == nullptr) return;

    const engine::Vec2 from = cannon_->getPosition();
    // With x passed before y, 0 degrees is straight up and positive angles lean right: a point 100
    // right and 100 above gives 45. A point below the cannon gives more than 90 either way and is
    // clamped to the limit on its side.
    const float angle =
        std::clamp(std::atan2(aim.x - from.x, aim.y - from.y) * kDegreesPerRadian, -kMaxCannonAngle, kMaxCannonAngle);
    cannonAngle_ = angle;
    cannon_->setRotation(angle);
    SetCannonRotation(angle);
    if (sight_ != nullptr) sight_->setPosition(aim);
    if (aimLine_ != nullptr) {
        const float step = static_cast<float>(shared->ballWidth);
        const float radians = angle / kDegreesPerRadian;
        const engine::Vec2 direction(std::sin(radians), std::cos(radians));
        const std::vector<engine::Node*>& dots = aimLine_->getChildren();
        // Dots lie one bubble width apart along the clamped direction, starting 1.5 widths out:
        // 60, 100, 140 for a width of 40. The line is straight and doesn't bounce off the walls.
        for (std::size_t i = 0; i < dots.size(); ++i) dots[i]->setPosition(from + direction * (step * (i + 1.5f)));
    }
}

bool LevelLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Aiming before showing places the guide first, so it doesn't appear at its old position.
    aimAt(touch->getLocation(), true);
    ShowTarget(true);
    return true;
}

void LevelLayer::onTouchMoved(engine::Touch* touch, engine::Event*) { aimAt(touch->getLocation(), false); }

void LevelLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Passing false keeps the sight's lift, so letting go doesn't make the aim drop back to the
    // finger.
    aimAt(touch->getLocation(), false);
    ShowTarget(false);
}

void LevelLayer::onTouchCancelled(engine::Touch*, engine::Event*) { ShowTarget(false); }

void LevelLayer::onKeyReleased(int keyCode, engine::Event* event) {
    if (keyCode != engine::KeyCode::Back) {
        Layer::onKeyReleased(keyCode, event);
        return;
    }
    // With a popup open, the key must not leave the level underneath it.
    if (PopUpManager::getInstance()->GetIsAnyPopupOpened()) return;
    ReturnToMap();
}

void LevelLayer::ReturnToMap() {
    SharedMembers* shared = SharedMembers::getInstance();
    LevelsMapLayer* map = classic::WelcomeScreen::initial_map_layer;
    // Checked before any flag changes, so without a map the screen stays and still counts as in a
    // level.
    if (map == nullptr) {
        ENGINE_LOGE("level", "no map to return to");
        return;
    }
    shared->inLevel = false;
    shared->reopenLevelIndex = -1;
    engine::Director::getInstance()->replaceScene(map->MoveIntoNewScene());
    ENGINE_LOGI("event", "back to the map");
}

void LevelLayer::update(float dt) {
    Layer::update(dt);
    PopUpManager* popups = PopUpManager::getInstance();
    // Popups are checked even before the world exists, but not when another layer has become the
    // current one.
    if (popups->GetCurrentLayer() == this) popups->CheckPopups();
    if (world_ == nullptr) return;
    // A long frame is cut to 4/60 s, about 0.067, so a pause of 0.2 s slows the motion instead of
    // making one large, unstable step. The ropes are synced afterwards so that they are drawn at
    // the new positions.
    world_->Step(std::min(dt, kPhysicsStep * 4), 8, 3);
    if (ropesView_ != nullptr) ropesView_->Sync(ropes_.get(), Ball::PhysicsRatio());
}

}  // namespace puzzle
