/*
 * Sets up the engine for the game and keeps it in step with the application's life.
 * startGameLauncher puts one launcher in a process-wide slot; launching then sets the frame
 * interval and design size, runs the scene made by firstScene_ and preloads the effects. The
 * foreground handler resumes what the background handler paused, and the destructor ends the
 * audio.
 */
#include "core/GameLauncher.hpp"

#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/services/Audio.hpp"

#include <memory>

namespace {

// A function-local static is made on first use, so starting and ending share one slot without
// depending on the start-up order of globals.
std::unique_ptr<GameLauncher>& launcherSlot() {
    static std::unique_ptr<GameLauncher> launcher;
    return launcher;
}

// Every sound effect of the game, loaded before its first play.
constexpr const char* kEffects[] = {
    "sfx_basket.mp3",   "sfx_card_flip.mp3",  "sfx_dice.mp3",      "sfx_drop.mp3",        "sfx_game.mp3",
    "sfx_memory.mp3",   "sfx_menu_close.mp3", "sfx_menu_open.mp3", "sfx_push_button.mp3", "sfx_spikes.mp3",
    "sfx_step1.mp3",    "sfx_step2.mp3",      "sfx_step3.mp3",     "sfx_step4.mp3",       "sfx_step5.mp3",
    "sfx_trans_in.mp3", "sfx_trans_out.mp3",  "sfx_voice_win.mp3", "sfx_whois.mp3",       "sfx_yes.mp3",
    "sfx_no.mp3",       "sfx_click.mp3",      "sfx_launch.mp3",    "sfx_explosion.mp3",   "sfx_bonus.mp3",
};

} // namespace

GameLauncher::~GameLauncher() {
    engine::Audio::end();
    Utils::closeFlurry();
}

engine::ContextAttributes GameLauncher::contextAttributes() const {
    engine::ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamples = 0;
    return attributes;
}

bool GameLauncher::applicationDidFinishLaunching() {
    // The host has made the view (window or off-screen surface) before launching.
    engine::Director& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    // Fixed height: 640 design units span the screen height, the width follows the aspect.
    director.setDesignResolution(960, 640);
    Motion::apply();
    // The scene is made only here, after the design size is set, so it can lay itself out in
    // design units.
    director.runWithScene(firstScene_());
    director.resume();
    for (const char* effect : kEffects) {
        engine::Audio::preloadEffect(effect);
    }
    return true;
}

void GameLauncher::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::instance();
    director.pause();
    director.stopAnimation();
    engine::Audio::pauseMusic();
    engine::Audio::pauseAllEffects();
}

void GameLauncher::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::instance();
    director.resume();
    director.startAnimation();
    engine::Audio::resumeMusic();
    engine::Audio::resumeAllEffects();
}

// The returned reference is valid until the next start or endGameLauncher.
GameLauncher& startGameLauncher(GameLauncher::FirstScene firstScene) {
    auto& slot = launcherSlot();
    // The old launcher must go first: a plain assignment would build the new one before the old
    // destructor ran, and that destructor ends the audio.
    slot.reset();
    slot = std::make_unique<GameLauncher>(firstScene);
    return *slot;
}

void endGameLauncher() {
    launcherSlot().reset();
}
