// The desktop program: parses the options, starts the host and runs the application.
#include "app/EngineDemo.hpp"
#include "engine/Host.hpp"
#include "engine/Log.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string error;
    if (!engine::parseLaunchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kinquest: %s\n", error.c_str());
        return 2;
    }
    options.resourcePaths = {KQ_GENERATED_RESOURCES, KQ_SOURCE_RESOURCES};
    if (!engine::Host::start(options)) {
        return 1;
    }
    EngineDemo app;
    const int code = engine::Host::run(app);
    engine::Host::shutdown();
    return code;
}
