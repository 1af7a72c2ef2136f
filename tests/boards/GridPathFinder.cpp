/*
 * Finds routes over a 100 × 100 grid with A*, moving along diagonals only. The constructor turns
 * the non-zero cells into nodes and links them once; findBestWay then searches that graph, with
 * takeBest choosing the next node from the open list. The nodes themselves carry the search state,
 * so two searches on one object must not overlap.
 */
#include "GridPathFinder.hpp"

#include <algorithm>
#include <cstdlib>

namespace kqtest {

GridPathFinder::GridPathFinder(const GridMap& map) {
    int count = 0;
    for (const auto& row : map) {
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](uint8_t v) { return v != 0; }));
    }
    // Reserving the full count keeps nodes_ from reallocating while it is filled; grid_ and the
    // neighbour lists hold raw pointers into it, which a move would leave dangling.
    nodes_.reserve(static_cast<size_t>(count));
    for (int r = 0; r < 100; ++r) {
        for (int c = 0; c < 100; ++c) {
            if (map[r][c] != 0) {
                Node& n = nodes_.emplace_back();
                n.id = static_cast<int>(nodes_.size()) - 1;
                n.r = r;
                n.c = c;
                grid_[r][c] = &n;
            }
        }
    }
    // Linking order for the diagonal neighbours: (r-1, c-1), (r+1, c-1), (r+1, c+1), (r-1, c+1).
    const int order[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (Node& n : nodes_) {
        for (const auto& d : order) {
            const int r = n.r + d[0], c = n.c + d[1];
            if (r >= 0 && r < 100 && c >= 0 && c < 100 && grid_[r][c] != nullptr) {
                n.neighbours.push_back(grid_[r][c]);
            }
        }
    }
}

GridPathFinder::Node* GridPathFinder::takeBest() {
    float best = 999999.0f;
    auto kept = openList_.end();
    for (auto it = openList_.begin(); it != openList_.end(); ++it) {
        if ((*it)->f < best) {
            best = (*it)->f;
            kept = it;
        }
    }
    if (kept == openList_.end()) {
        return nullptr;
    }
    Node* n = *kept;
    openList_.erase(kept);
    return n;
}

std::vector<GridCell> GridPathFinder::findBestWay(GridCell startCell, GridCell goalCell) {
    openList_.clear();
    auto inside = [](GridCell p) { return p.first >= 0 && p.first < 100 && p.second >= 0 && p.second < 100; };
    if (!inside(startCell) || !inside(goalCell)) {
        return {};
    }
    Node* start = grid_[startCell.first][startCell.second];
    Node* goal = grid_[goalCell.first][goalCell.second];
    if (start == nullptr || goal == nullptr) {
        return {};
    }
    start->g = 0;
    start->open = true;
    openList_.push_back(start);
    for (;;) {
        Node* current = takeBest();
        if (current == nullptr || current == goal) {
            break;
        }
        current->open = false;
        current->closed = true;
        for (Node* n : current->neighbours) {
            const float step = (n->r == current->r || n->c == current->c) ? 10.0f : 14.0f;
            const float g = step + current->g;
            if (n->closed) {
                continue;
            }
            if (n->open) {
                if (g < n->g) {
                    n->parent = current;
                    n->g = g;
                    n->f = g + n->h;
                }
                continue;
            }
            const int dx = std::abs(n->r - goal->r), dy = std::abs(n->c - goal->c);
            n->parent = current;
            // For dx = 5 and dy = 3 this gives 10 * 2 + 14 * 3 = 62. The links need at least 5
            // steps of 14, so 70, and the estimate stays below the real cost.
            n->h = static_cast<float>(10 * std::abs(dx - dy) + 14 * std::min(dx, dy));
            n->g = g;
            n->f = g + n->h;
            n->open = true;
            openList_.push_back(n);
        }
    }
    std::vector<GridCell> route{{goal->r, goal->c}};
    const Node* last = goal;
    for (const Node* p = goal->parent; p != nullptr; p = p->parent) {
        route.push_back({p->r, p->c});
        last = p;
    }
    // An unreached goal has no parent, so the walk stops at the goal itself and the route is
    // dropped. When start and goal are the same cell, the route is that one cell.
    if (last->id != start->id) {
        route.clear();
    }
    // Old flags or parents would spoil the next search. The costs may stay, because g, h and f are
    // written when a node enters the list; only the start keeps an old f, and it is alone there
    // when picked.
    for (Node& n : nodes_) {
        n.open = n.closed = false;
        n.parent = nullptr;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

} // namespace kqtest
