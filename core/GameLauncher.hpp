#pragma once
// The game's application object: the host asks it for the drawing surface's bit depths, tells it
// when launching is done and when the app goes to the background or comes back.
#include "engine/platform/Application.hpp"

namespace engine {
class Scene;
}

class GameLauncher : public engine::Application {
public:
    // Makes the first screen (the splash) once launching is done; the screens live above core/.
    using FirstScene = engine::Scene* (*)();

    explicit GameLauncher(FirstScene firstScene) : firstScene_(firstScene) {}
    // Ends the engine's audio and closes the analytics hook (process end).
    ~GameLauncher() override;

    // 8 bits per colour channel and alpha, 24 depth, 8 stencil, no multisampling.
    engine::ContextAttributes contextAttributes() const override;
    // Sets up the loop, runs the splash and preloads the sound effects; true.
    bool applicationDidFinishLaunching() override;
    // Pauses the loop, the drawing, the music and the effects; nothing is saved.
    void applicationDidEnterBackground() override;
    // Resumes the loop, the drawing, the music and the effects.
    void applicationWillEnterForeground() override;

private:
    FirstScene firstScene_;
};

// The native start-up entry: creates the process's one GameLauncher, destroying an earlier one first
// (the host may start the game again), and returns it; it opens with firstScene's screen.
GameLauncher& startGameLauncher(GameLauncher::FirstScene firstScene);

// Destroys the process's GameLauncher, if there is one.
void endGameLauncher();
