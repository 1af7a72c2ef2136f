#include "engine/text/TextLayout.hpp"

#include <SDL_ttf.h>
#include <algorithm>
#include <fribidi.h>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

struct Range {
    char32_t lo, hi;
};

template <size_t N> bool inRanges(char32_t c, const Range (&ranges)[N]) {
    for (const Range& r : ranges) {
        if (c >= r.lo && c <= r.hi) {
            return true;
        }
    }
    return false;
}

constexpr Range kArabic[] = {
    {0x0600, 0x06FF}, {0x0750, 0x077F}, {0x0870, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
constexpr Range kDevanagari[] = {{0x0900, 0x097F}, {0x1CD0, 0x1CFF}, {0xA8E0, 0xA8FF}};
// Letters of the scripts shaped as the common group (Latin, Greek, Cyrillic and their extensions).
constexpr Range kLetters[] = {{0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5},
                              {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02AF},
                              {0x0370, 0x03FF}, {0x0400, 0x0482}, {0x048A, 0x052F}, {0x1E00, 0x1FFF},
                              {0x2C60, 0x2C7F}, {0xA640, 0xA69F}, {0xA720, 0xA7FF}, {0xFB00, 0xFB06},
                              {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}};
constexpr Range kCyrillic[] = {{0x0400, 0x052F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}};
constexpr Range kGreek[] = {{0x0370, 0x03FF}, {0x1F00, 0x1FFF}};
// Combining marks: they belong to the character before them.
constexpr Range kMarks[] = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0610, 0x061A}, {0x064B, 0x065F},
                            {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8},
                            {0x06EA, 0x06ED}, {0x08D3, 0x08FF}, {0x0900, 0x0903}, {0x093A, 0x093C},
                            {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x1AB0, 0x1AFF},
                            {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}};
// Invisible format characters (joiners, direction marks, soft hyphen): drawn by the shaper of the
// character before them, never a reason to change font.
constexpr Range kFormat[] = {{0x00AD, 0x00AD}, {0x061C, 0x061C}, {0x200B, 0x200F}, {0x202A, 0x202E},
                             {0x2060, 0x2064}, {0x2066, 0x2069}, {0xFEFF, 0xFEFF}};
// Characters that can make a paragraph need the bidirectional algorithm.
constexpr Range kRightToLeft[] = {{0x0590, 0x08FF}, {0x200F, 0x200F},   {0x202B, 0x202B},
                                  {0x202E, 0x202E}, {0x2067, 0x2067},   {0xFB1D, 0xFDFF},
                                  {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}};

constexpr char32_t kVirama = 0x094D;
constexpr char32_t kZwj = 0x200D;

bool isSpace(char32_t c) {
    return c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
           c == 0x3000;
}

// The script a character belongs to, or nothing for characters shared by all scripts (digits,
// punctuation, spaces, symbols), marks and format characters: those take a neighbour's script.
std::optional<TextScript> strongScript(char32_t c) {
    if (inRanges(c, kMarks) || inRanges(c, kFormat)) {
        return std::nullopt;
    }
    if (inRanges(c, kArabic)) {
        return TextScript::Arabic;
    }
    if (inRanges(c, kDevanagari)) {
        return TextScript::Devanagari;
    }
    if (inRanges(c, kLetters)) {
        return inRanges(c, kCyrillic) ? TextScript::Cyrillic
               : inRanges(c, kGreek)  ? TextScript::Greek
                                      : TextScript::Latin;
    }
    return std::nullopt;
}

bool isWeak(char32_t c) {
    return !strongScript(c).has_value();
}

// May a line be cut just before position i of a word? Not inside a character cluster: before a
// combining mark or joiner, or after a virama or joiner (Devanagari conjuncts).
bool isClusterBoundary(const std::u32string& s, size_t i) {
    if (i == 0 || i >= s.size()) {
        return true;
    }
    const char32_t c = s[i], prev = s[i - 1];
    return !inRanges(c, kMarks) && !inRanges(c, kFormat) && prev != kVirama && prev != kZwj;
}

