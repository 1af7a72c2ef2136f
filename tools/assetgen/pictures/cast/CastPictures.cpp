/*
 * Joins the picture lists of the cast families into one and draws or sizes a single character by
 * id. Specs are moved onto the end family by family, so the order of the add calls is the order of
 * the result. Drawing and sizing both start from castLook, so they agree on an id's look.
 */
#include "tools/assetgen/pictures/cast/CastPictures.hpp"

#include "tools/assetgen/pictures/cast/BasketShooter.hpp"
#include "tools/assetgen/pictures/cast/Cast.hpp"
#include "tools/assetgen/pictures/cast/CharacterPictures.hpp"
#include "tools/assetgen/pictures/cast/Compose.hpp"
#include "tools/assetgen/pictures/cast/Figure.hpp"
#include "tools/assetgen/pictures/cast/GameHosts.hpp"
#include "tools/assetgen/pictures/cast/MinigamePictures.hpp"
#include "tools/assetgen/pictures/cast/ShowLogos.hpp"
#include "tools/assetgen/pictures/cast/TutorialGuides.hpp"

namespace assetgen {

PictureList castPictures() {
    PictureList all;
    auto add = [&all](PictureList family) {
        for (PictureSpec& p : family) {
            all.push_back(std::move(p));
        }
    };
    add(cast::characterPictures());
    add(cast::minigamePictures());
    add(cast::shooterPictures());
    add(cast::minigameCharacterPictures());
    add(cast::showLogoPictures());
    add(cast::tutorialPictures());
    return all;
}

void drawCharacter(cairo_t* cr, int id, double x, double y, double height, Pose pose) {
    // The outline follows the drawn height: 190 or less gives 2, 240 about 2.5, 285 or more 3.
    cast::drawFigure(cr, cast::castLook(id), cast::rigFor(pose), x, y, height, cast::outlineFor(height));
}

double characterStature(int id) {
    return cast::castLook(id).stature;
}

} // namespace assetgen
