/*
 * Wraps a benchmark in a headless engine with a temporary data directory, and can put a running
 * match into it. inSession() brings up the engine, random seed and Utils before calling back, then
 * takes them down again. startBoard() works on the Director and Utils of such a session, so it is
 * meant to be called from inside the callback.
 */
#include "bench/Session.hpp"

#include "board/GameScene.hpp"
#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "ui/ToastAlert.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kqbench {

bool inSession(const std::function<bool()>& fn, bool loadAtlases, int width, int height) {
    // mkdtemp() fills in the X's in place, so this must be a writable array, and dir points into
    // it.
    char pattern[] = "/tmp/kqbench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        return false;
    }
    engine::LaunchOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.dataDir = dir;
    options.resourcePaths = {KQ_GENERATED_RESOURCES, KQ_SOURCE_RESOURCES};
    if (!engine::Host::start(options)) {
        return false;
    }
    engine::Random::useSeed(12345);
    // Full frames here mean update and drawing, as in a window: every frame is drawn.
    engine::Director::instance().setDrawOnDemand(false);
    engine::setLogToStderr(false); // the board's debug lines would drown the figures
    // Drops any Utils left from earlier, so the callback starts with a new one.
    Utils::purgeSharedUtils();
    if (loadAtlases) {
        Utils::sharedUtils()->updateTextures(1);
    }
    const bool ok = fn();
    // Scenes, alerts and Utils go before the shutdown, while the engine they use is still up.
    engine::Director::instance().reset();
    ToastAlert::finalize();
    Utils::purgeSharedUtils();
    engine::Host::shutdown();
    engine::setLogToStderr(true);
    // With an error code, a failed removal does not throw and the callback's answer still gets
    // returned.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ok;
}

GameScene* startBoard() {
    Utils* utils = Utils::sharedUtils();
    for (int i = 0; i < 5; ++i) {
        char playerName[8];
        std::snprintf(playerName, sizeof playerName, "P%d", i + 1);
        User user{0, playerName, 101 + i, 0, 0};
        utils->editUser(-1, &user);
        // The id is read back after editUser(), as the record was passed in with id 0.
        utils->roster[static_cast<size_t>(i)] = user.id;
    }
    utils->chosenBoard = 1;
    engine::Director& director = engine::Director::instance();
    if (director.getRunningScene()) {
        director.replaceScene(GameScene::scene());
    } else {
        director.runWithScene(GameScene::scene());
    }
    engine::Host::step();
    // Gives null if the scene's first child is not a GameScene.
    return dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()->getChildren().front());
}

} // namespace kqbench
