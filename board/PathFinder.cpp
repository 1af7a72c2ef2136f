/*
 * Runs an A* search over a 0/1 grid. setMap builds one node per walkable cell and checkDirections
 * links them; findBestWay then expands nodes from the open list until the goal comes out of it,
 * and walks the parent links back. The nodes outlive a search, so findBestWay clears their flags
 * and parents before it returns. Until setMap has run the size is 0 by 0, and every search returns
 * an empty route.
 */
#include "board/PathFinder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kNoBound = 999999.0f;

} // namespace

PathFinder::PathFinder(PathFinderType type, PathFinderDirections directions)
    : type_(type), directions_(directions) {}

PathNode* PathFinder::nodeAt(int r, int c) const {
    if (r < 0 || c < 0 || r >= width_ || c >= height_) {
        return nullptr;
    }
    return grid_[r][c];
}

// Clearing nodes_ frees the old graph, so grid_ holds stale pointers until the loop has rewritten
// all its cells. Linking waits for the end because a cell's neighbours to the right and below
// don't exist earlier.
void PathFinder::setMap(const Grid& map) {
    nodes_.clear();
    width_ = height_ = kSize;
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (map[r][c] == 0) {
                grid_[r][c] = nullptr;
                continue;
            }
            auto node = std::make_unique<PathNode>();
            node->id = static_cast<int>(nodes_.size());
            node->x = static_cast<float>(r);
            node->y = static_cast<float>(c);
            grid_[r][c] = node.get();
            nodes_.push_back(std::move(node));
        }
    }
    checkDirections(kSize, kSize);
}

// The step order decides the order in which neighbours enter the open list, and so which of
// several equally cheap routes is found. Blocked and off-grid cells give nullptr from nodeAt and
// are not linked.
void PathFinder::checkDirections(int width, int height) {
    static constexpr int orthogonal[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    static constexpr int diagonal[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int r = 0; r < width; ++r) {
        for (int c = 0; c < height; ++c) {
            PathNode* node = nodeAt(r, c);
            if (!node) {
                continue;
            }
            node->neighbours.clear();
            auto link = [&](const int(&steps)[4][2]) {
                for (const auto& s : steps) {
                    if (PathNode* n = nodeAt(r + s[0], c + s[1])) {
                        node->neighbours.push_back(n);
                    }
                }
            };
            if (directions_ != PathFinderDirections::Diagonal) {
                link(orthogonal);
            }
            if (directions_ != PathFinderDirections::Orthogonal) {
                link(diagonal);
            }
        }
    }
}

PathNode* PathFinder::getBestFValue(std::vector<PathNode*>& open) {
    float best = kNoBound;
    auto chosen = open.end();
    for (auto it = open.begin(); it != open.end(); ++it) {
        // Strictly less keeps the first inserted of equal nodes. kNoBound has to stay above any
        // real F: a route over all 10,000 cells costs under 140,000.
        if ((*it)->F < best) {
            best = (*it)->F;
            chosen = it;
        }
    }
    if (chosen == open.end()) {
        return nullptr;
    }
    PathNode* node = *chosen;
    open.erase(chosen);
    return node;
}

// Only meant for adjacent cells: a shared row or column costs 10, a diagonal step 14, about 10
// times the root of 2.
float PathFinder::getGValue(const PathNode* node, const PathNode* previous) const {
    const bool straight = node->x == previous->x || node->y == previous->y;
    return (straight ? 10.0f : 14.0f) + previous->G;
}

// The cost on an empty grid: for dx 5 and dy 2, two diagonal and three straight steps, 28 + 30 =
// 58. It never exceeds the real cost, so a closed node needs no second visit.
void PathFinder::setHValue(PathNode* node, const PathNode* goal) const {
    const int dx = static_cast<int>(std::fabs(node->x - goal->x));
    const int dy = static_cast<int>(std::fabs(node->y - goal->y));
    node->H = static_cast<float>(10 * std::abs(dx - dy) + 14 * std::min(dx, dy));
}

std::vector<PathFinder::Cell> PathFinder::findBestWay(Cell startCell, Cell goalCell) {
    openList_.clear();
    closedList_.clear();
    const int sr = static_cast<int>(startCell.first), sc = static_cast<int>(startCell.second);
    const int gr = static_cast<int>(goalCell.first), gc = static_cast<int>(goalCell.second);
    PathNode* start = nodeAt(sr, sc);
    PathNode* goal = nodeAt(gr, gc);
    if (!start || !goal) {
        return {};
    }
    // The start's values may be left from an earlier search: it counts as reached at no cost.
    start->G = 0;
    setHValue(start, goal);
    start->F = start->H;
    start->open = true;
    openList_.push_back(start);
    for (;;) {
        PathNode* current = getBestFValue(openList_);
        if (!current || current == goal) {
            break;
        }
        current->open = false;
        current->closed = true;
        closedList_.push_back(current);
        for (PathNode* n : current->neighbours) {
            const float g = getGValue(n, current);
            if (n->closed) {
                continue;
            }
            // A cheaper way to a waiting node changes its parent, G and F; H depends only on the
            // cell and stays.
            if (n->open) {
                if (g < n->G) {
                    n->parent = current;
                    n->G = g;
                    n->F = g + n->H;
                }
                continue;
            }
            n->parent = current;
            setHValue(n, goal);
            n->G = g;
            n->F = g + n->H;
            n->open = true;
            openList_.push_back(n);
        }
    }
    std::vector<Cell> route{{goal->x, goal->y}};
    const PathNode* last = goal;
    for (const PathNode* p = goal->parent; p; p = p->parent) {
        route.emplace_back(p->x, p->y);
        last = p;
    }
    // An unreached goal has no parent, so the walk stops at the goal itself and the route is
    // emptied. When start and goal are the same cell, the route is that one cell.
    if (last->id != start->id) {
        route.clear();
    }
    for (auto& node : nodes_) {
        node->open = node->closed = false;
        node->parent = nullptr;
    }
    openList_.clear();
    closedList_.clear();
    std::reverse(route.begin(), route.end());
    return route;
}
