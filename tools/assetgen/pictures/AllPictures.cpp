#include "AllPictures.hpp"

#include "BackdropPictures.hpp"
#include "CardPictures.hpp"
#include "CourtPictures.hpp"
#include "DicePictures.hpp"
#include "ListCards.hpp"
#include "SpacePictures.hpp"
#include "TokenPictures.hpp"
#include "UiBoxes.hpp"
#include "UiButtons.hpp"
#include "UiWidgets.hpp"

namespace assetgen {

PictureList allPictures() {
    PictureList all;
    auto add = [&all](PictureList family) {
        for (PictureSpec& p : family) {
            all.push_back(std::move(p));
        }
    };
    add(boxPictures());
    add(buttonPictures());
    add(dicePictures());
    add(tokenPictures());
    add(cardPictures());
    add(listCardPictures());
    add(widgetPictures());
    add(spacePictures());
    add(backdropPictures());
    add(courtPictures());
    // The cast family (castPictures(), tools/assetgen/pictures/cast/) and the building family
    // (buildingPictures(), tools/assetgen/boards/) are added here, one line each.
    return all;
}

} // namespace assetgen
