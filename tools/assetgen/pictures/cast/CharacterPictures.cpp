#include "tools/assetgen/pictures/cast/CharacterPictures.hpp"

#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/TokenPictures.hpp"
#include "tools/assetgen/pictures/cast/Cast.hpp"
#include "tools/assetgen/pictures/cast/Compose.hpp"

#include <vector>

namespace assetgen::cast {

namespace {

// Portrait: the character card's 142 × 140 area scales a picture taller than 140 by 140 / width,
// and the player editor shows that card at 1.4, so a 200 wide portrait appears at 196 (about 1:1).
// The player card scales by 146 / width into its 146 × 159 area: 200 × 159 / 146 = 218 tall fills
// it exactly. The dialogs show the portrait unscaled on the green band.
constexpr int kPortraitWidth = 200;
constexpr int kPortraitHeight = 218;
constexpr double kPortraitOutline = 3.0;

// Token face: it sits in the token's inner well, a circle of kTokenFaceDiameter, and is seen at a
// third on the board, so its outline is heavier than the 3 of the full-size pictures.
constexpr int kFaceSize = kTokenFaceDiameter;
constexpr double kFaceOutline = 3.5;

} // namespace

PictureList characterPictures() {
    PictureList list;
    std::vector<kq::art::CharacterArt> everyone(kq::art::kCharacters.begin(), kq::art::kCharacters.end());
    everyone.insert(everyone.end(), kq::art::kComputerCharacters.begin(), kq::art::kComputerCharacters.end());
    for (const kq::art::CharacterArt& c : everyone) {
        const int id = c.id;
        list.push_back({c.portrait, kPortraitWidth, kPortraitHeight, PictureGroup::Cast,
                        [id](cairo_t* cr, int w, int h) {
                            drawMedallion(cr, castLook(id), castFace(id), castBackdrop(id), w, h,
                                          kPortraitOutline);
                        }});
        list.push_back({c.token, kFaceSize, kFaceSize, PictureGroup::Cast, [id](cairo_t* cr, int w, int h) {
                            drawFace(cr, castLook(id), castFace(id), w, h, kFaceOutline);
                        }});
    }
    return list;
}

} // namespace assetgen::cast
