/*
 * Points SDL at the private server through environment variables, so it must be made before SDL's
 * video starts; without a server it changes nothing.
 */
#include "tests/support/XWindows.hpp"

#include <cstdlib>

namespace kqtest {

XWindows::XWindows() {
    if (!ready()) {
        return;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    driver_ = driver ? driver : "";
    setenv("DISPLAY", (":" + std::to_string(server_.display())).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

XWindows::~XWindows() {
    if (ready()) {
        setenv("SDL_VIDEODRIVER", driver_.c_str(), 1);
    }
}

} // namespace kqtest
