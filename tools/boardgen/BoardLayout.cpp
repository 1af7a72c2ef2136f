/*
 * Turns a parsed description into a checked layout by walking its steps over a grid of cells where
 * each step is diagonal. The main path is walked first, then numbered, then the side paths are
 * added, and only then are links checked and buildings placed, because the later stages read what
 * the earlier ones stored. The stages share the layout being built, a table of linked cells and a
 * table of numbered cells. The first broken rule stops the work. Messages name tile coordinates,
 * as the description does, while the work itself is done in cells.
 */
#include "BoardLayout.hpp"

#include "assetgen/boards/BoardTiles.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace boardgen {

using assetgen::boards::Dir;

// Tile (3, 5) becomes cell (7, 5): x is doubled and odd rows move half a tile, one unit of r, to
// the right.
Cell cellOf(TileCoord t) {
    return {2 * t.x + (t.y & 1), t.y};
}

// A tile's r and c are both even or both odd, and a step keeps that, so the division is exact: (7
// - 1) / 2 = 3.
TileCoord tileOf(Cell cell) {
    return {(cell.r - (cell.c & 1)) / 2, cell.c};
}

Cell step(Cell cell, int dir) {
    switch (dir) {
    case Dir::DownRight:
        return {cell.r + 1, cell.c + 1};
    case Dir::DownLeft:
        return {cell.r - 1, cell.c + 1};
    case Dir::UpLeft:
        return {cell.r - 1, cell.c - 1};
    // Any value that is not one of the three above goes up-right, so callers must pass a single
    // direction bit.
    default:
        return {cell.r + 1, cell.c - 1};
    }
}

int directionTo(Cell a, Cell b) {
    for (int dir : {Dir::DownRight, Dir::DownLeft, Dir::UpLeft, Dir::UpRight}) {
        if (step(a, dir) == b) {
            return dir;
        }
    }
    return 0;
}

namespace {

struct CellLess {
    bool operator()(const Cell& a, const Cell& b) const { return a.r != b.r ? a.r < b.r : a.c < b.c; }
};

std::string describe(Cell cell) {
    const TileCoord t = tileOf(cell);
    return "(" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")";
}

// Good for one run: the stages append to out_, and run() moves it out at the end. spec_ is a
// reference, so the description must outlive the object.
class Builder {
public:
    Builder(const BoardSpec& spec, std::string* error) : spec_(spec), error_(error) {}

    std::optional<BoardLayout> run() {
        out_.width = spec_.width;
        out_.height = spec_.height;
        if (2 * spec_.width > 100 || spec_.height > 100) {
            return fail("the map must fit the 100 × 100 grid");
        }
        if (!walkMainPath() || !numberTiles() || !walkSidePaths() || !checkLinks() || !placeBuildings()) {
            return std::nullopt;
        }
        return std::move(out_);
    }

private:
    std::nullopt_t fail(const std::string& why) {
        if (error_) {
            *error_ = why;
        }
        return std::nullopt;
    }

    bool inside(Cell cell) const {
        return cell.c >= 0 && cell.c < spec_.height && cell.r >= 0 && cell.r < 2 * spec_.width;
    }

    // path[k] is the cell reached after k steps, which lets the step counts in numberedAfter serve
    // as positions in path.
    bool walkMainPath() {
        Cell at = cellOf(spec_.start);
        out_.path.push_back(at);
        for (int dir : spec_.steps) {
            at = step(at, dir);
            out_.path.push_back(at);
        }
        std::set<Cell, CellLess> seen;
        for (const Cell& cell : out_.path) {
            if (!inside(cell)) {
                fail("the main path leaves the map at " + describe(cell));
                return false;
            }
            if (!seen.insert(cell).second) {
                fail("the main path crosses itself at " + describe(cell));
                return false;
            }
            // Naming the entry creates it, and having one is what makes a cell walkable.
            links_[cell];
        }
        for (size_t i = 0; i + 1 < out_.path.size(); ++i) {
            link(out_.path[i], out_.path[i + 1]);
        }
        return true;
    }

    void link(Cell a, Cell b) {
        links_[a].insert(b);
        links_[b].insert(a);
    }

