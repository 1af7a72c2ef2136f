/*
 * Lays a ground tile under the whole board, then fills free cells with a few spaced landmarks and
 * after them with smaller scenery. Decorator first records which cells the layout occupies and how
 * far each lies from the path, and the placing passes read those two tables. Smooth noise shapes
 * the large patches, while one shared random generator settles single cells. An extra draw
 * anywhere therefore changes what follows it for the same seed.
 */
#include "Scenery.hpp"

#include "assetgen/boards/BoardTiles.hpp"

#include <cmath>
#include <deque>
#include <random>
#include <utility>

namespace boardgen {

namespace bt = assetgen::boards;

namespace {

// Smooth value noise in [0, 1) over map pixels, so patches look the same size on screen.
class Noise {
public:
    Noise(uint32_t seed, float scale) : seed_(seed), scale_(scale) {}

    float at(Cell cell) const {
        const float x = static_cast<float>(cell.r * bt::kTileWidth / 2) / scale_;
        const float y = static_cast<float>(cell.c * bt::kTileHeight / 2) / scale_;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
        const float top = lerp(lattice(x0, y0), lattice(x0 + 1, y0), fx);
        const float bottom = lerp(lattice(x0, y0 + 1), lattice(x0 + 1, y0 + 1), fx);
        return lerp(top, bottom, fy);
    }

private:
    // Eases the blend so its slope is zero at both ends, which hides creases where lattice squares
    // meet; 0.25 becomes 0.15625.
    static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    static float lerp(float a, float b, float t) { return a + (b - a) * t; }

    // Hashes a corner to a fixed value, so neighbouring squares agree on shared corners and the
    // noise has no seams. Taking 16 bits over 65536 keeps the result below 1.
    float lattice(int x, int y) const {
        uint32_t h =
            seed_ ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffu) / 65536.0f;
    }

    uint32_t seed_;
    float scale_;
};

// Picks one entry of a weighted list.
template <typename T> T pick(std::mt19937& rng, std::initializer_list<std::pair<T, int>> choices) {
    int total = 0;
    for (const auto& c : choices) {
        total += c.second;
    }
    // The weights must add up to more than zero. With weights 5, 2 and 3, a roll of 6 drops to 1
    // after the first entry and to -1 after the second, so the second is picked.
    int roll = static_cast<int>(rng() % static_cast<uint32_t>(total));
    for (const auto& c : choices) {
        if ((roll -= c.second) < 0) {
            return c.first;
        }
    }
    return choices.begin()->first;
}

float chance(std::mt19937& rng) {
    return static_cast<float>(rng() % 10000u) / 10000.0f;
}

class Decorator {
public:
    // Each noise gets its own seed, so that tone, biome and density patches do not line up.
    Decorator(const BoardSpec& spec, const BoardLayout& layout, BoardMap& map)
        : spec_(spec), layout_(layout), map_(map), rng_(spec.seed * 7919u + 17u),
          tones_(spec.seed + 1u, 170.0f), biome_(spec.seed + 2u, 230.0f), density_(spec.seed + 3u, 120.0f),
          cells_(static_cast<size_t>(2 * layout.width * layout.height), 0),
          distance_(static_cast<size_t>(2 * layout.width * layout.height), -1) {}

    // The order matters: distances spread from the cells marked as path, and landmarks go before
    // the small scenery, which would otherwise take free cells they need.
    void run() {
        markOccupied();
        measureDistances();
        layGround();
        placeLandmarks();
        placeScenery();
    }

private:
    enum Use : uint8_t { Free = 0, Path = 1, Building = 2, Decor = 3 };

    // Staggered rows use every second r: r and c must be both even or both odd, so r = 4, c = 2 is
    // a cell and r = 5, c = 2 is not.
    bool inside(Cell cell) const {
        return cell.c >= 0 && cell.c < layout_.height && cell.r >= 0 && cell.r < 2 * layout_.width &&
               ((cell.r ^ cell.c) & 1) == 0;
    }
    // With width 10, r = 5 and c = 3 give 3 * 20 + 5 = 65. Half of the slots match no cell and
    // stay unused.
    size_t index(Cell cell) const { return static_cast<size_t>(cell.c * 2 * layout_.width + cell.r); }
    // Cells off the board count as free, so clearBehind can look past the edges.
    uint8_t use(Cell cell) const { return inside(cell) ? cells_[index(cell)] : static_cast<uint8_t>(Free); }

