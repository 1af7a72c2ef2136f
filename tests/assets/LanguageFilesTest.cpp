// The nine language files: format, completeness, placeholders, the game's own names, length and the
// glyph coverage of the fonts that draw them.
#include "core/LanguageFile.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every text key the game looks up.
const char* const kKeys[] = {
    "0029", "0030", "0031", "0035", "0037", "0038", "0039", "0040", "0041", "0046", "0047", "0053", "0060",
    "0061", "0062", "0063", "0064", "0065", "0066", "0067", "0068", "0069", "0070", "0071", "0072", "0073",
    "0074", "0075", "0076", "0077", "0078", "0079", "0080", "0081", "0082", "0083", "0084", "0085", "0086",
    "0087", "0088", "0089", "0090", "0091", "0092", "0093", "0094", "0103", "0104", "0121", "0122", "0123",
    "0124", "0125", "0126", "0127", "0128", "0129", "0131", "0132", "0133", "0134", "0135", "0136", "0137",
    "0138", "0141", "0142", "0143", "0151", "0152", "0153", "0154", "0155", "0161", "0162", "0163", "0164",
    "0165", "0166", "0167", "0168", "0200", "0201", "0202", "0203", "0204", "0205", "0206", "0207", "0208",
    "0209", "0210", "0211", "0212", "0213", "0214", "0215", "0216", "0217", "0218", "0219", "0251", "0252",
    "0253", "0254", "0255", "0301", "0302", "0303", "0304", "0305", "0306", "0307", "0308", "0309", "0311",
    "0312", "0351", "0352", "0353", "0354", "0355", "0356", "0357", "0358", "0359", "0360", "0361", "0362",
    "0363", "0364", "0365", "0366", "0367", "0368", "0369", "0370", "0371", "0372", "0373", "0374", "0375",
    "0401", "0402", "0403", "0404", "0451", "0452", "0453", "0454", "0461", "0462", "0463", "0464",
};

// The code completes the file name "Localized_" + code, and labelFont is a file name inside the
// generated fonts folder. It is also compared as text, so rows sharing a font must spell it alike.
struct Language {
    const char* code;
    const char* labelFont; // the font the game draws this language's labels with
};

// The tests loop over this table, so a new row brings a language under the per-language checks.
// The "en" row has to stay: it fills the table that translations are measured against.
const Language kLanguages[] = {
    {"en", "Blogger_Sans-Bold.otf"}, {"fr", "Blogger_Sans-Bold.otf"},    {"it", "Blogger_Sans-Bold.otf"},
    {"de", "Blogger_Sans-Bold.otf"}, {"es", "Blogger_Sans-Bold.otf"},    {"pt", "Blogger_Sans-Bold.otf"},
    {"ru", "Blogger_Sans-Bold.otf"}, {"ar", "NotoNaskhArabic-Bold.ttf"}, {"hi", "NotoSans-Regular.ttf"},
};

// What the label renderer falls back to, in order, for characters the label font lacks.
const char* const kFallbackChain[] = {"NotoSans-Regular.ttf", "NotoSansDevanagari-Regular.ttf",
                                      "NotoNaskhArabic-Regular.ttf"};

// Names that stay the same in every language.
const char* const kOwnNames[] = {"Kinquest",   "Mungo",   "Tibbs",     "Pimbo",
                                 "Glimmerjet", "Zentrix", "Orbitville"};

// A folder the test main exports ("" when run without it, which makes every file missing).
std::string folder(const char* variable) {
    const char* v = std::getenv(variable);
    return v != nullptr ? v : "";
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that could not be opened yields no characters, so the result is an empty string
    // rather than an error, and the tests have to notice it.
    out << in.rdbuf();
    return out.str();
}

std::string languageFilePath(const std::string& code) {
    return folder("KQ_SOURCE_RESOURCES") + "/Localized_" + code;
}

std::string fontPath(const std::string& name) {
    return folder("KQ_GENERATED_RESOURCES") + "/fonts/" + name;
}

// Code points of a UTF-8 text; an ill-formed sequence yields U+FFFD so that it fails coverage checks.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the number of continuation bytes. 0xD0 shifted right
        // by 5 is 0x6, so one byte follows; a stray continuation byte such as 0xA9 matches no case
        // and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // This also catches a sequence cut off by the end of the text, which keeps s[i + k] below
        // in range: with 5 bytes, i = 4 and extra = 1, the sum 5 reaches the size.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits: 0x1F for one extra byte, 0x0F for two,
        // 0x07 for three. For the bytes C3 A9, C3 gives 3, and 3 << 6 joined with 0x29 gives
        // U+00E9.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = ok && (c >> 6) == 0x2;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte the scan moves on by one byte, not by the whole sequence,
        // so a good character right behind survives: C3 41 gives U+FFFD and then 'A'.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// Characters that take room on screen: combining marks (Devanagari vowel signs, Arabic vowel marks)
