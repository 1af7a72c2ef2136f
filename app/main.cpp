// The desktop program: parses the options, starts the host and runs the game. Its start plays the
// part of the host's native start-up entry.
#include "core/GameLauncher.hpp"
#include "engine/platform/Host.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/HostCalls.hpp"
#include "menus/LogoScene.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string error;
    if (!engine::parseLaunchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kinquest: %s\n", error.c_str());
        return 2;
    }
    options.resourcePaths = {KQ_GENERATED_RESOURCES, KQ_SOURCE_RESOURCES};
    engine::setDeviceLanguageOverride(options.lang);
    if (!engine::Host::start(options)) {
        return 1;
    }
    engine::registerDesktopHostMethods();
    const int code = engine::Host::run(startGameLauncher(LogoScene::scene));
    endGameLauncher();
    engine::Host::shutdown();
    return code;
}
