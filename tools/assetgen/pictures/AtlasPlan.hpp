#pragma once
// Which menu atlas holds which picture group. One group per atlas keeps each atlas about one kind
// of screen, so a family can grow without reshuffling the others:
//   menu-0  Ui        boxes, bands, tabs, buttons, icons, dice, badges, tokens, cards, titles
//   menu-1  Scenery   background tiles, space strip, planets, borders, glass, theatre, curtains,
//                     hole field, basket court, podium, fireworks, game-over stage
//   menu-2  Help      the twenty help page pictures
//   menu-3  Cast      the characters' portraits and token faces
//   menu-4  Minigame  figures and pictures of the nine minigames
// Loose pictures are files of their own beside the atlases.
#include "Picture.hpp"

namespace assetgen {

// Number of menu atlases the game loads ("menu-0.plist" .. "menu-4.plist").
inline constexpr int kAtlasCount = 5;

// The atlas index (0..4) of a group, or −1 for Loose.
constexpr int atlasOf(PictureGroup group) {
    switch (group) {
    case PictureGroup::Ui:
        return 0;
    case PictureGroup::Scenery:
        return 1;
    case PictureGroup::Help:
        return 2;
    case PictureGroup::Cast:
        return 3;
    case PictureGroup::Minigame:
        return 4;
    case PictureGroup::Loose:
        return -1;
    }
    return -1;
}

} // namespace assetgen
