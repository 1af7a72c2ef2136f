#pragma once
// A* over the board's 100 × 100 grid of walkable cells. The open list is a plain list scanned in
// full: the board's routes are short, and the scan fixes the tie-break (first inserted wins).
#include <array>
#include <memory>
#include <utility>
#include <vector>

// Which neighbours a cell is linked to.
enum class PathFinderDirections { Diagonal = 0, Orthogonal = 1, All = 2 };

// A tag kept by the finder; the search does not depend on it.
using PathFinderType = int;

// One walkable cell of the grid.
struct PathNode {
    int id = 0;         // running number of the walkable cell, row-major
    float x = 0, y = 0; // the cell (r, c)
    std::vector<PathNode*> neighbours;
    PathNode* parent = nullptr;
    bool open = false, closed = false;
    float G = 0, F = 0, H = 0;
};

class PathFinder {
public:
    static constexpr int kSize = 100;
    using Grid = std::array<std::array<unsigned char, kSize>, kSize>; // [r][c], 0 = not walkable
    using Cell = std::pair<float, float>;

    // An empty finder: no nodes until setMap.
    PathFinder(PathFinderType type, PathFinderDirections directions);
    // Replaces the graph by one built from the grid and links it.
    void setMap(const Grid& map);
    // Links every node to its existing neighbours, in the fixed order.
    void checkDirections(int width, int height);
    // The cells of the cheapest route, start first and goal last; empty when there is none.
    std::vector<Cell> findBestWay(Cell start, Cell goal);
    // Takes the node of lowest F out of the open list (first inserted among equals); nullptr when none.
    PathNode* getBestFValue(std::vector<PathNode*>& open);
    // Step cost from previous to node plus previous's G.
    float getGValue(const PathNode* node, const PathNode* previous) const;
    // Sets the node's estimated cost to the goal.
    void setHValue(PathNode* node, const PathNode* goal) const;

    int width() const { return width_; }
    int height() const { return height_; }
    PathFinderType type() const { return type_; }
    PathFinderDirections directions() const { return directions_; }

private:
    PathNode* nodeAt(int r, int c) const;
    std::array<std::array<PathNode*, kSize>, kSize> grid_{};
    std::vector<std::unique_ptr<PathNode>> nodes_; // owns every node of the grid
    PathFinderType type_;
    PathFinderDirections directions_;
    int width_ = 0, height_ = 0;
    std::vector<PathNode*> openList_;
    std::vector<PathNode*> closedList_;
};
