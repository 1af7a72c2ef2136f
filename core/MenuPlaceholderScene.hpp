#pragma once
// What the splash hands over to until the main menu lands: the menu's night-sky colour and the
// game's title. The main menu scene takes its place in LogoScene::GoToGame.
#include "engine/Scene.hpp"

class MenuPlaceholderScene {
public:
    // A new scene with the title centred on the menu background colour.
    static engine::Scene* scene();
};
