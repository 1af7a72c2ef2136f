#pragma once
// The board's path finder as the game specifies it, for checking the maps before the game's own
// PathFinder exists: A* over the 100 × 100 grid with diagonal links, step cost 14, the
// 10/14 octile estimate and a plain open list scanned front to back (the first of equal F wins).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kqtest {

// A grid cell (r, c): r = 2x + (y AND 1), c = y.
using GridCell = std::pair<int, int>;
// The walkability grid, indexed [r][c]; 0 = not walkable.
using GridMap = std::array<std::array<uint8_t, 100>, 100>;

class GridPathFinder {
public:
    // Builds the graph of the walkable cells and links each to its diagonal neighbours.
    explicit GridPathFinder(const GridMap& map);
    // The route from start to goal, both included; empty when either is not walkable or unreachable.
    std::vector<GridCell> findBestWay(GridCell start, GridCell goal);

private:
    struct Node {
        int id = 0;
        int r = 0, c = 0;
        std::vector<Node*> neighbours;
        Node* parent = nullptr;
        bool open = false, closed = false;
        float g = 0, f = 0, h = 0;
    };
    Node* takeBest();

    std::vector<Node> nodes_;
    std::array<std::array<Node*, 100>, 100> grid_{};
    std::vector<Node*> openList_;
};

} // namespace kqtest