    void markOccupied() {
        for (const Cell& c : layout_.path) {
            cells_[index(c)] = Path;
        }
        for (const SidePath& side : layout_.sides) {
            for (const Cell& c : side.cells) {
                cells_[index(c)] = Path;
            }
        }
        // Marked after the path, so a cell listed in both counts as a building and starts no
        // distance search.
        for (const Cell& c : layout_.buildings) {
            cells_[index(c)] = Building;
        }
        cells_[index(layout_.finishBuilding)] = Building;
    }

    // Steps from each cell to the nearest path tile.
    void measureDistances() {
        // Breadth-first search from all path cells at once: the first visit comes by a shortest
        // way, so a distance is set once and -1 means not visited. Buildings do not block the
        // spread.
        std::deque<Cell> queue;
        forEachCell([&](Cell c) {
            if (cells_[index(c)] == Path) {
                distance_[index(c)] = 0;
                queue.push_back(c);
            }
        });
        while (!queue.empty()) {
            const Cell c = queue.front();
            queue.pop_front();
            for (int dir : {bt::DownRight, bt::DownLeft, bt::UpLeft, bt::UpRight}) {
                const Cell n = step(c, dir);
                if (inside(n) && distance_[index(n)] < 0) {
                    distance_[index(n)] = distance_[index(c)] + 1;
                    queue.push_back(n);
                }
            }
        }
    }

    template <typename F> void forEachCell(F&& f) const {
        for (int y = 0; y < layout_.height; ++y) {
            for (int x = 0; x < layout_.width; ++x) {
                f(cellOf({x, y}));
            }
        }
    }

    void layGround() {
        forEachCell([&](Cell c) {
            // The jitter of up to 0.06 either way frays the borders between tones: a noise value
            // of 0.48 can land in Tone1 or Tone2.
            const float t = tones_.at(c) + (chance(rng_) - 0.5f) * 0.12f;
            bt::Ground g = t < 0.3f   ? bt::Ground::Tone0
                           : t < 0.5f ? bt::Ground::Tone1
                           : t < 0.7f ? bt::Ground::Tone2
                                      : bt::Ground::Tone3;
            // About 3.5% of cells get a crater or pits and the next 12.5% a surface mark; the rest
            // keep their tone.
            const float roll = chance(rng_);
            if (roll < 0.035f) {
                g = pick<bt::Ground>(
                    rng_, {{bt::Ground::SmallCrater, 5}, {bt::Ground::Crater, 2}, {bt::Ground::Pits, 3}});
            } else if (roll < 0.16f) {
                g = pick<bt::Ground>(rng_, {{bt::Ground::Speckles, 4},
                                            {bt::Ground::Dust, 3},
                                            {bt::Ground::Cracks, 2},
                                            {bt::Ground::Ripples, 3},
                                            {bt::Ground::Streak, 2}});
            }
            map_.ground.set(tileOf(c), static_cast<uint32_t>(bt::kGroundFirstGid + static_cast<int>(g)));
        });
    }

    // A tall thing at `cell` rises over the three cells above it: none of them may be path or building.
    bool clearBehind(Cell cell) const {
        // Neighbouring rows are shifted by half a tile, so these are the two diagonal neighbours
        // one row up and the cell straight above, two rows up. Decor there is no obstacle.
        for (const Cell& behind :
             {Cell{cell.r - 1, cell.c - 1}, Cell{cell.r + 1, cell.c - 1}, Cell{cell.r, cell.c - 2}}) {
            const uint8_t u = use(behind);
            if (u == Path || u == Building) {
                return false;
            }
        }
        return true;
    }

    void put(Cell cell, bt::Scenery s) {
        map_.buildings.set(tileOf(cell), static_cast<uint32_t>(bt::kSceneryFirstGid + static_cast<int>(s)));
        cells_[index(cell)] = Decor;
    }

