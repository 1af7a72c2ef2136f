// A* over the board grid: routes, costs, the open list's tie-break, cut-off goals.
#include "board/PathFinder.hpp"

#include <gtest/gtest.h>

namespace {

using Cell = PathFinder::Cell;

// A grid with the listed cells walkable.
PathFinder::Grid gridOf(std::initializer_list<std::pair<int, int>> cells) {
    PathFinder::Grid g{};
    for (auto [r, c] : cells) {
        g[r][c] = 3;
    }
    return g;
}

PathFinder finderWith(const PathFinder::Grid& g) {
    PathFinder f(1, PathFinderDirections::Diagonal);
    f.setMap(g);
    return f;
}

} // namespace

TEST(PathFinder, StartEqualToGoalIsAOneCellRoute) {
    PathFinder f = finderWith(gridOf({{5, 5}}));
    EXPECT_EQ(f.findBestWay({5, 5}, {5, 5}), (std::vector<Cell>{{5, 5}}));
}

TEST(PathFinder, DiagonalStepsOnlyAndEachCosts14) {
    // A zig-zag like a staggered path: (10,10) → (11,11) → (12,10) → (13,11).
    PathFinder f = finderWith(gridOf({{10, 10}, {11, 11}, {12, 10}, {13, 11}, {11, 10}}));
    const auto route = f.findBestWay({10, 10}, {13, 11});
    ASSERT_EQ(route, (std::vector<Cell>{{10, 10}, {11, 11}, {12, 10}, {13, 11}}));
    PathNode a, b;
    a.x = 0, a.y = 0, b.x = 1, b.y = 1, b.G = 28;
    EXPECT_EQ(f.getGValue(&a, &b), 42.0f);
}

TEST(PathFinder, UnreachableOrUnwalkableCellsGiveNoRoute) {
    PathFinder f = finderWith(gridOf({{10, 10}, {11, 11}, {20, 20}}));
    EXPECT_TRUE(f.findBestWay({10, 10}, {20, 20}).empty()); // cut off
    EXPECT_TRUE(f.findBestWay({10, 10}, {12, 12}).empty()); // goal not walkable
    EXPECT_TRUE(f.findBestWay({-1, 0}, {10, 10}).empty());  // outside the grid
    EXPECT_TRUE(f.findBestWay({10, 10}, {100, 3}).empty());
    PathFinder empty(1, PathFinderDirections::Diagonal);
    EXPECT_TRUE(empty.findBestWay({0, 0}, {0, 0}).empty());
}

TEST(PathFinder, EqualFTieBreakTakesTheFirstInserted) {
    PathFinder f(1, PathFinderDirections::Diagonal);
    std::vector<PathNode> nodes(3);
    nodes[0].F = 20, nodes[1].F = 10, nodes[2].F = 10;
    std::vector<PathNode*> open{&nodes[0], &nodes[1], &nodes[2]};
    EXPECT_EQ(f.getBestFValue(open), &nodes[1]);
    EXPECT_EQ(open, (std::vector<PathNode*>{&nodes[0], &nodes[2]}));
    nodes[0].F = 999999, nodes[2].F = 1e7f;
    EXPECT_EQ(f.getBestFValue(open), nullptr);
    // In a search: two equally good ways round a diamond; the neighbour linked first
    // (up-left, then down-left, down-right, up-right) is expanded first and gives the route.
    PathFinder diamond = finderWith(gridOf({{10, 10}, {9, 11}, {11, 11}, {10, 12}}));
    EXPECT_EQ(diamond.findBestWay({10, 10}, {10, 12}), (std::vector<Cell>{{10, 10}, {11, 11}, {10, 12}}));
}

TEST(PathFinder, ANewMapReplacesTheGraphAndSearchesLeaveNoState) {
    PathFinder f = finderWith(gridOf({{10, 10}, {11, 11}}));
    EXPECT_EQ(f.findBestWay({10, 10}, {11, 11}).size(), 2u);
    EXPECT_EQ(f.findBestWay({10, 10}, {11, 11}).size(), 2u); // the second search is not confused
    f.setMap(gridOf({{10, 10}}));
    EXPECT_TRUE(f.findBestWay({10, 10}, {11, 11}).empty());
    EXPECT_EQ(f.width(), 100);
}