std::u32string decodeUtf8(std::string_view in) {
    std::u32string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= in.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(in[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        // Reject overlong forms, surrogates and values past the last code point.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && c >= kMin[len] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += len;
        out.push_back(c);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

const char* scriptTag(TextScript script) {
    switch (script) {
    case TextScript::Arabic:
        return "Arab";
    case TextScript::Devanagari:
        return "Deva";
    case TextScript::Cyrillic:
        return "Cyrl";
    case TextScript::Greek:
        return "Grek";
    case TextScript::Latin:
        break;
    }
    return "Latn";
}

// A maximal stretch of a paragraph with one font, one script and one bidirectional level.
struct Item {
    size_t start, end;
    int font;
    TextScript script;
    int level;
};

struct Extent {
    int width = 0;
    int height = 0;
};

} // namespace

// Builds one layout; holds the per-call measurement cache.
class LayoutBuilder {
public:
    LayoutBuilder(TextLayout& out, const TextStyle& style) : out_(out), style_(style) {}

    void run(std::string_view utf8) {
        for (const std::string& file : style_.fonts) {
            out_.fonts_.push_back(FontCache::get(file, style_.pixelSize));
            if (primary_ < 0 && out_.fonts_.back()) {
                primary_ = static_cast<int>(out_.fonts_.size()) - 1;
            }
        }
        if (primary_ < 0 || utf8.empty()) {
            out_.fonts_.clear();
            return;
        }
        if (style_.outline > 0) {
            for (const std::string& file : style_.fonts) {
                out_.outlineFonts_.push_back(FontCache::get(file, style_.pixelSize, style_.outline));
            }
        }
        maxFill_ = style_.maxWidth > 0 ? std::max(1, style_.maxWidth - 2 * style_.outline) : 0;

        std::u32string text;
        for (char32_t c : decodeUtf8(utf8)) {
            if (c == '\t' || (c == '\n' && style_.ellipsis)) {
                text.push_back(' ');
            } else if (c == '\n' || c >= 0x20) {
                text.push_back(c);
            }
        }
        if (style_.ellipsis && maxFill_ > 0) {
            text = elide(std::move(text));
            maxFill_ = 0; // one line, now that it fits
        }
        int y = style_.outline;
        size_t start = 0;
        while (true) {
            const size_t end = std::min(text.find(U'\n', start), text.size());
            paragraph(text.substr(start, end - start), y);
            if (end >= text.size()) {
                break;
            }
            start = end + 1;
        }
        int widest = 0;
        for (const TextLine& line : out_.lines_) {
            widest = std::max(widest, line.width);
        }
        out_.width_ = widest + 2 * style_.outline;
        out_.height_ = y + style_.outline;
    }

private:
    void paragraph(std::u32string para, int& y) {
        prepare(std::move(para));
        for (auto [a, b] : breakLines()) {
            TextLine line = buildLine(a, b);
            line.y = y;
            y += line.height;
            out_.lines_.push_back(std::move(line));
        }
    }

    // The paragraph's items: stretches of one font, script and level.
    void prepare(std::u32string para) {
        para_ = std::move(para);
        items_.clear();
        const size_t n = para_.size();
        std::vector<TextScript> scripts = resolveScripts();
        std::vector<int> fonts = resolveFonts();
        std::vector<int> levels = resolveLevels();
        for (size_t i = 0; i < n; ++i) {
            if (items_.empty() || items_.back().font != fonts[i] || items_.back().script != scripts[i] ||
                items_.back().level != levels[i]) {
                items_.push_back({i, i + 1, fonts[i], scripts[i], levels[i]});
            } else {
                items_.back().end = i + 1;
            }
        }
    }

    // The longest start of a one-line text that fits with an ellipsis after it (the whole text when
    // it fits as it is). The start is cut between clusters and loses the spaces at the cut; each
    // candidate is shaped whole, since cutting changes the form of the letter before the cut.
    std::u32string elide(std::u32string text) {
        const auto width = [this](std::u32string candidate) {
            prepare(std::move(candidate));
            return widthOf(0, para_.size());
        };
        if (width(text) <= maxFill_) {
            return text;
        }
        const auto withEllipsis = [&text](size_t cut) {
            while (cut > 0 && isSpace(text[cut - 1])) {
                --cut;
            }
            return text.substr(0, cut) + U'\u2026';
        };
        std::vector<size_t> cuts; // cluster boundaries inside the text, shortest start first
        for (size_t i = 1; i < text.size(); ++i) {
            if (isClusterBoundary(text, i)) {
                cuts.push_back(i);
            }
        }
        size_t good = 0, bad = cuts.size(); // cuts below good fit, cuts from bad on do not
        while (good < bad) {
            const size_t mid = good + (bad - good) / 2;
            if (width(withEllipsis(cuts[mid])) <= maxFill_) {
                good = mid + 1;
            } else {
                bad = mid;
            }
        }
        out_.elided_ = true;
        return withEllipsis(good == 0 ? 0 : cuts[good - 1]);
    }

    std::vector<TextScript> resolveScripts() const {
        const size_t n = para_.size();
        std::vector<TextScript> out(n, TextScript::Latin);
        bool seenStrong = false; // weak characters before the first strong one take its script
        TextScript last = TextScript::Latin;
        for (size_t i = 0; i < n; ++i) {
            const std::optional<TextScript> strong = strongScript(para_[i]);
            if (!strong) {
                out[i] = last;
                continue;
            }
            last = out[i] = *strong;
            if (!seenStrong) {
                std::fill(out.begin(), out.begin() + i, last);
                seenStrong = true;
            }
        }
        return out;
    }

    bool provides(int font, char32_t c) const {
        return font >= 0 && out_.fonts_[font] && TTF_GlyphIsProvided32(out_.fonts_[font].get(), c) != 0;
    }

    std::vector<int> resolveFonts() const {
        const size_t n = para_.size();
        std::vector<int> out(n, primary_);
        for (size_t i = 0; i < n; ++i) {
            const char32_t c = para_[i];
            const int prev = i > 0 ? out[i - 1] : -1;
            // Marks, joiners, spaces and punctuation stay in the font of the character before them
            // when it can draw them, so runs do not split needlessly.
            if (prev >= 0 && (inRanges(c, kFormat) || (isWeak(c) && provides(prev, c)))) {
                out[i] = prev;
                continue;
            }
            for (int f = 0; f < static_cast<int>(out_.fonts_.size()); ++f) {
                if (provides(f, c)) {
                    out[i] = f;
                    break;
                }
            }
        }
        return out;
    }

    std::vector<int> resolveLevels() const {
        const size_t n = para_.size();
        std::vector<int> out(n, 0);
        const TextDirection direction = style_.direction;
        if (direction != TextDirection::RightToLeft &&
            std::none_of(para_.begin(), para_.end(), [](char32_t c) { return inRanges(c, kRightToLeft); })) {
            return out;
        }
        const auto* chars = reinterpret_cast<const FriBidiChar*>(para_.data());
        const auto len = static_cast<FriBidiStrIndex>(n);
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        std::vector<FriBidiLevel> levels(n);
        fribidi_get_bidi_types(chars, len, types.data());
        fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
        FriBidiParType base = direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                              : direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                        : FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) ==
            0) {
            return out; // left to right when the algorithm fails (out of memory)
        }
        std::copy(levels.begin(), levels.end(), out.begin());
        return out;
    }

    // Shaped size of a logical stretch inside one item.
    Extent measure(const Item& item, size_t a, size_t b) {
        std::string utf8;
        for (size_t i = a; i < b; ++i) {
            appendUtf8(utf8, para_[i]);
        }
        const char* tag = scriptTag(item.script);
        const bool rtl = (item.level & 1) != 0;
        std::string key = utf8;
        key += '\0';
        key += std::to_string(item.font) + tag + (rtl ? "r" : "l");
        if (auto it = measured_.find(key); it != measured_.end()) {
            return it->second;
        }
        Extent e;
        TTF_Font* font = out_.fonts_[item.font].get();
        if (font && !utf8.empty()) {
            TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, tag);
            if (TTF_SizeUTF8(font, utf8.c_str(), &e.width, &e.height) != 0) {
                e = {};
            }
        }
        measured_.emplace(std::move(key), e);
        return e;
    }

    // Fill width of the logical stretch [a, b) of the paragraph. Items are in paragraph order, so
    // only those that overlap the stretch are looked at.
    int widthOf(size_t a, size_t b) {
        int w = 0;
        auto item = std::upper_bound(items_.begin(), items_.end(), a,
                                     [](size_t at, const Item& i) { return at < i.end; });
        for (; item != items_.end() && item->start < b; ++item) {
            const size_t s = std::max(a, item->start), e = std::min(b, item->end);
            if (s < e) {
                w += measure(*item, s, e).width;
            }
        }
        return w;
    }

    bool fits(size_t a, size_t b) { return maxFill_ == 0 || widthOf(a, b) <= maxFill_; }

    // Lines as logical stretches [a, b) of the paragraph, spaces at the breaks left out.
    std::vector<std::pair<size_t, size_t>> breakLines() {
        const size_t n = para_.size();
        size_t last = n; // end of the last non-space character; the paragraph's trailing spaces go
        while (last > 0 && isSpace(para_[last - 1])) {
            --last;
        }
        if (maxFill_ == 0 || last == 0) {
            return {{0, last}};
        }
        // Words: [start, end) without the spaces after them; the first keeps any leading spaces.
        std::vector<std::pair<size_t, size_t>> words;
        size_t i = 0, start = 0;
        while (i < last && isSpace(para_[i])) {
            ++i;
        }
        while (i < last) {
            while (i < last && !isSpace(para_[i])) {
                ++i;
            }
            words.emplace_back(start, i);
            while (i < last && isSpace(para_[i])) {
                ++i;
            }
            start = i;
        }
        std::vector<std::pair<size_t, size_t>> lines;
        size_t lineStart = words.front().first, lineEnd = lineStart;
        bool lineEmpty = true;
        for (size_t w = 0; w < words.size();) {
            auto& [ws, we] = words[w];
            if (lineEmpty) {
                lineStart = ws;
                const size_t cut = cutWord(ws, we);
                if (cut == we) {
                    lineEnd = we;
                    lineEmpty = false;
                    ++w;
                } else {
                    lines.emplace_back(ws, cut);
                    out_.brokeWord_ = true;
                    ws = cut;
                }
            } else if (fits(lineStart, we)) {
                lineEnd = we;
                ++w;
            } else {
                lines.emplace_back(lineStart, lineEnd);
                lineEmpty = true;
            }
        }
        if (!lineEmpty) {
            lines.emplace_back(lineStart, lineEnd);
        }
        return lines;
    }

    // The longest start of the word [a, b) that fits a line, cut between clusters (b itself when the
    // whole word fits); at least one cluster so that every line makes progress. The search gallops
    // from the start, doubling its step until a start no longer fits, then halves the last step; so
    // it measures starts of at most about twice the line's length, never the rest of the word, and
    // a word cut into many lines costs time in proportion to its length.
    size_t cutWord(size_t a, size_t b) {
        std::vector<size_t> cuts; // the cluster boundaries after a, found only as far as looked
        const auto cutAt = [&](size_t k) {
            size_t i = cuts.empty() ? a : cuts.back();
            while (cuts.size() <= k && i < b) {
                ++i;
                if (i == b || isClusterBoundary(para_, i)) {
                    cuts.push_back(i);
                }
            }
            return k < cuts.size() ? cuts[k] : std::string::npos;
        };
        if (!fits(a, cutAt(0))) {
            return cuts[0];
        }
        size_t good = 0, bad = 0; // cuts[good] fits, cuts[bad] does not (0: none found yet)
        for (size_t step = 1; bad == 0; step *= 2) {
            size_t k = good + step;
            if (cutAt(k) == std::string::npos) {
                k = cuts.size() - 1; // the word's end
                if (k == good || fits(a, cuts[k])) {
                    return cuts[k];
                }
                bad = k;
            } else if (fits(a, cuts[k])) {
                good = k;
            } else {
                bad = k;
            }
        }
        while (bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            (fits(a, cuts[mid]) ? good : bad) = mid;
        }
        return cuts[good];
    }

    TextLine buildLine(size_t a, size_t b) {
        TextLine line;
        std::vector<const Item*> lineItems;
        std::vector<std::pair<size_t, size_t>> spans;
        for (const Item& item : items_) {
            const size_t s = std::max(a, item.start), e = std::min(b, item.end);
            if (s < e) {
                lineItems.push_back(&item);
                spans.emplace_back(s, e);
            }
        }
        // Reverse every stretch at or above each level, from the highest down to the lowest odd one
        // (rule L2 of the bidirectional algorithm), on whole runs: each run is shaped in its own
        // direction, so its glyphs come out in display order already.
        std::vector<size_t> order(lineItems.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        int highest = 0, lowestOdd = 1000;
        for (const Item* item : lineItems) {
            highest = std::max(highest, item->level);
            if (item->level & 1) {
                lowestOdd = std::min(lowestOdd, item->level);
            }
        }
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (size_t i = 0; i < order.size();) {
                if (lineItems[order[i]]->level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < order.size() && lineItems[order[j]]->level >= level) {
                    ++j;
                }
                std::reverse(order.begin() + i, order.begin() + j);
                i = j;
            }
        }
        // Line metrics: the tallest font drawn on the line (the label's own font on an empty line).
        std::vector<int> used;
        for (const Item* item : lineItems) {
            used.push_back(item->font);
        }
        if (used.empty()) {
            used.push_back(primary_);
        }
        int descent = 0, skip = 0;
        for (int f : used) {
            TTF_Font* font = out_.fonts_[f].get();
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
            skip = std::max(skip, TTF_FontLineSkip(font));
        }
        line.height = std::max(skip, line.ascent + descent);

        int x = 0;
        for (size_t k : order) {
            const Item& item = *lineItems[k];
            const auto [s, e] = spans[k];
            const Extent ext = measure(item, s, e);
            TextRun run;
            for (size_t i = s; i < e; ++i) {
                appendUtf8(run.text, para_[i]);
            }
            run.font = item.font;
            run.script = item.script;
            run.scriptTag = scriptTag(item.script);
            run.level = item.level;
            run.rightToLeft = (item.level & 1) != 0;
            run.x = x;
            run.width = ext.width;
            run.height = ext.height;
            run.top = line.ascent - TTF_FontAscent(out_.fonts_[item.font].get()) -
                      overflowAbove(item.font, s, e, ext);
            x += ext.width;
            line.runs.push_back(std::move(run));
        }
        line.width = x;
        return line;
    }

    // How far a run's picture reaches above its font's ascent line. The font library makes a run's
    // picture taller than the font only when glyphs stick out above the ascent or below the descent;
    // the glyph boxes tell how much of that is above.
    int overflowAbove(int fontIndex, size_t a, size_t b, const Extent& ext) const {
        TTF_Font* font = out_.fonts_[fontIndex].get();
        const int extra = ext.height - TTF_FontHeight(font);
        if (extra <= 0) {
            return 0;
        }
        int above = 0;
        for (size_t i = a; i < b; ++i) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(font, para_[i], &minx, &maxx, &miny, &maxy, &advance) == 0) {
                above = std::max(above, maxy - TTF_FontAscent(font));
            }
        }
        return std::min(above, extra);
    }

    TextLayout& out_;
    const TextStyle& style_;
    int primary_ = -1;
    int maxFill_ = 0;
    std::u32string para_;
    std::vector<Item> items_;
    std::unordered_map<std::string, Extent> measured_;
};

TextLayout TextLayout::compute(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    if (style.pixelSize > 0) {
        LayoutBuilder(layout, style).run(utf8);
    }
    return layout;
}

} // namespace engine
