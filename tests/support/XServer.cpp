#include "tests/support/XServer.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kqtest {

namespace {

// Whether the display's socket takes a connection, tried for a few seconds: a loaded machine may
// let a client in only a moment after the server said it was ready.
bool acceptsClients(int display) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected =
            s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (s >= 0) {
            close(s);
        }
        if (connected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    // Xvfb writes the number of the display it took to this descriptor once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    char* argv[] = {
        const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
        const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>("1280x800x24"),
        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned) {
        char text[16] = {};
        const ssize_t n = read(fds[0], text, sizeof text - 1);
        display_ = n > 0 ? std::atoi(text) : -1;
        if (display_ >= 0 && !acceptsClients(display_)) {
            display_ = -1;
        }
    } else {
        pid_ = -1;
    }
    close(fds[0]);
}

XServer::~XServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace kqtest
