#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/base/Types.h"

class RandomLevelInitializer;

namespace engine {
class Node;
}

namespace puzzle {

class Ball;
class BallRopeManager;
class TurnBubbleManager;
class ArmorBubbleManager;
class DollsBubbleManager;

// The bubble board that the play screen hosts: the grid with its bookkeeping
// (element lists, visible-colour statistics) and the element managers.
// Rows count from 0 at the top, columns from 0 at the left.
class BoardProtocol {
public:
    using Row = std::map<int, Ball*>;
    using Grid = std::map<int, Row>;

    // The element lists that bubbles join and leave through their setters.
    enum EBallList {
        IceList = 0,  // wrap level 1 or more
        SpreadingList,
        CloudList,
        GravityList,
        TurretList,
        ColoringBombList,
        BallListCount
    };

    BoardProtocol();
    BoardProtocol(const BoardProtocol&) = delete;
    BoardProtocol& operator=(const BoardProtocol&) = delete;
    // Detaches and releases every bubble.
    virtual ~BoardProtocol();

    // The grid, row -> column -> bubble, both ascending. Walk it; change it
    // only through RegisterBubble and RemoveBubble, which keep the board's
    // cell index, lists and counts with it.
    virtual Grid& GetBubbles();
    // The bubble at the cell; when none, a new one if create is true (only
    // inside the grid's columns and at row 0 or below), else null.
    Ball* GetBubbleAtIndex(int row, int column, bool create);

    // Makes a colourless bubble at the cell's board position, attaches it,
    // adds its sprite to the board's bubble node and registers it.
    virtual Ball* createBallAt(int row, int column) = 0;

    virtual BallRopeManager* GetRopeManager() = 0;
    virtual TurnBubbleManager* GetTurnBubbleManager() = 0;
    virtual ArmorBubbleManager* GetArmorBubbleManager() = 0;
    virtual DollsBubbleManager* GetDollsBubbleManager() = 0;
    virtual int GravityPercent() = 0;

    // One uniformly drawn colour of the level's list (1-based); 0 for an
    // empty list.
    virtual int GetNewColorFromLvl(const RandomLevelInitializer* level);

    // -- grid bookkeeping
    // Registers the bubble at the cell (retained) and attaches it; a bubble
    // already there is removed first.
    void RegisterBubble(Ball* ball, int row, int column);
    // Takes the bubble out of the grid, the lists, the statistics and the
    // managers' records, removes its sprite and body and releases it. Not
    // for the destructor of a host: managers are asked through the virtual
    // getters.
    void RemoveBubble(Ball* ball);
    void RemoveBubbleAtIndex(int row, int column);
    void RemoveAllBubbles();
    std::size_t GetBubblesCount() const;
    // centre of the cell on the board, from the shared state's geometry
    engine::Vec2 GetPositionForIndex(int row, int column) const;

    // -- element lists (kept by the bubbles' setters)
    void JoinList(EBallList list, Ball* ball);
    void LeaveList(EBallList list, Ball* ball);
    const std::vector<Ball*>& GetList(EBallList list) const;
    bool IsInList(EBallList list, const Ball* ball) const;

    // -- visible-colour statistics, by rows relative to the shared state's
    // visibleEndRow V
    // recounts the rows max(0, V - 10) to V - 1
    void InitColorStatistics();
    // count a colour of a bubble in the rows V - 10 to V
    void AddColor(int color, int row);
    void DeleteColor(int color, int row);
    // DeleteColor(from, row), then AddColor(to, row)
    void MoveColor(int from, int to, int row) {
        if (from > 0 || to > 0) moveCountedColor(from, to, row);
    }
    int GetColorCount(int color) const;
    // the colours with a positive count, ascending
    std::vector<int> GetVisibleColors() const;

protected:
    // Helper for createBallAt: a new bubble at the cell's position, its
    // sprite added to parent (when given), registered in the grid.
    Ball* makeBallAt(int row, int column, engine::Node* parent);

private:
    // The cells of the first kIndexedRows rows and kIndexedColumns columns
    // are also kept in a flat index inside the board, so that a lookup by
    // cell walks no map and a new board asks the heap for nothing; other
    // cells are looked up in the grid.
    static constexpr int kIndexedRows = 64;
    static constexpr int kIndexedColumns = 16;
    // colour codes below this are counted in an array, others in a map
    static constexpr int kArrayColors = 16;

    static bool isIndexed(int row, int column) {
        return row >= 0 && row < kIndexedRows && column >= 0 && column < kIndexedColumns;
    }
    Ball* findBubble(int row, int column) const;
    static std::size_t indexOf(int row, int column) { return static_cast<std::size_t>(row * kIndexedColumns + column); }
    // takes the bubble out of its cell and the statistics
    void unregister(Ball* ball);
    struct Managers {
        BallRopeManager* ropes;
        TurnBubbleManager* turns;
        ArmorBubbleManager* armor;
        DollsBubbleManager* dolls;
    };
    Managers managers();
    // what every removal does to the managers, the bubble and its sprite
    void dropBubble(Ball* ball, const Managers& managers);
    // one more or one less of a positive colour, whatever the row
    void countColor(int color);
    void uncountColor(int color);
    static bool inVisibleWindow(int row);
    void moveCountedColor(int from, int to, int row);

    Grid grid_;
    std::array<Ball*, kIndexedRows * kIndexedColumns> cellIndex_{};  // row by row
    std::vector<Ball*> lists_[BallListCount];
    std::array<int, kArrayColors> colorCounts_{};
    std::map<int, int> otherColorCounts_;
};

}  // namespace puzzle
