#include "engine/services/HostCalls.hpp"

#include "engine/base/Log.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// True for an http or https address with something after the scheme and no control characters.
bool isWebAddress(std::string_view url) {
    std::string lower(url.substr(0, 8));
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const size_t scheme = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) {
        return false;
    }
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// Starts xdg-open on the address without a shell. The launcher runs in a grandchild, so it never
// becomes a zombie of the game; the short-lived child waits only until the exec has happened (a
// close-on-exec pipe tells it whether it failed). Between fork and exec the children make only
// async-signal-safe calls, since the game has other threads.
void openInBrowser(const std::string& url) {
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    int execReport[2];
    if (::pipe2(execReport, O_CLOEXEC) != 0) {
        logWarning("openUrl: cannot start %s: %s", program, std::strerror(errno));
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::close(execReport[0]);
            ::setsid();
            const int devnull = ::open("/dev/null", O_RDONLY);
            if (devnull >= 0) {
                ::dup2(devnull, STDIN_FILENO);
            }
#ifdef SYS_close_range
            // The game's files and sockets (and the report pipe) close on exec: they stay with the game.
            ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
#endif
            ::execvp(program, argv);
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(execReport[1], &error, sizeof error);
            ::_exit(127);
        }
        ::close(execReport[1]);
        int error = 0;
        const bool execFailed = grandchild > 0 && ::read(execReport[0], &error, sizeof error) == sizeof error;
        ::_exit(grandchild < 0 ? 1 : execFailed ? 2 : 0);
    }
    const int forkError = errno;
    ::close(execReport[0]);
    ::close(execReport[1]);
    if (child < 0) {
        logWarning("openUrl: cannot start %s: %s", program, std::strerror(forkError));
        return;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        logDebug("openUrl: %s", url.c_str());
    } else {
        logWarning("openUrl: %s could not be started for %s", program, url.c_str());
    }
}

HostValue openUrl(const std::vector<HostArg>& args) {
    const std::string& url = std::get<std::string>(args[0]);
    if (!isWebAddress(url)) {
        logWarning("openUrl: refused \"%s\": only http and https addresses are opened", url.c_str());
        return std::monostate();
    }
    openInBrowser(url);
    return std::monostate();
}

// A host method that has nothing to do on a desktop: it is logged and returns no value.
HostMethod loggedOnly(const char* name) {
    return [name](const std::vector<HostArg>&) -> HostValue {
        logDebug("host %s: nothing to do on a desktop", name);
        return std::monostate();
    };
}

} // namespace

void registerDesktopHostMethods() {
    HostCalls::registerMethod(kHostActivityClass, "openUrl", "(Ljava/lang/String;)V", openUrl);
    for (const char* name : {"invite", "consentGDPR", "checkRate", "showInterstitial", "requestInterstitial",
                             "requestOffers", "showOffers"}) {
        HostCalls::registerMethod(kHostActivityClass, name, "()V", loggedOnly(name));
    }
    HostCalls::registerMethod(kHostActivityClass, "sendFlurryMap", "(Ljava/lang/String;Ljava/util/HashMap;)V",
                              [](const std::vector<HostArg>& args) -> HostValue {
                                  logDebug("host sendFlurryMap: %s with %zu parameters",
                                           std::get<std::string>(args[0]).c_str(),
                                           std::get<HostStringMap>(args[1]).size());
                                  return std::monostate();
                              });
}

} // namespace engine
