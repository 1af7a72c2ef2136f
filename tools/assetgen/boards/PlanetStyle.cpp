#include "PlanetStyle.hpp"

namespace assetgen::boards {

namespace {

// Ground sits a little darker than the planet colour so the lighter path stands out on it.
PlanetStyle makeStyle(Rgb planet, Rgb rock, Rgb crystal, Rgb crystal2, Rgb plant, Rgb bloom, Flora flora,
                      Landmark landmark) {
    PlanetStyle s{};
    s.ground[0] = darker(planet, 0.32);
    s.ground[1] = darker(planet, 0.27);
    s.ground[2] = darker(planet, 0.22);
    s.ground[3] = darker(planet, 0.17);
    s.groundMark = darker(planet, 0.46);
    s.path = lighter(planet, 0.62);
    s.pathKerb = darker(planet, 0.08);
    s.rock = rock;
    s.crystal = crystal;
    s.crystal2 = crystal2;
    s.plant = plant;
    s.bloom = bloom;
    s.accent = pal::kRim;
    s.flora = flora;
    s.landmark = landmark;
    return s;
}

const PlanetStyle kStyles[5] = {
    // MARS: rusty boulders, ember crystals, teal cacti.
    makeStyle(hex(0xE07A4F), hex(0xA8503A), hex(0xFF9466), hex(0xFFD27A), hex(0x3FA38C), hex(0xF4D35E),
              Flora::Cactus, Landmark::Rover),
    // SATURN: sandstone, amber and ice crystals, golden ferns.
    makeStyle(hex(0xE9C46A), hex(0xB98B45), hex(0xFFE38A), hex(0x9ED8F0), hex(0x7DB85A), hex(0xF08A4B),
              Flora::Fern, Landmark::RingStone),
    // JUPITER: banded stones, orange crystals, spotted mushrooms.
    makeStyle(hex(0xD4A373), hex(0x8F6440), hex(0xF0894B), hex(0xFFD8A8), hex(0xF3E3C8), hex(0xD1495B),
              Flora::Mushroom, Landmark::StormStone),
    // PLUTO: blue ice rocks, clear crystals, snowy pines.
    makeStyle(hex(0xA8DADC), hex(0x6E9BB0), hex(0xD8F6FF), hex(0xB9A7F0), hex(0x3F8A8C), hex(0xF48FB1),
              Flora::Pine, Landmark::IceHeart),
    // VENUS: rose rocks, violet quartz, flowers.
    makeStyle(hex(0xF4A6C1), hex(0xB5698C), hex(0xD7A6F2), hex(0xFFF0F7), hex(0x62B36F), hex(0xFF5E8A),
              Flora::Flower, Landmark::GiantBloom),
};

} // namespace

const PlanetStyle& planetStyle(const BoardTheme& theme) {
    const int i = theme.board - 1;
    return kStyles[i >= 0 && i < 5 ? i : 0];
}

} // namespace assetgen::boards
