#include "tools/assetgen/pictures/cast/TutorialGuides.hpp"

#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/cast/Cast.hpp"
#include "tools/assetgen/pictures/cast/Compose.hpp"

#include <array>

namespace assetgen::cast {

namespace {

// The bubble box is 260 wide and the character stands 180 from its centre, so a figure up to
// 2 × (180 - 130) = 100 wide would touch the box; 180 wide lets its pointing arm reach over the
// box's rim while the body stays beside it. 300 high is about half the 640-high window.
constexpr int kGuideW = 180;
constexpr int kGuideH = 300;

struct Guide {
    int id;
    Pose pose;
};

// Welcome (bubble to the guide's right), create a player (to its left), multi player (right),
// single player (right), the users list's add button (left): each guide points at its bubble.
constexpr std::array<Guide, 5> kGuides = {{{115, Pose::Wave},
                                           {113, Pose::PointLeft},
                                           {112, Pose::PointRight},
                                           {101, Pose::PointRight},
                                           {106, Pose::PointLeft}}};

} // namespace

PictureList tutorialPictures() {
    PictureList list;
    for (size_t i = 0; i < kGuides.size(); ++i) {
        const Guide g = kGuides[i];
        list.push_back({kq::art::kTutorialCharacters[i], kGuideW, kGuideH, PictureGroup::Cast,
                        [g](cairo_t* cr, int w, int h) {
                            drawFitted(cr, castLook(g.id), rigFor(g.pose), {6, 6, w - 12.0, h - 12.0});
                        }});
    }
    return list;
}

} // namespace assetgen::cast