    bool numberTiles() {
        out_.indexOf.push_back(0);
        int previous = 0;
        for (int after : spec_.numberedAfter) {
            // previous starts at 0, so the start cannot be numbered; two marks on one tile and a
            // mark on the finish are refused too.
            if (after <= previous || after >= static_cast<int>(spec_.steps.size())) {
                fail("number " + std::to_string(out_.indexOf.size()) +
                     " must come after the previous one and before the finish");
                return false;
            }
            out_.indexOf.push_back(after);
            previous = after;
        }
        out_.indexOf.push_back(static_cast<int>(out_.path.size()) - 1);
        const int highest = static_cast<int>(spec_.numberedAfter.size());
        if (highest > assetgen::boards::kMaxNumber) {
            fail("more than 48 numbered tiles");
            return false;
        }
        // With three numbered tiles indexOf holds five entries and lastTile() is 4, which is what
        // the tiles statement has to say.
        if (spec_.tiles != out_.lastTile()) {
            fail("the finish is tile " + std::to_string(out_.lastTile()) + ", the description says " +
                 std::to_string(spec_.tiles));
            return false;
        }
        for (int n = 1; n <= highest; ++n) {
            numberAt_[out_.path[static_cast<size_t>(out_.indexOf[static_cast<size_t>(n)])]] = n;
        }
        return true;
    }

    Cell tileCell(int index) const {
        return out_.path[static_cast<size_t>(out_.indexOf[static_cast<size_t>(index)])];
    }

    bool walkSidePaths() {
        // A separate set of main cells is needed because links_ takes in the side cells as well.
        const std::set<Cell, CellLess> mainCells(out_.path.begin(), out_.path.end());
        for (const auto& s : spec_.shortcuts) {
            const std::string name = "shortcut " + std::to_string(s.from) + " → " + std::to_string(s.to);
            if (s.from < 1 || s.to <= s.from || s.to >= out_.lastTile()) {
                fail(name + ": its tiles must be numbered tiles in walking order");
                return false;
            }
            SidePath side;
            side.from = s.from;
            side.to = s.to;
            Cell at = tileCell(s.from);
            Cell previous = at;
            for (size_t i = 0; i < s.steps.size(); ++i) {
                at = step(at, s.steps[i]);
                if (!inside(at)) {
                    fail(name + " leaves the map at " + describe(at));
                    return false;
                }
                link(previous, at);
                previous = at;
                // The last step has to land on the main path at tile `to`, so it skips these tests
                // and is not stored: four steps give three cells.
                if (i + 1 < s.steps.size()) {
                    if (mainCells.count(at) != 0) {
                        fail(name + " runs onto the main path at " + describe(at));
                        return false;
                    }
                    if (std::find(side.cells.begin(), side.cells.end(), at) != side.cells.end()) {
                        fail(name + " crosses itself at " + describe(at));
                        return false;
                    }
                    side.cells.push_back(at);
                }
            }
            if (!(at == tileCell(s.to))) {
                fail(name + " ends at " + describe(at) + ", not on tile " + std::to_string(s.to) + " " +
                     describe(tileCell(s.to)));
                return false;
            }
            // If `from` sits at position 5 and `to` at 12, the main way is 7 steps and the
            // shortcut may take 6 at most.
            const int mainSteps =
                out_.indexOf[static_cast<size_t>(s.to)] - out_.indexOf[static_cast<size_t>(s.from)];
            if (static_cast<int>(s.steps.size()) >= mainSteps) {
                fail(name + " takes " + std::to_string(s.steps.size()) + " steps, the main path only " +
                     std::to_string(mainSteps));
                return false;
            }
            for (int b = 0; b < 2; ++b) {
                side.blocked[b] = cellOf(s.blocked[b]);
                if (std::find(side.cells.begin(), side.cells.end(), side.blocked[b]) == side.cells.end()) {
                    fail(name + ": blocked tile " + describe(side.blocked[b]) + " is not on its side path");
                    return false;
                }
            }
            out_.sides.push_back(std::move(side));
        }
        return true;
    }

