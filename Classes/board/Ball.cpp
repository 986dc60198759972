/*
 * Builds a bubble's sprite, its overlays and its optional physics circle, and keeps them in line
 * with the bubble's marks. The mark setters store the value and update the look; some also join or
 * leave a list of the attached board. SetColor changes only the stored colour and the board's
 * counts, so a new main frame appears only when updateSprite runs. Overlay sprites are made on
 * first show and afterwards only hidden, and the usual frame names come from a table built once at
 * start-up.
 */
#include "board/Ball.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "app/state/BallColor.h"
#include "app/state/SharedConstants.h"
#include "app/state/SharedMembers.h"
#include "board/BoardProtocol.h"
#include "board/EndlessBlink.h"
#include "board/FrameSprite.h"
#include "engine/images/Sprite.h"

namespace puzzle {

namespace {

constexpr float kBlinkHalfPeriod = 0.9f;

constexpr const char* kColorFormat = "bubble_%d.png";
constexpr const char* kSecondColorFormat = "bubble_half_%d.png";

std::string formatFrameName(const char* format, int color) {
    // The longest possible name, bubble_half_-2147483648.png, has 27 characters, so every int fits
    // with its terminator.
    char name[32];
    std::snprintf(name, sizeof name, format, color);
    return name;
}

// Frame names made once for the colour codes and the overlays. A colour
// outside the codes is formatted into the caller's scratch string.
class FrameNames {
public:
    FrameNames() {
        for (int color = 0; color < kColors; ++color) {
            colors_[color] = formatFrameName(kColorFormat, color);
            secondColors_[color] = formatFrameName(kSecondColorFormat, color);
        }
        for (int overlay = 0; overlay < Ball::OverlayCount; ++overlay) {
            overlays_[overlay] = Ball::overlayFrameName(static_cast<Ball::EOverlay>(overlay));
        }
    }

    const std::string& color(int color, std::string& scratch) const {
        return pick(colors_, kColorFormat, color, scratch);
    }
    const std::string& secondColor(int color, std::string& scratch) const {
        return pick(secondColors_, kSecondColorFormat, color, scratch);
    }
    const std::string& overlay(Ball::EOverlay overlay) const { return overlays_[overlay]; }

private:
    static constexpr int kColors = 16;

    // Colours 0 to 15 give the stored string. Others, such as -1 or 16, are formatted into
    // scratch, so the returned reference is good only while the caller's string lives and is not
    // reused.
    static const std::string& pick(const std::string (&table)[kColors], const char* format, int color,
                                   std::string& scratch) {
        if (color >= 0 && color < kColors) return table[color];
        scratch = formatFrameName(format, color);
        return scratch;
    }

