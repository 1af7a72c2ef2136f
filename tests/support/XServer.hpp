#pragma once
// An X server of a test's own (Xvfb on a free display of its own), for runs in a real window.
#include <sys/types.h>

namespace kqtest {

class XServer {
public:
    // Starts Xvfb with a 1280 × 800 screen (on another number when one is taken); display() is -1
    // when it could not start.
    XServer();
    // Stops it.
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    int display() const { return display_; }

private:
    void start(int display);
    void stop();

    pid_t pid_ = -1;
    int display_ = -1;
};

} // namespace kqtest
