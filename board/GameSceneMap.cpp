// The board's map: the geometry of its tiles, the set-up of its buildings, the walkability grid
// the path finder walks, the lit path, the shortcut barriers, the building animation and the planets.
#include "board/GameScene.hpp"

#include "board/model/BoardShortcuts.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/TileMapNode.hpp"

#include <algorithm>
#include <array>
#include <string>

using namespace engine;

namespace {

// A building's second picture sits 32 kinds after its first, so kind 10 would alternate with kind
// 42 in its slot.
constexpr int kSecondFrameOffset = 32;
// The lit picture of a "Base" tile has a GID 32 above the plain one; lighting a tile swaps its GID
// and leaves the path grid alone.
constexpr int kLitOffset = 32;

const char* const kBaseLayer = "Base";
const char* const kNumbersLayer = "Numbers";
const char* const kBuildingsLayer = "Buildings";

// Only these kinds in the "Buildings" layer mark a spot to be filled. placeBuildings leaves tiles
// of other kinds as the map drew them.
bool isPlaceholderKind(int kind) {
    return building::isMinigame(kind) || (kind >= building::kJolly && kind <= building::kLollipop);
}

// The lookups answer {-1, -1} when they find nothing, for tile coordinates and positions alike.
// One negative axis is enough to count as none.
bool isNone(Vec2 v) {
    return v.x < 0 || v.y < 0;
}

// The two "Numbers" tiles that bar a closed shortcut.
std::array<Vec2, 2> barriersOf(const BoardShortcut& s) {
    return {Vec2{static_cast<float>(s.barrierX1), static_cast<float>(s.barrierY1)},
            Vec2{static_cast<float>(s.barrierX2), static_cast<float>(s.barrierY2)}};
}

// One character for a cell's direction value in the debug dump. A dot is an unwalkable cell, and X
// shows a non-zero value outside the six listed, which makes an odd "dir" in the map stand out.
char dumpChar(unsigned char dir) {
    switch (dir) {
    case 0:
        return '.';
    case 3:
        return 'v';
    case 5:
        return '\\';
    case 6:
        return '<';
    case 9:
        return '>';
    case 10:
        return '/';
    case 12:
        return '^';
    default:
        return 'X';
    }
}

} // namespace

// Fills tilePositions and tileCoords for each path index and returns the index of the finish.
// Index 0 is the start tile, the numbered tiles follow, and the finish comes one after the highest
// number found. If 40 is the highest number on the map, the finish is index 41. Movement and path
// lighting index these tables, so they need this to have run.
int GameScene::buildPathTable() {
    // The scan starts at the highest number the tables can hold, so the finish stays inside them.
    int lastTile = kTableSize - 2;
    while (lastTile > 0 && isNone(getTilePos(lastTile + kNumberGidBase))) {
        --lastTile;
    }
    // The loop also stops at 0 without having found anything, so the tile is looked up again: the
    // finish gets its own index only behind a tile that exists.
    if (!isNone(getTilePos(lastTile + kNumberGidBase))) {
        ++lastTile;
    }
    for (int j = 0; j <= lastTile; ++j) {
        int gid = j == 0 ? kStartGid : j + kNumberGidBase;
        // The start and the finish carry their own GIDs instead of a number. The finish GID is
        // tried only when no numbered tile answers for the last index.
        if (isNone(getTilePos(gid)) && j == lastTile) {
            gid = kFinishGid;
        }
        const Vec2 pos = getTilePos(gid);
        // A number missing in the middle of the path leaves its two table entries as they were,
        // and the later indices keep their places.
        if (!isNone(pos)) {
            tilePositions[static_cast<size_t>(j)] = pos;
            tileCoords[static_cast<size_t>(j)] = getTileCoord(gid);
        }
    }
    return lastTile;
}

Vec2 GameScene::getTilePos(int gid) const {
    TileLayerNode* layer = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    const Vec2 coord = getTileCoord(gid);
    if (!layer || isNone(coord)) {
        return {-1, -1};
    }
    return layer->getPositionAt(static_cast<int>(coord.x), static_cast<int>(coord.y));
}

