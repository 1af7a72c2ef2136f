/*
 * Turns the program's arguments into LaunchOptions and builds the help text, both from one table
 * of options. parseLaunchOptions() finds the row for an argument, works out its value and hands it
 * to the row's apply function, which checks and stores it. An apply function returns an empty
 * string when the value was taken, otherwise words that the parser puts behind the option's name.
 * Parsing stops at the first problem, and what earlier options stored, or made on disk, stays.
 */
#include "engine/platform/CommandLine.hpp"

#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/Settings.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// The window sizes a start may ask for: from a small laptop window to an 8K screen.
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240;
constexpr int kMaxWindowWidth = 7680, kMaxWindowHeight = 4320;

std::string quoted(std::string_view value) {
    return "\"" + std::string(value) + "\"";
}

// The whole text as a number of this type within [low, high]: no sign where none may be, no blanks,
// nothing after the digits.
template <typename T> bool readWholeNumber(std::string_view text, T low, T high, T& out) {
    T value{};
    // from_chars accepts no leading blank or plus sign and reports a number too big for the type;
    // "12px" stops at the p, so the end check refuses it. The output stays unchanged on refusal.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high) {
        return false;
    }
    out = value;
    return true;
}

std::string errnoText(int error) {
    return std::strerror(error);
}

// "" when a file can be written at this path (tried by making it, then removed again, or by opening
// an existing file without changing it), else why not.
std::string writableFileProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return "is a folder";
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            return "cannot be written (" + errnoText(errno) + ")";
        }
        ::close(fd);
        return {};
    }
    // O_EXCL makes the open fail if something appeared at the path since stat(), so the unlink
    // below removes a file made here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot be written (" + errnoText(errno) + ")";
    }
    ::close(fd);
    ::unlink(path.c_str());
    return {};
}

// "" when the data folder can hold the store (made when missing), else why not.
std::string dataDirProblem(const std::string& dir) {
    const std::string store = (std::filesystem::path(dir) / Settings::kFileName).string();
    // Sets 8 bytes aside for the "-journal" suffix, so the store's path still fits with it added.
    // The absolute path is measured, as a relative folder grows by the working directory.
    const size_t longest = Settings::maxPathBytes() - std::strlen("-journal");
    if (std::filesystem::absolute(store).string().size() > longest) {
        return "is too long a path: the settings store in it would have more than the " +
               std::to_string(longest) + " bytes of path it can be opened by";
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        return "is a file, not a folder";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return "cannot be made (" + ec.message() + ")";
    }
    // mkstemp writes the name it chose over the X letters, so probe is not const and the unlink
    // below finds the file. It makes a new file and so overwrites nothing in the folder.
    std::string probe = (std::filesystem::path(dir) / ".kinquest-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return "cannot be written (" + errnoText(errno) + ")";
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// One option: its name, the form of its value (nullptr for a switch), its help line, and what it
// does with its value: "" when taken, else what is wrong with it, said after the option's name.
struct Option {
    const char* name;
    const char* value;
    const char* help;
    // A plain function pointer, so the lambdas below can capture nothing; their returns must all
    // be std::string, which is why success is spelled std::string().
    std::string (*apply)(std::string_view value, LaunchOptions& options);
};

// Rows appear in the help in this order. --help and --version are not among them: the parser
// answers those itself.
const Option kOptions[] = {
    {"--fullscreen", nullptr, "start in a full-screen window",
     [](std::string_view, LaunchOptions& o) {
         o.fullscreen = true;
         o.windowGiven = true;
         return std::string();
     }},
    {"--window", "WIDTHxHEIGHT", "window size in pixels, from 320x240 to 7680x4320 (default 960x640)",
     [](std::string_view v, LaunchOptions& o) {
         // Splits at the first x: 800x600 gives 800 and 600, while 800x600x2 leaves "600x2" as the
         // height and is refused. The sizes are stored after both have passed, so a refusal
         // changes neither.
         const size_t x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string_view::npos ||
             !readWholeNumber(v.substr(0, x), kMinWindowWidth, kMaxWindowWidth, w) ||
             !readWholeNumber(v.substr(x + 1), kMinWindowHeight, kMaxWindowHeight, h)) {
             return "takes WIDTHxHEIGHT in pixels from 320x240 to 7680x4320, not " + quoted(v);
         }
         o.width = w;
         o.height = h;
         o.windowGiven = true;
         return std::string();
     }},
    {"--renderer", "NAME",
     "software or opengl (default: SDL's first choice, unless that is OpenGL drawn by the processor)",
     [](std::string_view v, LaunchOptions& o) {
         if (v != "software" && v != "opengl") {
             return "takes software or opengl, not " + quoted(v);
         }
         o.renderer = std::string(v);
         return std::string();
     }},
    {"--lang", "CODE",
     "device language, such as fr or pt_BR, that a first start takes its texts from (default: the "
     "system's; the options choose later, Hindi among them)",
     [](std::string_view v, LaunchOptions& o) {
         if (!languageOfLocale(v)) {
             return "takes a two-letter language code such as fr or pt_BR, not " + quoted(v);
         }
         o.lang = std::string(v);
         return std::string();
     }},
    {"--data-dir", "FOLDER",
     "where profiles and settings are kept (default $XDG_DATA_HOME/kinquest, else ~/.local/share/kinquest)",
     [](std::string_view v, LaunchOptions& o) {
         const std::string dir(v);
         // The check makes the folder during parsing, so it stays even if a later argument is
         // refused.
         if (std::string problem = dir.empty() ? "is empty" : dataDirProblem(dir); !problem.empty()) {
             return quoted(v) + " " + problem;
         }
         o.dataDir = dir;
         return std::string();
     }},
    {"--verbose", nullptr, "write debug lines to kinquest.log in the data folder",
     [](std::string_view, LaunchOptions& o) {
         o.verbose = true;
         return std::string();
     }},
    {"--headless", nullptr, "draw off-screen on a virtual clock, without sound (for tests)",
     [](std::string_view, LaunchOptions& o) {
         o.headless = true;
         return std::string();
     }},
    {"--frames", "N", "quit after N frames, from 0 to 2147483647",
     [](std::string_view v, LaunchOptions& o) {
         if (!readWholeNumber(v, 0, std::numeric_limits<int>::max(), o.frames)) {
             return "takes a whole number of frames from 0 to 2147483647, not " + quoted(v);
         }
         return std::string();
     }},
    {"--screenshot", "FILE", "write the last frame to FILE as a PNG picture when quitting",
     [](std::string_view v, LaunchOptions& o) {
         const std::string path(v);
         // Tested during parsing, so a path that cannot be written is refused at the start rather
         // than found out when quitting.
         if (std::string problem = path.empty() ? "is empty" : writableFileProblem(path); !problem.empty()) {
             return quoted(v) + " " + problem;
         }
         o.screenshot = path;
         return std::string();
     }},
    {"--seed", "N", "repeatable random numbers from the seed N, from 0 to 18446744073709551615",
     [](std::string_view v, LaunchOptions& o) {
         uint64_t seed = 0;
         // Read as unsigned 64-bit, so "-1" is refused instead of wrapping to the largest number.
         if (!readWholeNumber(v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed)) {
             return "takes a whole number from 0 to 18446744073709551615, not " + quoted(v);
         }
         o.seed = seed;
         return std::string();
     }},
};

} // namespace

