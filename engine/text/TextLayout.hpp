#pragma once
#include "engine/text/FontCache.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The script a run is shaped as. Digits, punctuation, spaces and marks take the script of the
// letters around them.
enum class TextScript { Latin, Cyrillic, Greek, Arabic, Devanagari };

// The direction a paragraph reads in: from its first strong letter (right to left when that is an
// Arabic or Hebrew letter), or set.
enum class TextDirection { FirstStrong, LeftToRight, RightToLeft };

// What to lay out: the fonts to draw with and how wide a line may be. Sizes are pixels.
struct TextStyle {
    // Font files, the label's own first, then the fallback chain; a file that cannot be opened is
    // skipped (and counted as a missing font by the font cache).
    std::vector<std::string> fonts;
    int pixelSize = 0;
    int outline = 0;  // stroke width; it widens every line by twice this
    int maxWidth = 0; // widest a line may be, outline included; 0 = no wrapping
    TextDirection direction = TextDirection::FirstStrong;
    // One line: instead of wrapping, a text wider than maxWidth loses its end, cut between
    // characters, to an ellipsis ("…"); line breaks become spaces.
    bool ellipsis = false;
};

// A stretch of one line drawn in one call: one font, one script, one direction.
struct TextRun {
    std::string text; // UTF-8 in logical (reading) order; the shaper orders its glyphs
    int font = 0;     // index into TextStyle::fonts
    TextScript script = TextScript::Latin;
    const char* scriptTag = ""; // four-letter script name given to the shaper
    bool rightToLeft = false;
    int level = 0;  // bidirectional embedding level
    int x = 0;      // left edge of the run's fill in the line, from the line's left, pixels
    int width = 0;  // shaped width of the fill, pixels
    int top = 0;    // top of the run's fill picture, from the line's top, pixels
    int height = 0; // height of the run's fill picture, pixels
};

// One laid-out line; runs in visual order, left to right.
struct TextLine {
    std::vector<TextRun> runs;
    int y = 0;      // top of the line from the top of the block, pixels (outline margin included)
    int width = 0;  // fill width, without the outline margins
    int ascent = 0; // baseline below the line's top
    int height = 0; // distance to the next line
};

// Text broken into lines of shaped runs: "\n" breaks a line; lines wrap at spaces, and inside a word
// only when the word alone is wider than a line may be. Each paragraph's runs are split by script,
// by the first font of the chain that has each character, and by bidirectional level, then ordered
// for display with the Unicode bidirectional algorithm, in the style's paragraph direction. Needs no
// window: only the font library.
class TextLayout {
public:
    // Lays out UTF-8 text (invalid bytes become U+FFFD). With no usable font the layout is empty.
    static TextLayout compute(std::string_view utf8, const TextStyle& style);

    const std::vector<TextLine>& lines() const { return lines_; }
    // The block's size: widest line and all lines, each with the outline margins; pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // True when some word had to be cut because it was wider than a line.
    bool brokeWord() const { return brokeWord_; }
    // True when the end of the text gave way to an ellipsis (TextStyle::ellipsis).
    bool elided() const { return elided_; }
    // The fonts the runs index (TextStyle::fonts opened at the pixel size; empty where missing).
    const std::vector<FontHandle>& fonts() const { return fonts_; }
    // The same fonts stroked by the outline width (empty when there is no outline).
    const std::vector<FontHandle>& outlineFonts() const { return outlineFonts_; }

private:
    std::vector<TextLine> lines_;
    std::vector<FontHandle> fonts_;
    std::vector<FontHandle> outlineFonts_;
    int width_ = 0;
    int height_ = 0;
    bool brokeWord_ = false;
    bool elided_ = false;
    friend class LayoutBuilder;
};

} // namespace engine
