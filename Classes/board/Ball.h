#pragma once

#include <string>

#include "board/BlockPool.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

namespace puzzle {

class BoardProtocol;

// One bubble of the board: colours, wrap, element marks, its cell, its sprite
// with overlays and an optional physics body. While attached to a board its
// setters keep the board's element lists and colour counts current.
//
// Frames: the bubble shows "bubble_<colour>.png" (colour 10 shows its picture
// frame), its second colour "bubble_half_<colour>.png"; overlays use the frame
// names of overlayFrameName(). A frame missing from the sprite-frame cache
// gives an empty sprite.
class Ball : public engine::Ref, public PoolAllocated<Ball> {
public:
    enum EOverlay {
        SecondColorOverlay = 0,
        Ice1Overlay,
        Ice2Overlay,
        SlimeOverlay,
        BombOverlay,
        CandyOverlay,
        HintOverlay,
        SnowOverlay,
        WaterOverlay,
        WingsOverlay,
        TurretOverlay,
        ColoringBombOverlay,
        ColoringBombRingOverlay,
        RandomizerOverlay,
        MiniBombOverlay,
        OverlayCount
    };

    // tag of the endless blink of the randomizer and mini-bomb overlays
    static constexpr int kBlinkActionTag = 7301;

    static Ball* create(int row, int column);
    ~Ball() override;

    int GetId() const { return id_; }
    int GetRow() const { return row_; }
    int GetColumn() const { return column_; }
    // moves the bubble's cell (the grid itself is the board's business)
    void SetIndex(int row, int column);

    const int& GetColor() const { return color_; }
    void SetColor(const int& color);
    const int& GetSecondaryColor() const { return secondaryColor_; }
    void SetSecondaryColor(const int& color);
    const int& GetIceLevel() const { return iceLevel_; }
    void SetIceLevel(const int& level);
    const int& GetShieldCount() const { return shieldCount_; }
    void SetShieldCount(const int& count) { shieldCount_ = count; }

    bool GetIsSlime() const { return slime_; }
    void SetIsSlime(const bool& on);
    bool GetIsBomb() const { return bomb_; }
    void SetIsBomb(const bool& on);
    bool GetIsCandy() const { return candy_; }
    void SetIsCandy(const bool& on);
    bool GetIsHint() const { return hint_; }
    void SetIsHint(const bool& on);
    bool GetIsSnow() const { return snow_; }
    // snow removes a spreading type of 1 (water)
    void SetIsSnow(const bool& on);
    const int& GetSpreadingType() const { return spreadingType_; }
    void SetSpreadingType(const int& type);
    bool GetIsCloud() const { return cloud_; }
    // a cloud has colour 13; switching a cloud off leaves colour 0
    void SetIsCloud(const bool& on);
    bool GetIsGravity() const { return gravity_; }
    void SetIsGravity(const bool& on);
    const int& GetTurretRadius() const { return turretRadius_; }
    void SetTurretRadius(const int& radius);
    bool GetIsColoringBomb() const { return coloringBomb_; }
    void SetIsColoringBomb(const bool& on);
    bool GetIsColorRandomizer() const { return colorRandomizer_; }
    // its overlay blinks endlessly while on
    void SetIsColorRandomizer(const bool& on);
    bool GetIsMiniBomb() const { return miniBomb_; }
    void SetIsMiniBomb(const bool& on);
    const std::string& GetAvatarFrameName() const { return avatarFrameName_; }
    void SetAvatarFrameName(const std::string& frameName);

    // Refreshes the main and second-colour frames and every overlay.
    void updateSprite();

    // -- board
    BoardProtocol* GetBoard() const { return board_; }
    // Attaching adds nothing to the board's lists; the board does that.
    void AttachToBoard(BoardProtocol* board) { board_ = board; }
    void DetachFromBoard() { board_ = nullptr; }

    // -- look
    engine::Sprite* GetSprite() const { return sprite_; }
    // the overlay, or null while it was never shown
    engine::Sprite* GetOverlay(EOverlay overlay) const { return overlays_[overlay]; }
    bool IsOverlayShown(EOverlay overlay) const;
    // the sprite's width on screen, or the shared bubble diameter while the
    // sprite has no size
    float GetWidth() const;
    float GetHeight() const;
    static const char* overlayFrameName(EOverlay overlay);
    static std::string colorFrameName(int color);
    static std::string secondColorFrameName(int color);

    // -- physics
    b2Body* GetBody() const { return body_; }
    // a static circle body at the sprite's position; ratio is points per metre
    b2Body* CreateBody(b2World* world, float ratio);
    void DestroyBody();
    // points per metre of the physics world (the tuning constant; 32 while
    // the bubble size is not known)
    static float PhysicsRatio();

private:
    Ball() = default;
    bool init(int row, int column);
    // an overlay never shown is not made until it is
    void showOverlay(EOverlay overlay, bool shown) {
        if (shown || overlays_[overlay] != nullptr) applyOverlay(overlay, shown);
    }
    void applyOverlay(EOverlay overlay, bool shown);
    void setBlinking(EOverlay overlay, bool on);
    void joinOrLeave(int list, bool join);

    static int nextId_;

    int id_ = 0;
    int row_ = 0;
    int column_ = 0;
    int color_ = 0;
    int secondaryColor_ = 0;
    int iceLevel_ = 0;
    int shieldCount_ = 0;
    bool slime_ = false;
    bool bomb_ = false;
    bool candy_ = false;
    bool hint_ = false;
    bool snow_ = false;
    int spreadingType_ = 0;
    bool cloud_ = false;
    bool gravity_ = false;
    int turretRadius_ = 0;
    bool coloringBomb_ = false;
    bool colorRandomizer_ = false;
    bool miniBomb_ = false;
    std::string avatarFrameName_;

    BoardProtocol* board_ = nullptr;
    engine::Sprite* sprite_ = nullptr;             // retained
    engine::Sprite* overlays_[OverlayCount] = {};  // children of sprite_
    b2Body* body_ = nullptr;
    b2World* world_ = nullptr;
};

}  // namespace puzzle