// Searches the whole "Numbers" layer column by column, so the cost grows with the map's size and,
// should a GID appear twice, the leftmost column wins, then the lowest y. GID 0 is an empty cell
// and can't be searched for.
Vec2 GameScene::getTileCoord(int gid) const {
    TileLayerNode* layer = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    if (!layer || gid <= 0) {
        return {-1, -1};
    }
    for (int x = 0; x < layer->getLayerWidth(); ++x) {
        for (int y = 0; y < layer->getLayerHeight(); ++y) {
            if (layer->getTileGIDAt(x, y) == static_cast<uint32_t>(gid)) {
                return {static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    return {-1, -1};
}

// The reverse of the lookup by number: from a map coordinate to its path index. The GID becomes
// signed before the subtraction, so an empty cell or a GID below the base comes out negative and
// gives -1 instead of a huge index.
int GameScene::getTileAtPos(Vec2 coord) const {
    TileLayerNode* layer = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    if (!layer) {
        return -1;
    }
    const int n =
        static_cast<int>(layer->getTileGIDAt(static_cast<int>(coord.x), static_cast<int>(coord.y))) -
        kNumberGidBase;
    return n >= 0 && n < kTableSize ? n : -1;
}

void GameScene::randomizeLevel(int) {
    // The match was made with the board's shortcuts, all closed, and only the finish built.
    updatePathMap();
    placeBuildings(nullptr);
}

// Replaces each placeholder with a building and starts its animation slot. The saved pointer
// serves only as a switch: without it kinds are drawn and written into match_, with it they are
// read back from match_, which must therefore already hold the saved match.
void GameScene::placeBuildings(const MatchState* saved) {
    TileLayerNode* layer = map_ ? map_->getLayer(kBuildingsLayer) : nullptr;
    if (!layer) {
        return;
    }
    for (int x = 0; x < layer->getLayerWidth(); ++x) {
        for (int y = 0; y < layer->getLayerHeight(); ++y) {
            if (!isPlaceholderKind(fromGID(static_cast<int>(layer->getTileGIDAt(x, y))))) {
                continue;
            }
            // A new match draws before it looks the tile up, so a seed gives the same board.
            const int drawn = saved ? kNoBuilding : Match::drawBuildingKind(Utils::randVal);
            if (!saved) {
                layer->setTileGID(static_cast<uint32_t>(toGID(drawn)), x, y);
            }
            // A building stands just behind its path tile: the one below it, or below to the left.
            int index = getTileAtPos({static_cast<float>(x), static_cast<float>(y + 1)});
            if (index < 0) {
                index = getTileAtPos({static_cast<float>(x - 1), static_cast<float>(y + 1)});
            }
            if (index < 0 || index >= kTableSize) {
                Utils::DebugFile("aaa stop not found %.0f,%.0f or %.0f,%.0f", double(x), double(y + 1),
                                 double(x - 1), double(y + 1));
                continue;
            }
            const int kind = saved ? match_->buildingAt(index) : drawn;
            if (!saved) {
                match_->setBuilding(index, kind);
            } else if (kind == kNoBuilding) {
                // The saved match has no building on this tile, so the map's placeholder is erased
                // and the slot gets no frames.
                layer->setTileGID(0, x, y);
                continue;
            } else {
                layer->setTileGID(static_cast<uint32_t>(toGID(kind)), x, y);
            }
            BuildingSlot& slot = buildings[static_cast<size_t>(index)];
            slot.frames = {kind, kind + kSecondFrameOffset, -1, -1, -1};
            slot.frameCount = 2;
            slot.frameIndex = 0;
            // The first change falls between 6 and 10 after now on the hiresTime clock: 5 plus a
            // tenth of 10 to 50. The random part keeps the buildings from changing in step.
            slot.nextFrameTime = Utils::hiresTime() + 5 + Utils::randVal(10, 50) / 10.0;
            slot.coord = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
}

// Rebuilds the walkability grid from nothing: all cells blocked, then the directions of the "Base"
// tiles, then the barriers of closed shortcuts on top. The barriers must come last, or the base
// tiles beneath them would make them walkable again. Run it whenever a shortcut's open flag
// changes, since the path finder works from the grid handed over at the end.
void GameScene::updatePathMap() {
    for (auto& row : pathMap_) {
        row.fill(0);
    }
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (base) {
        for (int x = 0; x < base->getLayerWidth(); ++x) {
            for (int y = 0; y < base->getLayerHeight(); ++y) {
                const TmxProperties props = map_->getPropertiesForGID(base->getTileGIDAt(x, y));
                if (props.empty()) {
                    continue;
                }
                const auto dir = props.find("dir");
                // A path tile without its direction is a map error; it stays unwalkable.
                if (dir == props.end() || !std::holds_alternative<int>(dir->second)) {
                    Utils::DebugFile("aaa tile %d,%d has no dir", x, y);
                    continue;
                }
                const PathFinder::Cell cell = tileToCell({static_cast<float>(x), static_cast<float>(y)});
                const int r = static_cast<int>(cell.first), c = static_cast<int>(cell.second);
                if (r < kGridSize && c < kGridSize) {
                    pathMap_[r][c] = static_cast<unsigned char>(std::get<int>(dir->second));
                }
            }
        }
    }
    const std::vector<BoardShortcut> barriers = shortcutsOfBoard(match_->board());
    // Entry i of the board's shortcut list and entry i of the match's list describe the same
    // shortcut; the double bound guards against lists of different length.
    for (size_t i = 0; i < barriers.size() && i < match_->shortcuts().size(); ++i) {
        if (match_->shortcuts()[i].open) {
            continue;
        }
        for (Vec2 blocked : barriersOf(barriers[i])) {
            if (isNone(blocked)) {
                continue;
            }
            const PathFinder::Cell cell = tileToCell(blocked);
            const int r = static_cast<int>(cell.first), c = static_cast<int>(cell.second);
            if (r < kGridSize && c < kGridSize) {
                pathMap_[r][c] = 0;
            }
        }
    }
    // The grid's first index runs across the map, so the outer loop takes the second one and each
    // logged line is one map row.
    for (int c = 0; c < kGridSize; ++c) {
        std::string line(kGridSize, '.');
        for (int r = 0; r < kGridSize; ++r) {
            line[r] = dumpChar(pathMap_[r][c]);
        }
        Utils::DebugFile("%s", line.c_str());
    }
    pathFinder_.setMap(pathMap_);
}

// Odd rows of the map are shifted by half a tile, so the grid counts columns in half tiles. Tile
// (3, 4) becomes cell (6, 4) and tile (3, 5) becomes (7, 5). Cells whose column and row differ in
// parity belong to no tile.
PathFinder::Cell GameScene::tileToCell(Vec2 coord) {
    const int x = static_cast<int>(coord.x), y = static_cast<int>(coord.y);
    return {static_cast<float>(2 * x + (y & 1)), static_cast<float>(y)};
}

// Undoes tileToCell: cell (7, 5) gives (7 - 1) / 2 = 3, so tile (3, 5).
Vec2 GameScene::cellToTile(PathFinder::Cell cell) {
    const int r = static_cast<int>(cell.first), c = static_cast<int>(cell.second);
    return {static_cast<float>((r - (c & 1)) / 2), static_cast<float>(c)};
}

std::vector<PathFinder::Cell> GameScene::findPath(Vec2 a, Vec2 b) {
    return pathFinder_.findBestWay(tileToCell(a), tileToCell(b));
}

// Lighting a tile twice is harmless: GID 5 becomes 37, which lies outside the range 1 to 32 that
// is shifted.
void GameScene::lightTile(Vec2 coord) {
    shiftTileGid(coord, 1, kLitOffset);
}

void GameScene::unlightTile(Vec2 coord) {
    shiftTileGid(coord, kLitOffset, -kLitOffset);
}

void GameScene::shiftTileGid(Vec2 coord, int from, int by) {
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (!base || coord.x < 0 || coord.y < 0 || coord.x >= base->getLayerWidth() ||
        coord.y >= base->getLayerHeight()) {
        return;
    }
    const int x = static_cast<int>(coord.x), y = static_cast<int>(coord.y);
    const int gid = static_cast<int>(base->getTileGIDAt(x, y));
    if (gid >= from && gid < from + kLitOffset) {
        base->setTileGID(static_cast<uint32_t>(gid + by), x, y);
    }
}

// Called each frame by update, but a slot is touched only when its time has come. It writes the
// frame at frameIndex, moves on to the next with wrap-around, and waits another 1 to 10. Slots
// with no frames are tiles without a building.
void GameScene::updateBuildings() {
    TileLayerNode* layer = map_ ? map_->getLayer(kBuildingsLayer) : nullptr;
    if (!layer) {
        return;
    }
    const double now = Utils::hiresTime();
    for (int i = 0; i < match_->lastTile() && i < kTableSize; ++i) {
        BuildingSlot& slot = buildings[static_cast<size_t>(i)];
        if (slot.frameCount <= 0 || slot.nextFrameTime > now) {
            continue;
        }
        layer->setTileGID(static_cast<uint32_t>(toGID(slot.frames[slot.frameIndex])),
                          static_cast<int>(slot.coord.x), static_cast<int>(slot.coord.y));
        slot.frameIndex = (slot.frameIndex + 1) % slot.frameCount;
        slot.nextFrameTime = now + Utils::randVal(10, 100) / 10.0;
    }
}

// Sends the planet from beyond the right edge to x = -300, then calls itself for another crossing
// with new numbers. The random distance of 300 to 5000 delays its appearance, and as the duration
// is drawn separately, the speed differs from crossing to crossing.
void GameScene::randomPlanet(Node* planet) {
    const float distance = static_cast<float>(Utils::randVal(300, 5000));
    const float height = static_cast<float>(Utils::randVal(40, 600));
    const float duration = static_cast<float>(Utils::randVal(40, 90));
    planet->setPosition(Director::instance().getVisibleSize().width + distance, height);
    planet->runAction(Sequence::create({MoveTo::create(duration, {-300, height}),
                                        CallFunc::create([this, planet] { randomPlanet(planet); })}));
}

void GameScene::playSound(const std::string& file) {
    Utils::sharedUtils()->playSound(file);
}

// Both ends are clamped because they index tileCoords directly. Tiles lit earlier stay lit, so a
// walk of several hops adds its stretches up until unlightPath.
void GameScene::lightPath(int from, int to) {
    from = std::clamp(from, 0, match_->lastTile());
    to = std::clamp(to, 0, match_->lastTile());
    for (const PathFinder::Cell& cell : findPath(tileCoords[from], tileCoords[to])) {
        lightTile(cellToTile(cell));
    }
}

// Nothing records which tiles were lit, so the whole layer is swept.
void GameScene::unlightPath() {
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (!base) {
        return;
    }
    for (int x = 0; x < base->getLayerWidth(); ++x) {
        for (int y = 0; y < base->getLayerHeight(); ++y) {
            unlightTile({static_cast<float>(x), static_cast<float>(y)});
        }
    }
}

// Takes the barrier tiles off the map and rebuilds the grid. The match must have marked the
// shortcut open beforehand, because updatePathMap reads that flag and would otherwise block the
// same cells again.
void GameScene::showShortcutOpen(int shortcut) {
    const std::vector<BoardShortcut> barriers = shortcutsOfBoard(match_->board());
    TileLayerNode* numbers = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    if (numbers && shortcut >= 0 && shortcut < static_cast<int>(barriers.size())) {
        for (Vec2 blocked : barriersOf(barriers[static_cast<size_t>(shortcut)])) {
            if (!isNone(blocked)) {
                numbers->removeTileAt(static_cast<int>(blocked.x), static_cast<int>(blocked.y));
            }
        }
    }
    updatePathMap();
}
