#pragma once
// Which menu atlas holds which picture group. One group per atlas keeps each atlas about one kind
// of screen, so a family can grow without reshuffling the others, and an atlas is loaded only
// while a screen that shows it is up:
//   menu-0  Ui        boxes, bands, tabs, buttons, icons, dice, badges, tokens, cards, titles
//   menu-1  Scenery   the menus' background tiles, planets, borders, glass panes, spirals
//   menu-2  Help      the twenty help page pictures
//   menu-3  Cast      the characters' portraits and token faces
//   menu-4 .. menu-12  one per minigame, by index: its own figures and pictures, host and show
//           logo (In & Out, Holes, Memory, Basket's court, Sequence, Numbers, Who Is, Where Is,
//           Disappearing), so that the board's dialog that presents a minigame loads what the
//           minigame then shows, and nothing of the others
//   menu-13 Podium    the podium's stage drapes, marquee, rockets and bursts
// Loose pictures are files of their own beside the atlases.
#include "Picture.hpp"

namespace assetgen {

// Number of menu atlases the game knows ("menu-0.plist" .. "menu-13.plist").
inline constexpr int kAtlasCount = 14;
// The atlas of minigame 0; minigame i's is this plus i.
inline constexpr int kFirstMinigameAtlas = 4;

// The group of each minigame's pictures, host and show logo, by minigame index (0 In & Out,
// 1 Holes, 2 Memory, 3 Basket, 4 Sequence, 5 Numbers, 6 Who Is, 7 Where Is, 8 Disappearing).
inline constexpr PictureGroup kMinigameGroups[9] = {
    PictureGroup::InOut, PictureGroup::Holes,    PictureGroup::Memory,
    PictureGroup::Court, PictureGroup::Sequence, PictureGroup::Numbers,
    PictureGroup::WhoIs, PictureGroup::WhereIs,  PictureGroup::Disappearing};

// True for the atlases written as PNG: those of the minigames, loaded while the game already holds
// the most. PNG decodes row by row straight into the texture; lossless WebP, which decodes twice as
// fast (the menu's atlases, loaded first), needs a second buffer of the picture's size meanwhile.
constexpr bool atlasIsPng(int index) {
    return index >= kFirstMinigameAtlas && index < kFirstMinigameAtlas + 9;
}

// The atlas index (0..13) of a group, or −1 for Loose.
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
    case PictureGroup::Podium:
        return 13;
    case PictureGroup::Loose:
        return -1;
    default:
        break;
    }
    for (int i = 0; i < 9; ++i) {
        if (kMinigameGroups[i] == group) {
            return kFirstMinigameAtlas + i;
        }
    }
    return -1;
}

} // namespace assetgen
