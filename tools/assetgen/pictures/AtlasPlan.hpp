#pragma once
// Which menu atlas holds which picture group. One group per atlas keeps each atlas about one kind
// of screen, so a family can grow without reshuffling the others, and an atlas is loaded only
// while a screen that shows it is up:
//   menu-0  Ui        boxes, bands, tabs, buttons, icons, dice, badges, tokens, cards, titles
//   menu-1  Scenery   the menus' background tiles, planets, borders, glass panes, spirals
//   menu-2  Help      the twenty help page pictures
//   menu-3  Cast      the characters' portraits and token faces
//   menu-4  Minigame  the small minigames' figures and pictures
//   menu-5  Hosts     the minigames' hosts and show logos
//   menu-6  Court     the basket court: shooters, table, net, balls
//   menu-7  WhoIs     Who Is's twelve grown-ups
//   menu-8  Podium    the podium's stage drapes, marquee, rockets and bursts
// Loose pictures are files of their own beside the atlases.
#include "Picture.hpp"

namespace assetgen {

// Number of menu atlases the game knows ("menu-0.plist" .. "menu-8.plist").
inline constexpr int kAtlasCount = 9;

// The atlas index (0..8) of a group, or −1 for Loose.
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
    case PictureGroup::Hosts:
        return 5;
    case PictureGroup::Court:
        return 6;
    case PictureGroup::WhoIs:
        return 7;
    case PictureGroup::Podium:
        return 8;
    case PictureGroup::Loose:
        return -1;
    }
    return -1;
}

} // namespace assetgen
