#pragma once

#include <deque>
#include <memory>

#include "board/BoardProtocol.h"
#include "engine/scene/Layer.h"

class b2World;
class LevelInitializer;

namespace engine {
class Sprite;
}

namespace puzzle {

class BaseBubblesMode;
class RopesView;

// The play screen's base: it is the board (the grid lives in this object),
// with the physics world, the bubble node, the element managers, the cannon
// and the aim guides. It is made by a factory and built by setScene().
//
// Geometry: 11 columns across the visible width (odd rows shifted by half a
// bubble), the top rows below a reserved top bar; a board with more rows
// than fit shows its lowest rows, the upper ones lying above the screen.
class LevelLayer : public engine::Layer, public BoardProtocol {
public:
    static constexpr int kBoardColumns = 11;
    static constexpr int kVisibleRows = 16;
    static constexpr int kRowsToShooter = 9;
    static constexpr float kTopBarShare = 0.1f;   // of the visible height
    static constexpr float kCannonShare = 0.11f;  // height of the cannon's centre
    static constexpr float kMaxCannonAngle = 80.0f;
    static constexpr int kAimDots = 12;
    static constexpr const char* kAimDotImage = "aim_dot.png";

    // Loads the board's sprite sheets and single frames and preloads its
    // sound effects.
    static void PreloadCaching();

    ~LevelLayer() override;
    bool init() override;

    // Sets up the shared board state, creates the world, the bubble node and
    // the managers, asks for the mode (GetMode), fills the board (LoadBalls),
    // then places the cannon and the aim guides and starts input and the
    // per-frame update.
    void setScene() override;
    // becomes the popup manager's play screen
    void onEnter() override;
    // opens the next queued popup, steps the physics world, follows the ropes
    void update(float dt) override;

    // -- the board
    Ball* createBallAt(int row, int column) override;
    BallRopeManager* GetRopeManager() override { return ropes_.get(); }
    TurnBubbleManager* GetTurnBubbleManager() override { return turns_.get(); }
    ArmorBubbleManager* GetArmorBubbleManager() override { return armor_.get(); }
    DollsBubbleManager* GetDollsBubbleManager() override { return dolls_.get(); }
    // the level description's gravity percent (0 without a level)
    int GravityPercent() override;

    // The level mode of the screen, made before the board is filled; the
    // screen owns it. The base has none.
    virtual BaseBubblesMode* GetMode();
    // Fills the board; the base does nothing.
    virtual void LoadBalls();

    // the shared state's angle while the A/B aiming variant is 0, else the
    // cannon's own
    float GetCannonRotation() const;
    void SetCannonRotation(float degrees);

    // Shows or hides the aim target by the aiming method: the sight alone,
    // the dotted line alone, or nothing.
    void ShowTarget(bool shown);

    // Back to the map kept by the welcome screen, in a new scene, without a
    // transition.
    void ReturnToMap();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // the back key: back to the map, unless a queued popup is open
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // the screen's parts, for its users and tests
    LevelInitializer* GetLevel() const { return level_; }
    engine::Node* GetBubblesNode() const { return bubblesNode_; }
    b2World* GetWorld() const { return world_.get(); }
    engine::Node* GetCannon() const { return cannon_; }
    engine::Sprite* GetSight() const { return sight_; }
    engine::Node* GetAimLine() const { return aimLine_; }
    engine::Sprite* GetShotBubble() const { return shotBubble_; }
    engine::Sprite* GetNextBubble() const { return nextBubble_; }
    RopesView* GetRopesView() const { return ropesView_; }

protected:
    LevelLayer();

    // Asks for the mode, lays out the board for its rows and fills it.
    void BuildBoard();
    // Releases every bubble, empties the grid and replaces the four managers.
    void ResetBoard();
    // Puts the next two shot colours into the cannon: forced ones first,
    // then colours drawn from the level.
    void LoadCannon();

    LevelInitializer* level_ = nullptr;  // owned
    std::unique_ptr<BaseBubblesMode> mode_;
    // colours the next shots take before any is drawn from the level
    std::deque<int> forcedColors_;

private:
    void setUpSharedState();
    void setUpGeometry();
    void makeManagers();
    void buildCannon();
    void buildAimGuides();
    int nextShotColor();
    // the touch point, raised for the sight when the finger moves or lifts
    void aimAt(const engine::Vec2& touchPoint, bool firstTouch);

    std::unique_ptr<b2World> world_;
    engine::Node* bubblesNode_ = nullptr;  // a child
    std::unique_ptr<BallRopeManager> ropes_;
    std::unique_ptr<TurnBubbleManager> turns_;
    std::unique_ptr<ArmorBubbleManager> armor_;
    std::unique_ptr<DollsBubbleManager> dolls_;
    RopesView* ropesView_ = nullptr;        // a child
    engine::Node* cannon_ = nullptr;        // a child
    engine::Sprite* shotBubble_ = nullptr;  // a child
    engine::Sprite* nextBubble_ = nullptr;  // a child
    engine::Sprite* sight_ = nullptr;       // a child
    engine::Node* aimLine_ = nullptr;       // a child
    float cannonAngle_ = 0.0f;
};

}  // namespace puzzle
