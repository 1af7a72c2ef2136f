/*
 * Formats messages and routes each to as many as three receivers: stderr, an appended file and a
 * callback. The public functions build the text and emit decides where it goes, using settings
 * held in one static state. Stamps in the file come from Clock and so follow virtual time, while
 * stderr lines show the local time of day.
 */
#include "engine/base/Log.hpp"

#include "engine/base/Clock.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace engine {
namespace {

struct State {
    LogSink sink;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string filePath;
};

State& state() {
    static State s;
    return s;
}

// A message is one line: a line feed inside it would start a second, unstamped line on the terminal.
std::string oneLine(std::string_view message) {
    std::string line(message);
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

void writeToFile(std::string_view line) {
    State& s = state();
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed after each line so that the lines before a crash are already out of the process.
        std::fflush(s.file);
    }
}

void emit(LogLevel level, const std::string& message) {
    State& s = state();
    if (level != LogLevel::Debug) {
        const char* tag = level == LogLevel::Warning ? "warning" : "error";
        if (s.toStderr) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char clock[16];
            std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
            std::fprintf(stderr, "%s kinquest %s: %s\n", clock, tag, oneLine(message).c_str());
        }
        if (s.file) {
            char stamp[48];
            std::snprintf(stamp, sizeof stamp, "%f> %s: ", Clock::epochSeconds(), tag);
            // The file gets the message with its line breaks intact; only the stderr copy goes
            // through oneLine.
            writeToFile(stamp + message);
        }
    } else {
        writeToFile(message);
    }
    // The sink gets warnings and errors without a stamp, but text from logDebug arrives with its
    // stamp already in front.
    if (s.sink) {
        s.sink(level, message);
    }
}

std::string format(const char* fmt, va_list args) {
    char message[2048];
    // Longer text is cut to 2047 characters plus the terminating zero.
    std::vsnprintf(message, sizeof message, fmt, args);
    return message;
}

} // namespace

void logDebug(const char* fmt, ...) {
    if (!state().file && !state().sink) {
        return; // nobody reads it: skip the formatting
    }
    va_list args;
    va_start(args, fmt);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%f> ", Clock::epochSeconds());
    // The stamp is added here because emit passes debug text on unchanged, which lets logDebugLine
    // supply lines that carry their own.
    emit(LogLevel::Debug, stamp + format(fmt, args));
    va_end(args);
}

void logDebugLine(std::string_view line) {
    if (state().file || state().sink) {
        emit(LogLevel::Debug, std::string(line));
    }
}

void logWarning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Warning, format(fmt, args));
    va_end(args);
}

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(LogLevel::Error, format(fmt, args));
    va_end(args);
}

bool openDebugLog(const std::string& path) {
    State& s = state();
    // The old log is closed before the new one is tried, so a failed open leaves no debug log at
    // all.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
        s.filePath.clear();
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file) {
        // No file is open at this point, so the warning can reach only stderr and the sink.
        logWarning("cannot open the debug log %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    s.filePath = path;
    return true;
}

const std::string& debugLogPath() {
    return state().filePath;
}

void setLogSink(LogSink sink) {
    state().sink = std::move(sink);
}

void setLogToStderr(bool enabled) {
    state().toStderr = enabled;
}

} // namespace engine
