#include "BoardMap.hpp"

#include "Scenery.hpp"
#include "assetgen/boards/BoardTiles.hpp"

#include <map>
#include <random>

namespace boardgen {

namespace bt = assetgen::boards;

namespace {

struct CellLinks {
    int mask = 0;    // every neighbour the slab joins
    int mainDir = 0; // the two directions of the stretch the cell belongs to (first one wins)
};

using LinkMap = std::map<std::pair<int, int>, CellLinks>;

void addStretch(LinkMap& links, const std::vector<Cell>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        int dirs = 0;
        if (i > 0) {
            dirs |= directionTo(cells[i], cells[i - 1]);
        }
        if (i + 1 < cells.size()) {
            dirs |= directionTo(cells[i], cells[i + 1]);
        }
        CellLinks& l = links[{cells[i].r, cells[i].c}];
        l.mask |= dirs;
        if (l.mainDir == 0) {
            // An end of the path continues straight on: "dir" always names two directions.
            l.mainDir = (dirs & (dirs - 1)) == 0 ? dirs | bt::opposite(dirs) : dirs;
        }
    }
}

} // namespace

BoardMap composeBoardMap(const BoardSpec& spec, const BoardLayout& layout) {
    BoardMap map(layout.width, layout.height);

    LinkMap links;
    addStretch(links, layout.path);
    for (const SidePath& side : layout.sides) {
        std::vector<Cell> stretch;
        stretch.push_back(layout.path[static_cast<size_t>(layout.indexOf[static_cast<size_t>(side.from)])]);
        stretch.insert(stretch.end(), side.cells.begin(), side.cells.end());
        stretch.push_back(layout.path[static_cast<size_t>(layout.indexOf[static_cast<size_t>(side.to)])]);
        addStretch(links, stretch);
    }
    for (const auto& [rc, l] : links) {
        map.base.set(tileOf({rc.first, rc.second}), static_cast<uint32_t>(bt::pathGid(l.mask, l.mainDir)));
    }

    map.numbers.set(tileOf(layout.path.front()), bt::kStartGid);
    map.numbers.set(tileOf(layout.path.back()), bt::kFinishGid);
    for (int n = 1; n < layout.lastTile(); ++n) {
        const Cell cell = layout.path[static_cast<size_t>(layout.indexOf[static_cast<size_t>(n)])];
        map.numbers.set(tileOf(cell), static_cast<uint32_t>(bt::kNumberGidBase + n));
    }
    for (const SidePath& side : layout.sides) {
        for (const Cell& b : side.blocked) {
            const int mask = links[{b.r, b.c}].mask;
            // The gate stands across the way the side path runs through it.
            const bool alongBackslash = (mask & (bt::DownRight | bt::UpLeft)) == (bt::DownRight | bt::UpLeft);
            map.numbers.set(tileOf(b), alongBackslash ? bt::kBarrierBackslashGid : bt::kBarrierSlashGid);
        }
    }

    // The placeholders start with varied kinds so the map looks finished in an editor; the game
    // draws new ones at set-up anyway.
    std::mt19937 rng(spec.seed);
    std::vector<int> kinds;
    for (int k : bt::kBuildingKinds) {
        if (bt::isPlaceholderKind(k)) {
            kinds.push_back(k);
        }
    }
    for (const Cell& b : layout.buildings) {
        const int kind = kinds[rng() % kinds.size()];
        map.buildings.set(tileOf(b), static_cast<uint32_t>(bt::kBuildingFirstGid + kind));
    }
    map.buildings.set(tileOf(layout.finishBuilding), bt::kBuildingFirstGid + bt::kFinishKind);

    decorate(spec, layout, map);
    return map;
}

} // namespace boardgen