    // Every two walkable cells that touch must be meant to: the path finder would otherwise cut
    // across from one stretch of path to another.
    bool checkLinks() {
        // A path of dr, dl, ul, for example, ends on the cell down-left of its start, so the two
        // touch with no link between them and the layout is refused.
        for (const auto& [cell, linked] : links_) {
            for (int dir : {Dir::DownRight, Dir::DownLeft, Dir::UpLeft, Dir::UpRight}) {
                const Cell n = step(cell, dir);
                if (links_.count(n) != 0 && linked.count(n) == 0) {
                    fail("path tiles " + describe(cell) + " and " + describe(n) +
                         " touch but are not linked");
                    return false;
                }
            }
        }
        return true;
    }

    bool walkable(Cell cell) const { return links_.count(cell) != 0; }

    // The numbered tile a placeholder at `cell` attaches to: the tile below it, else below-left.
    int attachedNumber(Cell cell) const {
        // The offsets are in tile coordinates, so what they reach depends on the row. From (4, 2),
        // r = 8, they give r = 9 and r = 7, the down-right and down-left neighbours. From (4, 3),
        // r = 9, they give r = 8 and r = 6, so the down-right neighbour at r = 10 is not looked
        // at.
        const TileCoord t = tileOf(cell);
        for (const TileCoord& below : {TileCoord{t.x, t.y + 1}, TileCoord{t.x - 1, t.y + 1}}) {
            if (below.x < 0 || below.x >= spec_.width || below.y >= spec_.height) {
                continue;
            }
            if (auto it = numberAt_.find(cellOf(below)); it != numberAt_.end()) {
                return it->second;
            }
        }
        return -1;
    }

    bool freeForBuilding(Cell cell) const {
        return inside(cell) && !walkable(cell) &&
               std::find(out_.buildings.begin(), out_.buildings.end(), cell) == out_.buildings.end();
    }

    // How many path cells a building at `cell` would stand in front of (rows above it).
    int hiddenPathCells(Cell cell) const {
        int hidden = 0;
        for (const Cell& behind :
             {Cell{cell.r - 1, cell.c - 1}, Cell{cell.r + 1, cell.c - 1}, Cell{cell.r, cell.c - 2}}) {
            hidden += walkable(behind) ? 1 : 0;
        }
        return hidden;
    }

    bool placeBuildings() {
        const int highest = out_.lastTile() - 1;
        // Going in order of n puts the building of tile n at buildings[n - 1]. A place once taken
        // is not reconsidered, so an early choice can leave a later tile without one.
        for (int n = 1; n <= highest; ++n) {
            const Cell tile = tileCell(n);
            std::optional<Cell> best;
            for (const Cell& candidate : {Cell{tile.r - 1, tile.c - 1}, Cell{tile.r + 1, tile.c - 1}}) {
                if (!freeForBuilding(candidate) || attachedNumber(candidate) != n) {
                    continue;
                }
                // Only a strictly smaller count replaces the first candidate, so a tie keeps the
                // up-left place.
                if (!best || hiddenPathCells(candidate) < hiddenPathCells(*best)) {
                    best = candidate;
                }
            }
            if (!best) {
                fail("tile " + std::to_string(n) + " " + describe(tile) +
                     " has no free place for its building");
                return false;
            }
            out_.buildings.push_back(*best);
        }
        const Cell finish = out_.path.back();
        for (int dir : {Dir::UpRight, Dir::UpLeft, Dir::DownRight, Dir::DownLeft}) {
            const Cell candidate = step(finish, dir);
            // The finish building must attach to no numbered tile, hence the test for -1.
            if (freeForBuilding(candidate) && attachedNumber(candidate) < 0) {
                out_.finishBuilding = candidate;
                return true;
            }
        }
        fail("the finish has no free place for its building");
        return false;
    }

    const BoardSpec& spec_;
    std::string* error_;
    BoardLayout out_;
    // Keys are the walkable cells, values the neighbours each was joined to; link() enters both
    // directions.
    std::map<Cell, std::set<Cell, CellLess>, CellLess> links_;
    // The inverse of indexOf for numbered tiles only; start and finish are not in it.
    std::map<Cell, int, CellLess> numberAt_;
};

} // namespace

std::optional<BoardLayout> buildLayout(const BoardSpec& spec, std::string* error) {
    return Builder(spec, error).run();
}

} // namespace boardgen
