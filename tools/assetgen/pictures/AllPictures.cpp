/*
 * Gathers the picture specs of the drawing families into one list, in the order of the calls. The
 * pieces are collected first because the help pages are built from them, and the help pages are
 * then appended at the end.
 */
#include "AllPictures.hpp"

#include "BackdropPictures.hpp"
#include "BrandPictures.hpp"
#include "BuildingPictures.hpp"
#include "CardPictures.hpp"
#include "CourtPictures.hpp"
#include "DicePictures.hpp"
#include "GameoverPictures.hpp"
#include "HelpPictures.hpp"
#include "ListCards.hpp"
#include "SpacePictures.hpp"
#include "TokenPictures.hpp"
#include "UiBoxes.hpp"
#include "UiButtons.hpp"
#include "UiWidgets.hpp"
#include "cast/CastPictures.hpp"

namespace assetgen {

PictureList allPictures() {
    // Every family but the help pages; the help pages are composed from these pieces.
    auto pieces = std::make_shared<PictureList>();
    auto add = [](PictureList& to, PictureList family) {
        for (PictureSpec& p : family) {
            to.push_back(std::move(p));
        }
    };
    add(*pieces, boxPictures());
    add(*pieces, buttonPictures());
    add(*pieces, dicePictures());
    add(*pieces, tokenPictures());
    add(*pieces, cardPictures());
    add(*pieces, listCardPictures());
    add(*pieces, widgetPictures());
    add(*pieces, spacePictures());
    add(*pieces, backdropPictures());
    add(*pieces, courtPictures());
    add(*pieces, gameoverPictures());
    add(*pieces, brandPictures());
    add(*pieces, castPictures());
    add(*pieces, buildingPictures());
    // The building family (buildingPictures(), tools/assetgen/boards/) joins here, with one line.
    PictureList all = *pieces;
    // The book gets the list without the help pages, because those are appended only to the copy.
    // The pieces must be in the list before this call.
    add(all, helpPictures(std::make_shared<const PieceBook>(pieces)));
    return all;
}

} // namespace assetgen
