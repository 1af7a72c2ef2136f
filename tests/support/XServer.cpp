#include "tests/support/XServer.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kqtest {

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
