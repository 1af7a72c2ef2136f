#pragma once
// Which menu atlas holds which picture group. One group per atlas keeps each atlas about one kind
// of screen, so a family can grow without reshuffling the others, and an atlas is loaded only
// while a screen that shows it is up:
//   menu-0  Ui        boxes, bands, tabs, buttons, icons, dice, badges, tokens, cards, titles
//   menu-1  Scenery   the menus' background tiles, planets, borders, glass panes, spirals
//   menu-2  Help      the twenty help page pictures
//   menu-3  Cast      the characters' portraits and token faces
//   menu-4  Minigame  the small minigames' figures and pictures
//   menu-5  Court     the basket court: shooters, table, net, balls
//   menu-6  WhoIs     Who Is's twelve grown-ups
//   menu-7  Podium    the podium's stage drapes, marquee, rockets and bursts
// A minigame's host and show logo go with its own pictures: the board's dialog that presents it
// loads what the minigame then shows.
// Loose pictures are files of their own beside the atlases.
#include "Picture.hpp"

namespace assetgen {

// Number of menu atlases the game knows ("menu-0.plist" .. "menu-7.plist").
inline constexpr int kAtlasCount = 8;

// The atlas group of each minigame's host and show logo, by minigame index (0 In & Out, 1 Holes,
// 2 Memory, 3 Basket, 4 Sequence, 5 Numbers, 6 Who Is, 7 Where Is, 8 Disappearing).
inline constexpr PictureGroup kHostGroups[9] = {
    PictureGroup::Minigame, PictureGroup::Minigame, PictureGroup::Minigame,
    PictureGroup::Court,    PictureGroup::Minigame, PictureGroup::Minigame,
    PictureGroup::WhoIs,    PictureGroup::Minigame, PictureGroup::Minigame};

// True for the atlases written as PNG: those of the minigames, loaded while the game already holds
// the most. PNG decodes row by row straight into the texture; lossless WebP, which decodes twice as
// fast (the menu's atlases, loaded first), needs a second buffer of the picture's size meanwhile.
constexpr bool atlasIsPng(int index) {
    return index == 4 || index == 5 || index == 6;
}

// The atlas index (0..7) of a group, or −1 for Loose.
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
    case PictureGroup::Court:
        return 5;
    case PictureGroup::WhoIs:
        return 6;
    case PictureGroup::Podium:
        return 7;
    case PictureGroup::Loose:
        return -1;
    }
    return -1;
}

} // namespace assetgen