    std::string colors_[kColors];
    std::string secondColors_[kColors];
    std::string overlays_[Ball::OverlayCount];
};

// made when the program starts: no bubble exists before
const FrameNames kFrameNames;

}  // namespace

// Incremented before use, so ids start at 1; BallRope records 0 for a missing bubble.
int Ball::nextId_ = 0;

Ball* Ball::create(int row, int column) {
    auto* ball = new (std::nothrow) Ball();
    if (ball == nullptr) return nullptr;
    return engine::autoreleasedOrNull(ball, ball->init(row, column));
}

bool Ball::init(int row, int column) {
    id_ = ++nextId_;
    row_ = row;
    column_ = column;
    std::string scratch;
    engine::Sprite* sprite = spriteOfFrameOrEmpty(kFrameNames.color(BallColor::None, scratch));
    if (sprite == nullptr) return false;
    // A sprite without a size takes the shared bubble diameter, because overlays are centred by
    // this content size.
    if (sprite->getContentSize().width <= 0.0f) {
        const float width = static_cast<float>(SharedMembers::getInstance()->ballWidth);
        sprite->setContentSize({width, width});
    }
    engine::assignRetained(sprite_, sprite);
    return true;
}

Ball::~Ball() {
    // Each overlay was retained when it was made, apart from its place as a child, so it needs its
    // own release here. Actions are stopped first because a blink never ends by itself.
    for (engine::Sprite* overlay : overlays_) {
        if (overlay == nullptr) continue;
        overlay->stopAllActions();
        overlay->release();
    }
    if (sprite_ != nullptr) {
        sprite_->stopAllActions();
        sprite_->release();
    }
}

void Ball::SetIndex(int row, int column) {
    row_ = row;
    column_ = column;
}

// The list arrives as an int because Ball.h only forward-declares BoardProtocol and cannot name
// its nested enum.
void Ball::joinOrLeave(int list, bool join) {
    if (board_ == nullptr) return;
    const auto kind = static_cast<BoardProtocol::EBallList>(list);
    if (join) {
        board_->JoinList(kind, this);
    } else {
        board_->LeaveList(kind, this);
    }
}

void Ball::SetColor(const int& color) {
    // The argument may refer to a bubble's own field, as GetColor returns a reference, so the
    // value is copied before the board call.
    const int value = color;
    // The board is told while color_ still holds the old colour: a change from 2 to 5 calls
    // MoveColor(2, 5, row_).
    if (board_ != nullptr) board_->MoveColor(color_, value, row_);
    color_ = value;
}

// The second colour goes through the same MoveColor call as the main one, so the board hears of
// both; 0 hides the overlay.
void Ball::SetSecondaryColor(const int& color) {
    const int value = color;
    if (board_ != nullptr) board_->MoveColor(secondaryColor_, value, row_);
    secondaryColor_ = value;
    showOverlay(SecondColorOverlay, secondaryColor_ != 0);
}

void Ball::SetIceLevel(const int& level) {
    iceLevel_ = level;
    showOverlay(Ice1Overlay, iceLevel_ == 1);
    showOverlay(Ice2Overlay, iceLevel_ == 2);
    // Runs for each level of 1 or more, so going from 2 to 1 calls JoinList again for a bubble
    // that has already joined.
    joinOrLeave(BoardProtocol::IceList, iceLevel_ >= 1);
}

void Ball::SetIsSlime(const bool& on) {
    slime_ = on;
    showOverlay(SlimeOverlay, on);
}

void Ball::SetIsBomb(const bool& on) {
    bomb_ = on;
    showOverlay(BombOverlay, on);
}

void Ball::SetIsCandy(const bool& on) {
    candy_ = on;
    showOverlay(CandyOverlay, on);
}

void Ball::SetIsHint(const bool& on) {
    hint_ = on;
    showOverlay(HintOverlay, on);
}

void Ball::SetIsSnow(const bool& on) {
    snow_ = on;
    showOverlay(SnowOverlay, on);
    // Going through the setter also hides the water overlay and leaves the spreading list. Other
    // spreading types stay under the snow.
    if (on && spreadingType_ == 1) SetSpreadingType(0);
}

void Ball::SetSpreadingType(const int& type) {
    spreadingType_ = type;
    showOverlay(WaterOverlay, spreadingType_ == 1);
    // Any non-zero type joins the list, although only type 1 has an overlay.
    joinOrLeave(BoardProtocol::SpreadingList, spreadingType_ != 0);
}

// The earlier colour is not remembered: a bubble of colour 3 becomes 13, then 0 when the cloud
// goes.
void Ball::SetIsCloud(const bool& on) {
    if (on) {
        cloud_ = true;
        joinOrLeave(BoardProtocol::CloudList, true);
        SetColor(BallColor::Cloud);
    } else if (cloud_) {
        // only a cloud loses its colour when switched off
        cloud_ = false;
        joinOrLeave(BoardProtocol::CloudList, false);
        SetColor(BallColor::None);
    }
}

void Ball::SetIsGravity(const bool& on) {
    gravity_ = on;
    showOverlay(WingsOverlay, on);
    joinOrLeave(BoardProtocol::GravityList, on);
}

void Ball::SetTurretRadius(const int& radius) {
    turretRadius_ = radius;
    showOverlay(TurretOverlay, turretRadius_ != 0);
    joinOrLeave(BoardProtocol::TurretList, turretRadius_ != 0);
}

void Ball::SetIsColoringBomb(const bool& on) {
    coloringBomb_ = on;
    showOverlay(ColoringBombOverlay, on);
    showOverlay(ColoringBombRingOverlay, on);
    joinOrLeave(BoardProtocol::ColoringBombList, on);
}

void Ball::SetIsColorRandomizer(const bool& on) {
    colorRandomizer_ = on;
    showOverlay(RandomizerOverlay, on);
    // Has to follow showOverlay, which makes the sprite on first show; setBlinking does nothing
    // while the slot is empty.
    setBlinking(RandomizerOverlay, on);
}

void Ball::SetIsMiniBomb(const bool& on) {
    miniBomb_ = on;
    showOverlay(MiniBombOverlay, on);
    setBlinking(MiniBombOverlay, on);
}

void Ball::SetAvatarFrameName(const std::string& frameName) { avatarFrameName_ = frameName; }

// Redraws from the stored fields without touching the board's lists or counts. It does not start
// the blink of the randomizer and mini-bomb overlays; only their setters do.
void Ball::updateSprite() {
    // Without a picture name, the avatar colour falls back to its ordinary numbered frame.
    if (color_ == BallColor::Avatar && !avatarFrameName_.empty()) {
        showFrameIfKnown(sprite_, avatarFrameName_);
    } else {
        std::string scratch;
        showFrameIfKnown(sprite_, kFrameNames.color(color_, scratch));
    }
    sprite_->setVisible(color_ != BallColor::None || cloud_);
    showOverlay(SecondColorOverlay, secondaryColor_ != 0);
    showOverlay(Ice1Overlay, iceLevel_ == 1);
    showOverlay(Ice2Overlay, iceLevel_ == 2);
    showOverlay(SlimeOverlay, slime_);
    showOverlay(BombOverlay, bomb_);
    showOverlay(CandyOverlay, candy_);
    showOverlay(HintOverlay, hint_);
    showOverlay(SnowOverlay, snow_);
    showOverlay(WaterOverlay, spreadingType_ == 1);
    showOverlay(WingsOverlay, gravity_);
    showOverlay(TurretOverlay, turretRadius_ != 0);
    showOverlay(ColoringBombOverlay, coloringBomb_);
    showOverlay(ColoringBombRingOverlay, coloringBomb_);
    showOverlay(RandomizerOverlay, colorRandomizer_);
    showOverlay(MiniBombOverlay, miniBomb_);
}

bool Ball::IsOverlayShown(EOverlay overlay) const {
    return overlays_[overlay] != nullptr && overlays_[overlay]->isVisible();
}

// Makes the overlay on first use, centred on the main sprite, and keeps a reference in the slot;
// later calls switch its visibility. The second-colour overlay also gets its frame renewed when
// shown, because its picture depends on the current secondary colour.
void Ball::applyOverlay(EOverlay overlay, bool shown) {
    engine::Sprite*& slot = overlays_[overlay];
    if (slot == nullptr) {
        std::string scratch;
        engine::Sprite* sprite =
            spriteOfFrameOrEmpty(overlay == SecondColorOverlay ? kFrameNames.secondColor(secondaryColor_, scratch)
                                                               : kFrameNames.overlay(overlay));
        if (sprite == nullptr) return;
        sprite->retain();
        slot = sprite;
        const engine::Size& size = sprite_->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        // The z order is the enum value plus 1, so the order of EOverlay is the drawing order:
        // SecondColorOverlay gets 1 and MiniBombOverlay 15. ArmorBubbleManager puts its shields at
        // 17 and 18, above them all.
        sprite_->addChild(sprite, overlay + 1);
    } else if (shown && overlay == SecondColorOverlay) {
        std::string scratch;
        showFrameIfKnown(slot, kFrameNames.secondColor(secondaryColor_, scratch));
    }
    slot->setVisible(shown);
}

void Ball::setBlinking(EOverlay overlay, bool on) {
    engine::Sprite* sprite = overlays_[overlay];
    if (sprite == nullptr) return;
    // Stopping first keeps two blinks from running at once when the mark is switched on again.
    // Opacity is then reset, as the old blink may have stopped halfway through a fade.
    sprite->stopActionByTag(kBlinkActionTag);
    sprite->setOpacity(255);
    if (!on) return;
    if (EndlessBlink* blink = EndlessBlink::create(kBlinkHalfPeriod)) {
        blink->setTag(kBlinkActionTag);
        sprite->runAction(blink);
    }
}

// Multiplies by the sprite's own scale only, so 64 points at 0.5 give 32; a parent's scale is not
// counted.
float Ball::GetWidth() const {
    const float width = sprite_->getContentSize().width * sprite_->getScaleX();
    return width > 0.0f ? width : static_cast<float>(SharedMembers::getInstance()->ballWidth);
}

float Ball::GetHeight() const {
    const float height = sprite_->getContentSize().height * sprite_->getScaleY();
    return height > 0.0f ? height : static_cast<float>(SharedMembers::getInstance()->ballWidth);
}

const char* Ball::overlayFrameName(EOverlay overlay) {
    switch (overlay) {
        // Only a table entry: applyOverlay takes the real name from secondColor(), by the current
        // colour.
        case SecondColorOverlay: return "bubble_half_1.png";
        case Ice1Overlay: return "ice_1.png";
        case Ice2Overlay: return "ice_2.png";
        case SlimeOverlay: return "slime.png";
        case BombOverlay: return "bomb.png";
        case CandyOverlay: return "candy.png";
        case HintOverlay: return "hint_a.png";
        case SnowOverlay: return "snow.png";
        case WaterOverlay: return "water.png";
        case WingsOverlay: return "wings.png";
        case TurretOverlay: return "turret.png";
        case ColoringBombOverlay: return "coloring_bomb.png";
        case ColoringBombRingOverlay: return "coloring_bomb_ring.png";
        case RandomizerOverlay: return "randomizer.png";
        case MiniBombOverlay: return "mini_bomb.png";
        case OverlayCount: break;
    }
    return "";
}

// Returns a copy because the picked reference may point into the local scratch string.
std::string Ball::colorFrameName(int color) {
    std::string scratch;
    return kFrameNames.color(color, scratch);
}

std::string Ball::secondColorFrameName(int color) {
    std::string scratch;
    return kFrameNames.secondColor(color, scratch);
}

float Ball::PhysicsRatio() {
    const float ratio = SharedConstants::getInstance()->GetPTRatio();
    // without a bubble size yet, a conventional 32 points per metre
    return ratio > 0.0f ? ratio : 32.0f;
}

// Sizes are divided by the ratio: at 32 points per metre, a bubble 64 points wide at (320, 160)
// gets radius 1 and centre (10, 5). The position is read once, so moving the sprite later does not
// move the body.
b2Body* Ball::CreateBody(b2World* world, float ratio) {
    if (world == nullptr || ratio <= 0.0f) return nullptr;
    // Comes after the argument checks, so a refused call leaves the existing body in place.
    DestroyBody();
    b2BodyDef def;
    def.type = b2_staticBody;
    const engine::Vec2& position = sprite_->getPosition();
    def.position.Set(position.x / ratio, position.y / ratio);
    // The body points back at its bubble without holding a reference to it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = GetWidth() / 2.0f / ratio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    // Box2D clones the shape, so the local circle may go out of scope.
    body_->CreateFixture(&fixture);
    world_ = world;
    return body_;
}

// The world is held as a raw pointer and must still be alive here. Nulling both fields makes a
// second call do nothing.
void Ball::DestroyBody() {
    if (body_ != nullptr && world_ != nullptr) world_->DestroyBody(body_);
    body_ = nullptr;
    world_ = nullptr;
}

}  // namespace puzzle