CommandLineResult parseLaunchOptions(int argc, char** argv, LaunchOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Answers at once, so arguments after it are not looked at, but a wrong one before it has
        // already been refused.
        if (arg == "--help" || arg == "-h") {
            return CommandLineResult::ShowHelp;
        }
        if (arg == "--version") {
            return CommandLineResult::ShowVersion;
        }
        // Without an equals sign find() gives npos, and substr() then takes the whole argument as
        // the name. The first sign counts: --data-dir=a=b gives the value a=b.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const Option& o) { return name == o.name; });
        if (option == std::end(kOptions)) {
            error = arg.starts_with("-") ? "unknown option " + std::string(name) + " (see --help)"
                                         : "unexpected argument " + quoted(arg) + " (see --help)";
            return CommandLineResult::Refused;
        }
        std::string_view value;
        if (!option->value) {
            if (equals != std::string_view::npos) {
                error = std::string(name) + " takes no value";
                return CommandLineResult::Refused;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // Takes the next argument and steps past it. One starting with two dashes is not
            // taken, so --frames --verbose is reported as lacking a value; a single dash passes,
            // so -1 reaches the row's own check.
            value = argv[++i];
        } else {
            error = std::string(name) + " needs a value (" + option->value + ")";
            return CommandLineResult::Refused;
        }
        // A repeated option is applied again, so for --frames 5 --frames 9 the 9 stays.
        if (std::string problem = option->apply(value, options); !problem.empty()) {
            error = std::string(name) + " " + problem;
            return CommandLineResult::Refused;
        }
    }
    return CommandLineResult::Run;
}

std::string launchOptionsHelp() {
    std::vector<std::string> forms;
    size_t widest = 0;
    for (const Option& o : kOptions) {
        forms.push_back(std::string(o.name) + (o.value ? std::string(" ") + o.value : ""));
        // Widths are gathered first, as the padding needs the longest form: "--window
        // WIDTHxHEIGHT" has 21 characters, so help texts start 23 characters after the indent.
        widest = std::max(widest, forms.back().size());
    }
    const auto line = [&](const std::string& form, const char* help) {
        // The subtraction is unsigned and would wrap for a form over two characters longer than
        // the widest; --help and --version are not measured, but both are shorter.
        return "  " + form + std::string(widest + 2 - form.size(), ' ') + help + "\n";
    };
    std::string text;
    for (size_t i = 0; i < forms.size(); ++i) {
        text += line(forms[i], kOptions[i].help);
    }
    text += line("--help", "show this help and quit");
    text += line("--version", "show the version and quit");
    return text;
}

} // namespace engine
