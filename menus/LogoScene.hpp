#pragma once
// The splash: the licensor's logo, the studio's logo, then the loading picture; after 3.7 s it
// replaces itself by the main menu, starts the menu music and counts the start. It cannot be skipped.
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

class LogoScene : public engine::Node {
public:
    // A new scene holding a new splash layer.
    static engine::Scene* scene();
    // A new splash layer, its timed sequences already started.
    static LogoScene* create();
    // The end of the splash: the main menu at once, the menu music, one more start counted.
    void GoToGame();
    // Keeps the logos centred and the colour layers over the whole window.
    void layoutForSize(engine::Size win) override;

private:
    LogoScene() = default;
    void build();
};
