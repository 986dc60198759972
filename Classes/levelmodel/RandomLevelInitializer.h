#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "levelmodel/LevelInitializer.h"

// A level description with its colours and cells of fixed content. A cell is
// kept as a point holding the row in x and the column in y (whole numbers,
// truncated to int when used). Cell setters take (column, row).
class RandomLevelInitializer : public LevelInitializer {
public:
    using Cell = engine::Vec2;
    using CellList = std::vector<Cell>;
    using ValueCellList = std::vector<std::pair<int, Cell>>;

    // One rope between two cells.
    struct LevelRopeDef {
        int firstRow;
        int secondRow;
        int firstColumn;
        int secondColumn;
    };

    RandomLevelInitializer();
    ~RandomLevelInitializer() override;

    // Fills the board from the description.
    void SetLevel(puzzle::BoardProtocol* board) override;
    void SetNewRows(int rows, puzzle::BoardProtocol* board) override;
    // Thins the description by amount (in percent) to make the level easier.
    void SetEditForEase(int amount) override;

    // colour is 1-based; stored 0-based
    void addColor(int color);
    void setColorAt(int color, int column, int row);
    void setRandomColorGroupAt(int group, int column, int row);
    void setIceLevelAt(int level, int column, int row);
    void setShielLevelAt(int value, int column, int row);
    void setDollbubbleAt(int value, int column, int row);
    void setTurnBaseAt(int count, int column, int row);
    void setSpreadingSeed(int type, int column, int row);
    void setShieldAt(int level, int column, int row);
    void setShieldAt(int column, int row);
    void setTurretAt(int radius, int column, int row);
    void setSecondaryColorAt(int color, int column, int row);
    void setSlimeAt(int column, int row);
    void setWingedAt(int column, int row);
    void setSpreadingIceAt(int column, int row);
    void setCandyAt(int column, int row);
    void setRandomizerAt(int column, int row);
    void setBombAt(int column, int row);
    void setColoringBombAt(int column, int row);
    void setTransparentAt(int column, int row);
    void setHintAt(int column, int row);
    void setAvatarAt(const std::string& frameName, int column, int row);
    void addRope(int row1, int column1, int row2, int column2);
    // recorded, not used by the fill
    void setColorChangeableAt(int column, int row);
    // does nothing
    void addBoost(const BoostTypes& boost);

    // Removes (int)(size x fraction) random cells of the colour's list.
    void RemoveFromDictionary(int color, float fraction);
    // A copy of list with n entries removed at random (no more once empty).
    CellList RemoveFromVector(const CellList& list, int n);
    ValueCellList RemoveFromVector(const ValueCellList& list, int n);

    std::map<int, CellList> colorCells;
    std::map<int, std::map<int, int>> colorGroups;  // row -> column -> group
    std::map<int, int> groupColors;                 // group -> 0-based colour
    ValueCellList iceCells;
    ValueCellList countdownCells;
    ValueCellList dollCells;
    ValueCellList spreadCells;
    ValueCellList armorCells;
    ValueCellList turretCells;
    ValueCellList secondColorCells;
    CellList slimeCells;
    CellList wingedCells;
    CellList snowCells;
    CellList candyCells;
    CellList randomizerCells;
    CellList bombCells;
    CellList coloringBombCells;
    CellList cloudCells;
    CellList hintCells;
    std::vector<std::pair<std::string, Cell>> avatarCells;
    std::vector<LevelRopeDef> ropes;
    CellList colorChangeableCells;
    std::vector<int> colorList;  // 0-based colours of the random fill
};
