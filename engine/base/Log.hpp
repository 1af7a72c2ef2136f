#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

// Where lines go. The terminal (stderr) gets warnings and errors only, one line each with the local
// time: what a player may need to read. Debug lines go to the debug log file, and only when one is
// open (--verbose); otherwise they are dropped. A test sink, when set, receives every line.

// A debug line "<seconds>> <message>" (wall clock of the game), for the debug log file only.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A debug line that already carries its own time stamp; written as it is.
void logDebugLine(std::string_view line);
// A warning: to the terminal and the debug log.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An error: to the terminal and the debug log; tests and the bot treat any error line as a failure.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens (appending) the debug log file that receives every line; false (and a warning) when it cannot
// be opened. An empty path closes it.
bool openDebugLog(const std::string& path);
// The open debug log's path, or "" when debug lines are dropped.
const std::string& debugLogPath();

using LogSink = std::function<void(LogLevel, std::string_view message)>;
// Installs an extra receiver of every line (tests); an empty function removes it.
void setLogSink(LogSink sink);
// Silences stderr output (the sink still receives lines); used by noisy tests.
void setLogToStderr(bool enabled);

} // namespace engine
