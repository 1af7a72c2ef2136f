#pragma once
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

// Writes one printf-style line "<seconds>> <message>" to stderr (and to the sink, if one is set).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same as logDebug, tagged as a warning.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same as logDebug, tagged as an error; tests and the bot treat any error line as a failure.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(LogLevel, std::string_view message)>;
// Installs an extra receiver of every line (tests); an empty function removes it.
void setLogSink(LogSink sink);
// Silences stderr output (the sink still receives lines); used by noisy tests.
void setLogToStderr(bool enabled);

} // namespace engine
