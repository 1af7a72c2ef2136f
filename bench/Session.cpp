#include "bench/Session.hpp"

#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "ui/ToastAlert.hpp"

#include <cstdlib>
#include <filesystem>

namespace kqbench {

bool inSession(const std::function<bool()>& fn, bool loadAtlases) {
    char pattern[] = "/tmp/kqbench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        return false;
    }
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.resourcePaths = {KQ_GENERATED_RESOURCES, KQ_SOURCE_RESOURCES};
    if (!engine::Host::start(options)) {
        return false;
    }
    engine::Random::useSeed(12345);
    // Full frames here mean update and drawing, as in a window: every frame is drawn.
    engine::Director::instance().setDrawOnDemand(false);
    engine::setLogToStderr(false); // the board's debug lines would drown the figures
    Utils::purgeSharedUtils();
    if (loadAtlases) {
        Utils::sharedUtils()->updateTextures(1);
    }
    const bool ok = fn();
    engine::Director::instance().reset();
    ToastAlert::finalize();
    Utils::purgeSharedUtils();
    engine::Host::shutdown();
    engine::setLogToStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ok;
}

} // namespace kqbench
