#include "engine/base/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

namespace engine {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

bool& toStderr() {
    static bool enabled = true;
    return enabled;
}

void emit(LogLevel level, const char* format, va_list args) {
    char message[2048];
    std::vsnprintf(message, sizeof message, format, args);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const double seconds = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    static const char* const prefixes[] = {"", "warning: ", "error: "};
    if (toStderr()) {
        std::fprintf(stderr, "%f> %s%s\n", seconds, prefixes[static_cast<int>(level)], message);
    }
    if (sink()) {
        sink()(level, message);
    }
}

} // namespace

#define KQ_LOG_BODY(level)                                                                                   \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    emit(level, format, args);                                                                               \
    va_end(args)

void logDebug(const char* format, ...) {
    KQ_LOG_BODY(LogLevel::Debug);
}
void logWarning(const char* format, ...) {
    KQ_LOG_BODY(LogLevel::Warning);
}
void logError(const char* format, ...) {
    KQ_LOG_BODY(LogLevel::Error);
}

#undef KQ_LOG_BODY

void setLogSink(LogSink s) {
    sink() = std::move(s);
}
void setLogToStderr(bool enabled) {
    toStderr() = enabled;
}

} // namespace engine