    // A few big landmarks far from the path, well apart from each other.
    void placeLandmarks() {
        std::vector<Cell> placed;
        // A height of 60 asks for 5. The attempt limit ends the search on crowded boards, which
        // then get fewer.
        const int wanted = 2 + layout_.height / 20;
        for (int attempt = 0; attempt < 4000 && static_cast<int>(placed.size()) < wanted; ++attempt) {
            // Braces fix the order of the two draws, x before y; as plain function arguments their
            // order would be unspecified.
            const Cell c = cellOf({static_cast<int>(rng_() % static_cast<uint32_t>(layout_.width)),
                                   static_cast<int>(rng_() % static_cast<uint32_t>(layout_.height))});
            if (use(c) != Free || distance_[index(c)] < 3 || c.c < 3 || !clearBehind(c)) {
                continue;
            }
            bool farEnough = true;
            for (const Cell& p : placed) {
                // Distance is the sum of both offsets: 10 in r plus 6 in c is just enough.
                farEnough = farEnough && std::abs(p.r - c.r) + std::abs(p.c - c.c) >= 16;
            }
            if (farEnough) {
                put(c, placed.size() % 2 == 0 ? bt::Scenery::Landmark : bt::Scenery::Beacon);
                placed.push_back(c);
            }
        }
    }

    bt::Scenery choose(Cell c, bool tallAllowed) {
        // The biome noise splits the land between rocks, crystals and plants by the board's weights.
        const float b = biome_.at(c);
        const float total = static_cast<float>(spec_.rocks + spec_.crystals + spec_.plants);
        // The weights become thresholds: rocks 50, crystals 30 and plants 20 give 0.5 and 0.8, so
        // a noise value of 0.6 means crystals. Smooth noise favours middle values, so the land
        // covered follows the weights only roughly.
        const float rocky = static_cast<float>(spec_.rocks) / total;
        const float glassy = static_cast<float>(spec_.rocks + spec_.crystals) / total;
        // Low things only. Sprouts weigh 4 of 14 in plant land and 1 of 11 elsewhere.
        if (!tallAllowed) {
            return pick<bt::Scenery>(rng_, {{bt::Scenery::Pebbles, 3},
                                            {bt::Scenery::Stones, 3},
                                            {bt::Scenery::FlatRock, 2},
                                            {bt::Scenery::Sprout, b > glassy ? 4 : 1},
                                            {bt::Scenery::Mound, 2}});
        }
        if (b < rocky) {
            return pick<bt::Scenery>(rng_, {{bt::Scenery::Boulder, 5},
                                            {bt::Scenery::BigBoulder, 3},
                                            {bt::Scenery::Spire, 2},
                                            {bt::Scenery::Stones, 3},
                                            {bt::Scenery::FlatRock, 2},
                                            {bt::Scenery::Crystal, 1}});
        }
        if (b < glassy) {
            return pick<bt::Scenery>(rng_, {{bt::Scenery::Crystal, 4},
                                            {bt::Scenery::CrystalCluster, 4},
                                            {bt::Scenery::TallCrystal, 2},
                                            {bt::Scenery::Pebbles, 2},
                                            {bt::Scenery::Boulder, 1}});
        }
        return pick<bt::Scenery>(rng_, {{bt::Scenery::Plant, 4},
                                        {bt::Scenery::TallPlant, 2},
                                        {bt::Scenery::Bush, 4},
                                        {bt::Scenery::Sprout, 3},
                                        {bt::Scenery::Mound, 1},
                                        {bt::Scenery::Boulder, 1}});
    }

    void placeScenery() {
        forEachCell([&](Cell c) {
            if (use(c) != Free) {
                return;
            }
            const int d = distance_[index(c)];
            // Sparse beside the path, fuller two steps away, and patchy between 0.22 and 0.72
            // beyond. With density noise 0.6 and a board density of 50, p is (0.22 + 0.3) * 0.5 =
            // 0.26.
            const float p = (d <= 1   ? 0.10f
                             : d == 2 ? 0.28f
                                      : 0.22f + 0.5f * density_.at(c)) *
                            static_cast<float>(spec_.density) / 100.0f;
            if (chance(rng_) >= p) {
                return;
            }
            // Tall things in the top rows would rise out of the map.
            const bool tall = d >= 2 && c.c >= 3 && clearBehind(c);
            put(c, choose(c, tall));
        });
    }

    const BoardSpec& spec_;
    const BoardLayout& layout_;
    BoardMap& map_;
    std::mt19937 rng_;
    Noise tones_;
    Noise biome_;
    Noise density_;
    std::vector<uint8_t> cells_;
    std::vector<int> distance_;
};

} // namespace

void decorate(const BoardSpec& spec, const BoardLayout& layout, BoardMap& map) {
    Decorator(spec, layout, map).run();
}

} // namespace boardgen