// sit on their base letter and do not widen the text.
std::size_t visibleLength(const std::string& s) {
    std::size_t n = 0;
    for (char32_t cp : codePoints(s)) {
        // Marks add 0 and other code points, spaces and line feeds included, add 1. The letter
        // U+0915 followed by the vowel sign U+093F therefore counts as 1, not 2.
        const bool devanagariMark = (cp >= 0x0900 && cp <= 0x0903) || (cp >= 0x093A && cp <= 0x094F) ||
                                    (cp >= 0x0951 && cp <= 0x0957) || cp == 0x0962 || cp == 0x0963;
        const bool arabicMark = (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670;
        n += devanagariMark || arabicMark ? 0 : 1;
    }
    return n;
}

// The printf conversions of a text, in order ("%s", "%d", "%%" ...).
std::vector<std::string> placeholders(const std::string& s) {
    // strchr also finds the terminating zero of the set, so without the first test a NUL character
    // in the text would count as a member.
    auto in = [](char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            continue;
        }
        // From here j walks the parts of a conversion in printf order: flags, width, precision,
        // length, conversion letter. The parts before the letter may be absent, and i stays on the
        // percent sign until the whole is recognised.
        size_t j = i + 1;
        while (j < s.size() && in(s[j], "-+ #0")) {
            ++j;
        }
        while (j < s.size() && digit(s[j])) {
            ++j;
        }
        if (j + 1 < s.size() && s[j] == '.' && digit(s[j + 1])) {
            for (++j; j < s.size() && digit(s[j]); ++j) {
            }
        }
        // The two-letter lengths come first: if "l" were tried before "ll", "%lld" would stop at
        // the second l, which is no conversion letter, and be lost.
        for (const std::string length : {"hh", "ll", "h", "l", "z"}) {
            if (s.compare(j, length.size(), length) == 0) {
                j += length.size();
                break;
            }
        }
        // Moving i to the last character consumed makes "%%" count as a pair, so "%%d" yields "%%"
        // and no "%d". When no conversion letter follows, nothing is recorded and the scan resumes
        // right after the percent sign.
        if (j < s.size() && in(s[j], "diouxXfeEgGcsp%")) {
            out.push_back(s.substr(i, j - i + 1));
            i = j;
        }
    }
    return out;
}

// One entry in the canonical form: "dddd" = "text"; where the text is not empty and has no quote
// at either end and no two in a row.
bool isCanonicalEntry(const std::string& line) {
    const std::string head = " = \"", tail = "\";";
    // The smallest entry has 13 characters: 6 for the quoted key, 4 for the head, 1 of text and 2
    // for the tail. Testing the size first keeps the indexes and subtractions in range.
    if (line.size() < 13 || line[0] != '"' || line[5] != '"' || line.compare(6, head.size(), head) != 0 ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    for (size_t i = 1; i <= 4; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return false;
        }
    }
    // The text starts after 10 characters, and 12 is those plus the tail. An entry for 0079 with
    // the text GO! has 15 characters, so this takes 3 from position 10.
    const std::string text = line.substr(10, line.size() - 12);
    return !text.empty() && text.front() != '"' && text.back() != '"' &&
           text.find("\"\"") == std::string::npos;
}

// Parses the language files once per suite, after which the tests just read the shared tables. A
// fixture derived from this one uses the same map.
class LanguageFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const Language& lang : kLanguages) {
            // Assignment replaces an earlier table, so a derived fixture can run this again. A
            // language whose file is missing still gets an entry, so table() finds it and the
            // tests can report the gaps.
            tables_[lang.code] = parseLanguageFile(readWhole(languageFilePath(lang.code)));
        }
    }
    static const LanguageTable& table(const std::string& code) { return tables_.at(code); }

    static inline std::map<std::string, LanguageTable> tables_;
};

TEST_F(LanguageFiles, EveryFileHoldsExactlyTheGameKeysWithText) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        const LanguageTable& t = table(lang.code);
        // The equal size together with a hit for each key rules out extra keys, provided kKeys has
        // no duplicates.
        EXPECT_EQ(t.size(), std::size(kKeys));
        for (const char* key : kKeys) {
            const auto it = t.find(key);
            // Fatal, because the next line dereferences the iterator; the first missing key ends
            // the test for the later languages too.
            ASSERT_NE(it, t.end()) << "missing key " << key;
            EXPECT_FALSE(it->second.empty()) << "empty text for " << key;
        }
    }
}

