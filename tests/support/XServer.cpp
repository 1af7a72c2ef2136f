#include "tests/support/XServer.hpp"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kqtest {

namespace {

// True when a client can connect to the display's socket.
bool reachable(int display) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) {
        return false;
    }
    const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
}

} // namespace

XServer::XServer() {
    // A number of its own, far from the low ones that desktops and other runs take first.
    std::mt19937 random(static_cast<unsigned>(getpid()) ^ std::random_device{}());
    constexpr int kTries = 5;
    for (int i = 0; i < kTries && display_ < 0; ++i) {
        start(std::uniform_int_distribution<int>(100, 899)(random));
    }
}

void XServer::start(int display) {
    const std::string name = ":" + std::to_string(display);
    char* argv[] = {const_cast<char*>("Xvfb"),        const_cast<char*>(name.c_str()),
                    const_cast<char*>("-screen"),     const_cast<char*>("0"),
                    const_cast<char*>("1280x800x24"), const_cast<char*>("-nolisten"),
                    const_cast<char*>("tcp"),         nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) {
        pid_ = -1;
        return;
    }
    // Ready once a client can connect; a server whose number is taken ends at once. (Its -displayfd
    // report proved unreliable with many servers starting together.)
    constexpr int kWaitSteps = 400; // of 25 ms
    for (int i = 0; i < kWaitSteps; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        if (reachable(display)) {
            display_ = display;
            return;
        }
        usleep(25000);
    }
    stop();
}

void XServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    display_ = -1;
}

XServer::~XServer() {
    stop();
}

} // namespace kqtest
