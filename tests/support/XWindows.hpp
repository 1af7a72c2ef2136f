#pragma once
// Windows on an X server of the test's own: while it lives, SDL opens its windows there, through its
// X11 driver; the driver asked for before comes back after.
#include "tests/support/XServer.hpp"

#include <string>

namespace kqtest {

class XWindows {
public:
    XWindows();
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    // False when Xvfb could not start (tools/debian-packages.txt lists it).
    bool ready() const { return server_.display() >= 0; }

private:
    XServer server_;
    std::string driver_;
};

} // namespace kqtest