TEST_F(LanguageFiles, EnglishTextsAreTheGameTexts) {
    const LanguageTable& en = table("en");
    const std::pair<const char*, const char*> samples[] = {
        {"0041", "Loading ..."},
        {"0053", "English"},
        {"0075", "Are you sure you want to delete %s?"},
        {"0079", "GO!"},
        {"0089", "You crossed the finish line! You need to wait if any of your opponents cross the line "
                 "before the end of the turn."},
        {"0151", "MARS"},
        {"0301", "IN & OUT"},
        {"0454", "x2 MOVEMENT ON NEXT TURN"},
    };
    for (const auto& [key, text] : samples) {
        EXPECT_EQ(en.at(key), text) << key;
    }
}

TEST_F(LanguageFiles, CreditsNameTheStudioTheGeneratorsAndTheFontLicence) {
    for (const Language& lang : kLanguages) {
        const std::string& credits = table(lang.code).at("0046");
        EXPECT_NE(credits.find("Orbitville Games"), std::string::npos) << lang.code;
        EXPECT_NE(credits.find("Comfortaa"), std::string::npos) << lang.code;
        EXPECT_NE(credits.find("Noto"), std::string::npos) << lang.code;
        EXPECT_NE(credits.find("SIL Open Font License"), std::string::npos) << lang.code;
    }
}

TEST_F(LanguageFiles, FilesAreWrittenInTheCanonicalLineFormat) {
    // Line feeds only, a header comment, and every other non-empty line one quoted entry, so that no
    // text depends on the reader's forgiving rules (or is lost to them, like a "//" inside a text).
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        const std::string text = readWhole(languageFilePath(lang.code));
        // Fatal, because back() on an empty string is undefined behaviour.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.back(), '\n');
        // rfind with start position 0 can match at position 0 alone, which makes it a starts-with
        // test. The same idiom finds the comment lines below.
        EXPECT_EQ(text.rfind("//", 0), 0u) << "no header comment";
        std::istringstream lines(text);
        std::string line;
        int entries = 0;
        while (std::getline(lines, line)) {
            if (line.empty() || line.rfind("//", 0) == 0) {
                continue;
            }
            EXPECT_TRUE(isCanonicalEntry(line)) << line;
            EXPECT_EQ(line.find("//"), std::string::npos) << line;
            EXPECT_EQ(line.find("/*"), std::string::npos) << line;
            ++entries;
        }
        // Counting lines rather than table entries lets a key written twice show up as one entry
        // too many.
        EXPECT_EQ(entries, static_cast<int>(std::size(kKeys)));
    }
}

TEST_F(LanguageFiles, TranslationsKeepPlaceholdersAndOwnNames) {
    const LanguageTable& en = table("en");
    for (const Language& lang : kLanguages) {
        for (const char* key : kKeys) {
            const std::string& english = en.at(key);
            const std::string& text = table(lang.code).at(key);
            // The lists are compared in order, because printf arguments are matched by position: a
            // translation that swaps a "%s" and a "%d" fails even though it holds both.
            EXPECT_EQ(placeholders(text), placeholders(english)) << lang.code << " " << key;
            for (const char* name : kOwnNames) {
                if (english.find(name) != std::string::npos) {
                    EXPECT_NE(text.find(name), std::string::npos)
                        << lang.code << " " << key << " lost " << name;
                }
            }
        }
    }
}

TEST_F(LanguageFiles, TranslationsFitTheEnglishBoxes) {
    // About 30 % longer at most; short words get a few characters of room, since their boxes are
    // sized for the layout rather than for the English word.
    const LanguageTable& en = table("en");
    for (const Language& lang : kLanguages) {
        for (const char* key : kKeys) {
            const double english = static_cast<double>(visibleLength(en.at(key)));
            // The allowance of 8 rules up to 26 characters, the factor beyond that. "GO!" with 3
            // characters may grow to 11, and a text of 40 may grow to 52.
            const double limit = std::max(1.3 * english, english + 8.0);
            EXPECT_LE(static_cast<double>(visibleLength(table(lang.code).at(key))), limit)
                << lang.code << " " << key << ": " << table(lang.code).at(key);
        }
    }
}

