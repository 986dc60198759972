/*
 * Recycles std::map nodes: taking out a cell or row extracts its node into a shared spare list,
 * and adding one gives a spare node a new key before a new node is allocated. Rows are put in the
 * list only once emptied, so a reused row starts without cells. A reused cell still holds its old
 * bubble pointer until setCell overwrites it. Nothing here deletes a bubble.
 */
#include "board/GridNodes.h"

#include <iterator>
#include <vector>

namespace puzzle {
namespace GridNodes {

namespace {

// enough for a few boards of the largest levels
constexpr std::size_t kMostSpareCells = 2048;
constexpr std::size_t kMostSpareRows = 256;

struct Spares {
    std::vector<Row::node_type> cells;
    std::vector<Grid::node_type> rows;  // each with an empty row
};

Spares& spares() {
    // never destroyed: boards may be emptied while the program ends
    static Spares* const nodes = new Spares();
    return *nodes;
}

template <class Node>
void keep(std::vector<Node>& spare, Node node, std::size_t most) {
    if (spare.size() >= most) return;  // the node frees itself
    spare.push_back(std::move(node));
}

template <class Node>
Node takeSpare(std::vector<Node>& spare) {
    // An empty handle tells insertAt to allocate a new node instead.
    if (spare.empty()) return Node();
    Node node = std::move(spare.back());
    spare.pop_back();
    return node;
}

template <class Map>
typename Map::iterator insertAt(Map& map, typename Map::iterator hint, int key,
                                std::vector<typename Map::node_type>& spare) {
    typename Map::node_type node = takeSpare(spare);
    if (node.empty()) return map.emplace_hint(hint, key, typename Map::mapped_type());
    // A key can be changed only while its node is outside a map.
    node.key() = key;
    return map.insert(hint, std::move(node));
}

}  // namespace

Row& rowAt(Grid& grid, int row) {
    if (!grid.empty()) {
        auto last = std::prev(grid.end());
        if (last->first == row) return last->second;
        if (last->first > row) {
            // The last key is above row here, so lower_bound cannot return end(); with rows 0, 1
            // and 4, asking for row 2 finds 4, the right hint for the insertion.
            auto found = grid.lower_bound(row);
            if (found->first == row) return found->second;
            return insertAt(grid, found, row, spares().rows)->second;
        }
    }
    return insertAt(grid, grid.end(), row, spares().rows)->second;
}

void setCell(Row& cells, int column, Ball* ball) {
    auto hint = cells.end();
    // A column past the last one skips the search and uses end() as the hint, which keeps an
    // ascending fill at constant time per cell.
    if (!cells.empty() && std::prev(cells.end())->first >= column) {
        hint = cells.lower_bound(column);
        if (hint->first == column) {
            hint->second = ball;
            return;
        }
    }
    insertAt(cells, hint, column, spares().cells)->second = ball;
}

void eraseCell(Grid& grid, int row, int column) {
    auto rowIt = grid.find(row);
    if (rowIt == grid.end()) return;
    auto cell = rowIt->second.find(column);
    if (cell != rowIt->second.end()) keep(spares().cells, rowIt->second.extract(cell), kMostSpareCells);
    if (rowIt->second.empty()) keep(spares().rows, grid.extract(rowIt), kMostSpareRows);
}

void clear(Grid& grid) {
    Spares& spare = spares();
    while (!grid.empty()) {
        Row& cells = grid.begin()->second;
        while (!cells.empty()) keep(spare.cells, cells.extract(cells.begin()), kMostSpareCells);
        keep(spare.rows, grid.extract(grid.begin()), kMostSpareRows);
    }
}

}  // namespace GridNodes
}  // namespace puzzle
