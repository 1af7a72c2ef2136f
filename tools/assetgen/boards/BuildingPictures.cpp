#include "BuildingPictures.hpp"

#include "BuildingArt.hpp"
#include "MapPicture.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace assetgen {

namespace {

// The picture number of each building kind, as the catalog names them.
struct BuildingIcon {
    int number;
    int kind;
};
constexpr BuildingIcon kIcons[] = {{1, 0}, {2, 1},  {3, 2},   {4, 3},   {5, 4},   {6, 5},  {7, 6},
                                   {8, 7}, {23, 8}, {11, 18}, {12, 19}, {13, 20}, {14, 21}};

// The minigame and bonus cards show their picture in a 142 × 140 window: 140 square fits it unscaled.
constexpr int kIconSide = 140;
// The board card's window is 196 × 196.
constexpr int kCardSide = 196;

// Where the committed maps are: KQ_SOURCE_RESOURCES when set, else the source tree of this build.
std::string resourcesFolder() {
    const char* env = std::getenv("KQ_SOURCE_RESOURCES");
    return env != nullptr && *env != '\0' ? env : KQ_SOURCE_RESOURCES_DIR;
}

std::string name(const char* fmt, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

} // namespace

PictureList buildingPictures() {
    PictureList list;
    for (const BuildingIcon& icon : kIcons) {
        const int kind = icon.kind;
        list.push_back({name("2x2_building%02d.png", icon.number), kIconSide, kIconSide, PictureGroup::Ui,
                        [kind](cairo_t* cr, int w, int h) {
                            // The building's drawing spans 76 tile pixels top to bottom.
                            const double scale = (h - 4) / 76.0;
                            boards::drawBuilding(cr, kind, 0, w / 2.0, h - 2 - 12 * scale, scale);
                        }});
    }
    for (const boards::BoardTheme& theme : boards::kThemes) {
        list.push_back({name("board%d.png", theme.board), kCardSide, kCardSide, PictureGroup::Ui,
                        [&theme](cairo_t* cr, int w, int) {
                            const auto map =
                                boards::readMapFile(resourcesFolder() + name("/board%d.tmx", theme.board));
                            if (!map) {
                                // A context in error makes the generator stop and name this picture.
                                cairo_scale(cr, 0, 0);
                                return;
                            }
                            boards::drawBoardCard(cr, w, *map, boards::drawTilesets(theme));
                        }});
    }
    return list;
}

} // namespace assetgen
