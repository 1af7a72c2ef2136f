#pragma once
// The desktop program's command line: one table of options (CommandLine.cpp), each with its value's
// form, its help line and its checks. A bad value of any option is refused with one line naming the
// option and what it takes; nothing is started.
#include "engine/platform/Host.hpp"

#include <string>

namespace engine {

enum class CommandLineResult { Run, ShowHelp, ShowVersion, Refused };

// Parses argv into options ("--name value" and "--name=value"); Refused with the one-line reason in
// error. Checks what can be checked before anything starts: numbers in range and nothing after them,
// the window size, that the screenshot can be written and that the data folder is a writable folder
// whose store path SQLite can open (the folder is made when missing).
CommandLineResult parseLaunchOptions(int argc, char** argv, LaunchOptions& options, std::string& error);

// The option lines of --help, one an option, aligned.
std::string launchOptionsHelp();

} // namespace engine
