#pragma once
#include "engine/Application.hpp"

// A small showcase of the engine: sprites, labels in four scripts and running effects. It has its
// own program (kinquest_demo) for checking text shaping and drawing by eye.
class EngineDemo : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
};