TEST_F(LanguageFiles, TranslationsAreWrittenInTheirLanguage) {
    // A text left in English is a fault: only short words (names of planets, "OK", "TV") may match.
    const LanguageTable& en = table("en");
    for (const Language& lang : kLanguages) {
        if (std::string(lang.code) == "en") {
            continue;
        }
        for (const char* key : kKeys) {
            const std::string& text = table(lang.code).at(key);
            if (text == en.at(key)) {
                EXPECT_LE(visibleLength(text), 8u) << lang.code << " " << key << " is untranslated";
            }
        }
    }
    // Russian, Arabic and Hindi texts each hold letters of their own script.
    const struct {
        const char* code;
        char32_t first, last;
    } scripts[] = {{"ru", 0x0400, 0x04FF}, {"ar", 0x0600, 0x06FF}, {"hi", 0x0900, 0x097F}};
    for (const auto& script : scripts) {
        for (const auto& [key, text] : table(script.code)) {
            // One code point of the script's block is enough, so Latin names and digits may stand
            // beside it. A text with none fails here even if it is short enough to pass the check
            // above.
            bool found = false;
            for (char32_t cp : codePoints(text)) {
                found = found || (cp >= script.first && cp <= script.last);
            }
            EXPECT_TRUE(found) << script.code << " " << key << ": " << text;
        }
    }
}

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// Adds SDL_ttf and a font cache to the parsed tables. The static setup here hides the one of the
// base class, so it has to call it, or the tables would be empty when this suite runs alone.
class LanguageFonts : public LanguageFiles {
protected:
    static void SetUpTestSuite() {
        LanguageFiles::SetUpTestSuite();
        ttfReady_ = TTF_Init() == 0;
    }
    // Asserted per test: a failed assertion in SetUpTestSuite would only skip the tests.
    void SetUp() override { ASSERT_TRUE(ttfReady_) << TTF_GetError(); }
    static void TearDownTestSuite() {
        // The fonts must be closed while SDL_ttf is still running. The map is static, so without
        // this it would close them at program exit, after TTF_Quit.
        fonts_.clear();
        TTF_Quit();
    }
    static TTF_Font* font(const std::string& name) {
        // A font is opened on first use and kept for the suite. A failed open is stored as a null
        // pointer too, so it is not tried again for every character. The size of 20 has no bearing
        // on which glyphs the font has.
        auto it = fonts_.find(name);
        if (it == fonts_.end()) {
            it = fonts_.emplace(name, FontPtr(TTF_OpenFont(fontPath(name).c_str(), 20))).first;
        }
        return it->second.get();
    }
    static bool provides(const std::string& name, char32_t cp) {
        TTF_Font* f = font(name);
        // A font that could not be opened counts as providing nothing. The 32-bit query also takes
        // code points above U+FFFF, which the 16-bit one cannot.
        return f != nullptr && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
    }

    static inline bool ttfReady_ = false;
    static inline std::map<std::string, FontPtr> fonts_;
};

TEST_F(LanguageFonts, EveryFontTheGameNamesIsInTheResources) {
    for (const Language& lang : kLanguages) {
        EXPECT_NE(font(lang.labelFont), nullptr) << fontPath(lang.labelFont) << ": " << TTF_GetError();
    }
    for (const char* name : kFallbackChain) {
        EXPECT_NE(font(name), nullptr) << fontPath(name) << ": " << TTF_GetError();
    }
}

TEST_F(LanguageFonts, RoundedFontAloneCoversTheLatinAndCyrillicLanguages) {
    for (const Language& lang : kLanguages) {
        // Converted to std::string because comparing two char pointers would compare addresses,
        // not names.
        if (std::string(lang.labelFont) != "Blogger_Sans-Bold.otf") {
            continue;
        }
        for (const auto& [key, text] : table(lang.code)) {
            for (char32_t cp : codePoints(text)) {
                if (cp != U'\n') {
                    EXPECT_TRUE(provides(lang.labelFont, cp))
                        << lang.code << " " << key << " U+" << std::hex << static_cast<unsigned>(cp);
                }
            }
        }
    }
}

TEST_F(LanguageFonts, EveryCharacterHasAGlyphInTheLabelFontOrTheFallbackChain) {
    for (const Language& lang : kLanguages) {
        for (const auto& [key, text] : table(lang.code)) {
            for (char32_t cp : codePoints(text)) {
                if (cp == U'\n') {
                    continue;
                }
                bool covered = provides(lang.labelFont, cp);
                for (const char* fallback : kFallbackChain) {
                    // The || short-circuits, so a fallback font is queried just for characters not
                    // yet covered. The order of the chain does not alter the result, since one
                    // font is enough.
                    covered = covered || provides(fallback, cp);
                }
                EXPECT_TRUE(covered) << lang.code << " " << key << " U+" << std::hex
                                     << static_cast<unsigned>(cp);
            }
        }
    }
}

} // namespace
