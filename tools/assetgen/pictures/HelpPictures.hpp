#pragma once
// The twenty help page pictures "help00.png".."help19.png": small photographs of the game, each
// composed from the real pieces (dice, tokens, cards, buttons, characters) of the page's text.
#include "Picture.hpp"
#include "PieceBook.hpp"

namespace assetgen {

// The Help-group pictures, drawn from the pieces of `book` (every other family).
PictureList helpPictures(std::shared_ptr<const PieceBook> book);

} // namespace assetgen
