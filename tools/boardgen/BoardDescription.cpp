/*
 * Turns the text of a board description into a BoardSpec, one line at a time. Each line loses its
 * comment, is split into words and is handled by its first word; path and shortcut lines add to
 * what earlier ones gave, while the other statements overwrite it. The first bad line ends the
 * parse with a message. Checks that need the whole text come after the loop, and whether the path
 * fits the map is not tested here.
 */
#include "BoardDescription.hpp"

#include "assetgen/boards/BoardTiles.hpp"

#include <charconv>
#include <sstream>

namespace boardgen {

namespace {

using assetgen::boards::Dir;

// The whole word has to be a number: "3x" and "+3" fail, as does a value too large for int. After
// a failure out may already have changed, since "3x" stores 3 before the end test.
bool toInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Appends the directions of one step word ("ur", "dl3") to steps; false when it is not one.
bool appendSteps(const std::string& word, std::vector<int>& steps) {
    if (word.size() < 2) {
        return false;
    }
    const std::string head = word.substr(0, 2);
    int dir = 0;
    if (head == "ur") {
        dir = Dir::UpRight;
    } else if (head == "ul") {
        dir = Dir::UpLeft;
    } else if (head == "dr") {
        dir = Dir::DownRight;
    } else if (head == "dl") {
        dir = Dir::DownLeft;
    } else {
        return false;
    }
    int count = 1;
    // A bare "ur" keeps the count of 1, "ur3" gives 3, and "ur0" and "ur100" are refused. toInt
    // runs first, so count is set before its range is tested.
    if (word.size() > 2 && (!toInt(word.substr(2), count) || count < 1 || count > 99)) {
        return false;
    }
    // Repeats are stored one by one, so the size of steps is the number of tiles walked.
    steps.insert(steps.end(), static_cast<size_t>(count), dir);
    return true;
}

} // namespace

std::optional<BoardSpec> parseBoardSpec(std::string_view text, std::string* error) {
    BoardSpec spec;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = "line " + std::to_string(lineNo) + ": " + why;
        }
        return std::nullopt;
    };
    // The default start (0, 0) is also a real tile, so only a flag can tell that a start was
    // given.
    bool haveStart = false;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) {
            words.push_back(w);
        }
        if (words.empty()) {
            continue;
        }
        const std::string& key = words[0];
        // Reads words[i] as a whole number.
        auto num = [&](size_t i, int& out) { return i < words.size() && toInt(words[i], out); };
        if (key == "board") {
            if (words.size() != 2 || !num(1, spec.board)) {
                return fail("board needs one number");
            }
        } else if (key == "name" || key == "theme") {
            if (words.size() != 2) {
                return fail(key + " needs one word");
            }
            (key == "name" ? spec.name : spec.theme) = words[1];
        } else if (key == "size") {
            if (words.size() != 3 || !num(1, spec.width) || !num(2, spec.height)) {
                return fail("size needs a width and a height");
            }
        } else if (key == "tiles") {
            if (words.size() != 2 || !num(1, spec.tiles)) {
                return fail("tiles needs one number");
            }
        } else if (key == "seed") {
            // Read as a signed int, so the largest seed is the largest int; negatives are refused
            // before the cast.
            int seed = 0;
            if (words.size() != 2 || !num(1, seed) || seed < 0) {
                return fail("seed needs one number");
            }
            spec.seed = static_cast<uint32_t>(seed);
        } else if (key == "scenery") {
            if (words.size() != 5 || !num(1, spec.rocks) || !num(2, spec.crystals) || !num(3, spec.plants) ||
                !num(4, spec.density) || spec.rocks < 0 || spec.crystals < 0 || spec.plants < 0 ||
                spec.rocks + spec.crystals + spec.plants == 0 || spec.density < 0 || spec.density > 200) {
                return fail("scenery needs three weights (rocks, crystals, plants) and a density of 0..200");
            }
        } else if (key == "start") {
            if (words.size() != 3 || !num(1, spec.start.x) || !num(2, spec.start.y)) {
                return fail("start needs a tile coordinate");
            }
            haveStart = true;
        } else if (key == "path") {
            for (size_t i = 1; i < words.size(); ++i) {
                if (words[i] == "n") {
                    // Stores how many steps came before, counted over all path lines so far: "ur2
                    // n dr n" gives three steps and the entries 2 and 3.
                    spec.numberedAfter.push_back(static_cast<int>(spec.steps.size()));
                } else if (!appendSteps(words[i], spec.steps)) {
                    return fail("unknown path step '" + words[i] + "'");
                }
            }
        } else if (key == "shortcut") {
            ShortcutSpec s;
            // Ten words is the shortest form, with one step after "path". The "n" mark is not
            // accepted among these steps.
            if (words.size() < 10 || !num(1, s.from) || !num(2, s.to) || words[3] != "block" ||
                !num(4, s.blocked[0].x) || !num(5, s.blocked[0].y) || !num(6, s.blocked[1].x) ||
                !num(7, s.blocked[1].y) || words[8] != "path") {
                return fail("shortcut needs: FROM TO block X1 Y1 X2 Y2 path STEP...");
            }
            for (size_t i = 9; i < words.size(); ++i) {
                if (!appendSteps(words[i], s.steps)) {
                    return fail("unknown side path step '" + words[i] + "'");
                }
            }
            spec.shortcuts.push_back(std::move(s));
        } else {
            return fail("unknown statement '" + key + "'");
        }
    }
    lineNo = 0;
    if (spec.board < 1 || spec.board > 5) {
        return fail("the board number must be 1 to 5");
    }
    if (spec.width < 1 || spec.height < 1 || !haveStart || spec.steps.empty()) {
        return fail("size, start and path are required");
    }
    if (assetgen::boards::themeByKey(spec.theme) == nullptr) {
        return fail("unknown theme '" + spec.theme + "'");
    }
    return spec;
}

} // namespace boardgen
