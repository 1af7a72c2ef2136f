// The desktop program: parses the options, takes the data folder's lock, starts the host and runs
// the game. Its start plays the part of the host's native start-up entry.
#include "core/GameLauncher.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/ResourceRoot.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/Host.hpp"
#include "engine/platform/InstanceLock.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/HostCalls.hpp"
#include "menus/LogoScene.hpp"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string error;
    switch (engine::parseLaunchOptions(argc, argv, options, error)) {
    case engine::CommandLineResult::Refused:
        std::fprintf(stderr, "kinquest: %s\n", error.c_str());
        return 2;
    case engine::CommandLineResult::ShowHelp:
        std::printf("Usage: kinquest [OPTION]...\n"
                    "A family board game for two to five players at one computer: profiles, five boards,\n"
                    "a dice and nine minigames.\n\n"
                    "%s",
                    engine::launchOptionsHelp().c_str());
        return 0;
    case engine::CommandLineResult::ShowVersion:
        std::printf("kinquest %s\n", KQ_VERSION);
        return 0;
    case engine::CommandLineResult::Run:
        break;
    }
    // One game per data folder: a second start leaves the store to the first one.
    const std::string dataDir =
        options.dataDir.empty() ? engine::FileSystem::defaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::InstanceLock lock;
    if (lock.acquire(dataDir) == engine::InstanceLock::Result::HeldByAnother) {
        std::fprintf(stderr, "kinquest: Kinquest is already running on the data folder %s\n",
                     dataDir.c_str());
        return 0;
    }
    // Found beside the executable (build tree or installed), or where KINQUEST_RESOURCES says.
    const std::string resources = engine::ResourceRoot::locate();
    if (resources.empty()) {
        return 1;
    }
    options.resourcePaths = {resources};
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
