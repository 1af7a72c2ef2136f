// The more-games feed: a JSON document and an icon from the network. The first byte picks which of
// the two the rest is delivered as.
#include "core/Utils.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/services/HttpClient.hpp"
#include "engine/services/Settings.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

Utils* feed() {
    static Utils* utils = [] {
        char dir[] = "/tmp/kq-fuzz-feed-XXXXXX";
        const std::string path = mkdtemp(dir);
        engine::setLogToStderr(false);
        engine::FileSystem::setWritableDir(path);
        engine::Settings::instance().open(path);
        // Requests the documents ask for fail at once here; they must never pile up.
        engine::HttpClient::setTimeouts(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
        return Utils::sharedUtils();
    }();
    return utils;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    Utils* utils = feed();
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    utils->onHttpRequestCompleted(data[0] & 1 ? "cmd_icon" : "cmd_json", 200, body);
    engine::HttpClient::dispatchCompletions();
    return 0;
}
