// Text layout on real fonts, without a window: wrapping, run splitting by script and font, the
// bidirectional order of runs, shaping, missing fonts.
#include "engine/text/TextLayout.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/Log.hpp"
#include "engine/text/FontCache.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

const std::string kLatin = KQ_NOTO_DIR "NotoSans-Regular.ttf";
const std::string kDevanagari = KQ_NOTO_DIR "NotoSansDevanagari-Regular.ttf";
const std::string kArabic = KQ_NOTO_DIR "NotoNaskhArabic-Regular.ttf";

// The game's chain: Latin font first, then Devanagari, then Arabic.
TextStyle gameStyle(int pixelSize, int maxWidth = 0) {
    TextStyle s;
    s.fonts = {kLatin, kDevanagari, kArabic};
    s.pixelSize = pixelSize;
    s.maxWidth = maxWidth;
    return s;
}

std::string lineText(const TextLine& line) {
    std::string out;
    for (const TextRun& r : line.runs) {
        out += r.text;
    }
    return out;
}

const TextRun* runContaining(const TextLayout& layout, const std::string& piece) {
    for (const TextLine& line : layout.lines()) {
        for (const TextRun& r : line.runs) {
            if (r.text.find(piece) != std::string::npos) {
                return &r;
            }
        }
    }
    return nullptr;
}

// Width of a Latin string measured straight with the font library, as a check independent of the
// layout's own measuring.
int latinWidth(const std::string& text, int pixelSize) {
    FontHandle font = FontCache::get(kLatin, pixelSize);
    TTF_SetFontDirection(font.get(), TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font.get(), "Latn");
    int w = 0, h = 0;
    TTF_SizeUTF8(font.get(), text.c_str(), &w, &h);
    return w;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Diagnostics::reset();
        FontCache::clear();
    }
};

} // namespace

TEST_F(TextLayoutTest, WrapsASentenceGreedilyAndEveryLineFits) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog and runs far away";
    struct Case {
        int maxWidth, outline, lines;
    };
    for (const Case& c : {Case{150, 0, 5}, Case{220, 0, 3}, Case{220, 3, 3}, Case{600, 0, 1}}) {
        SCOPED_TRACE(c.maxWidth);
        TextStyle style = gameStyle(20, c.maxWidth);
        style.outline = c.outline;
        const TextLayout layout = TextLayout::compute(sentence, style);
        ASSERT_EQ(static_cast<int>(layout.lines().size()), c.lines);
        EXPECT_FALSE(layout.brokeWord());
        EXPECT_LE(layout.width(), c.maxWidth);
        std::string rebuilt;
        for (size_t i = 0; i < layout.lines().size(); ++i) {
            const TextLine& line = layout.lines()[i];
            const std::string text = lineText(line);
            EXPECT_LE(line.width + 2 * c.outline, c.maxWidth) << text;
            EXPECT_LE(latinWidth(text, 20) + 2 * c.outline, c.maxWidth) << text;
            if (i + 1 < layout.lines().size()) {
                // Greedy: the next line's first word would not have fitted on this one.
                const std::string next = lineText(layout.lines()[i + 1]);
                const std::string longer = text + " " + next.substr(0, next.find(' '));
                EXPECT_GT(latinWidth(longer, 20) + 2 * c.outline, c.maxWidth) << longer;
            }
            rebuilt += (i ? " " : "") + text;
        }
        EXPECT_EQ(rebuilt, sentence);
    }
}

TEST_F(TextLayoutTest, CutsAWordOnlyWhenItIsWiderThanTheLine) {
    const std::string word = "Supercalifragilisticexpialidocious";
    const TextLayout layout = TextLayout::compute("Go " + word + " now", gameStyle(20, 100));
    EXPECT_TRUE(layout.brokeWord());
    ASSERT_GE(layout.lines().size(), 4u);
    // "Go" stays alone: the long word starts a line of its own instead of being cut after "Go ".
    EXPECT_EQ(lineText(layout.lines().front()), "Go");
    std::string rebuilt;
    for (const TextLine& line : layout.lines()) {
        EXPECT_LE(line.width, 100);
        EXPECT_FALSE(line.runs.empty());
        rebuilt += lineText(line);
    }
    // Every letter is kept, in order.
    std::erase(rebuilt, ' ');
    EXPECT_EQ(rebuilt, "Go" + word + "now");
}

TEST_F(TextLayoutTest, CutsAVeryLongWordIntoLinesThatAreEachAsFullAsTheyCanBe) {
    // A name of a damaged store: thousands of letters without a space, with accents and a sign
    // mark that must stay on their letters.
    std::string word;
    for (int i = 0; i < 600; ++i) {
        word += i % 7 == 0 ? "e\u0301" : std::string(1, static_cast<char>('a' + i % 26));
        word += i % 5 == 0 ? "W" : "";
    }
    const TextLayout layout = TextLayout::compute(word, gameStyle(20, 150));
    EXPECT_TRUE(layout.brokeWord());
    std::string rebuilt;
    for (size_t i = 0; i < layout.lines().size(); ++i) {
        const std::string text = lineText(layout.lines()[i]);
        ASSERT_FALSE(text.empty());
        EXPECT_LE(latinWidth(text, 20), 150) << text;
        EXPECT_NE(static_cast<unsigned char>(text[0]), 0xcc) << "a mark was cut from its letter";
        if (i + 1 < layout.lines().size()) {
            // The next cluster (a letter and its mark) would not have fitted on this line.
            const std::string next = lineText(layout.lines()[i + 1]);
            const size_t cluster = static_cast<unsigned char>(next[1]) == 0xcc ? 3 : 1;
            EXPECT_GT(latinWidth(text + next.substr(0, cluster), 20), 150) << text;
        }
        rebuilt += text;
    }
    EXPECT_EQ(rebuilt, word);
}

TEST_F(TextLayoutTest, NewlinesBreakLinesAndEmptyLinesKeepTheirHeight) {
    const TextLayout layout = TextLayout::compute("one\n\nthree", gameStyle(20));
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(lineText(layout.lines()[0]), "one");
    EXPECT_TRUE(layout.lines()[1].runs.empty());
    EXPECT_EQ(layout.lines()[1].height, layout.lines()[0].height);
    EXPECT_EQ(layout.lines()[2].y, 2 * layout.lines()[0].height);
    EXPECT_EQ(layout.height(), 3 * layout.lines()[0].height);
    EXPECT_TRUE(TextLayout::compute("", gameStyle(20)).lines().empty());
}

TEST_F(TextLayoutTest, SplitsMixedScriptsIntoRunsOfTheFirstFontThatHasThem) {
    const TextLayout layout = TextLayout::compute("Hi Привет मित्र مرحبا!", gameStyle(24));
    ASSERT_EQ(layout.lines().size(), 1u);
    struct Expect {
        const char* piece;
        int font;
        TextScript script;
        const char* tag;
        bool rtl;
    };
    for (const Expect& e : {Expect{"Hi", 0, TextScript::Latin, "Latn", false},
                            Expect{"Привет", 0, TextScript::Cyrillic, "Cyrl", false},
                            Expect{"मित्र", 1, TextScript::Devanagari, "Deva", false},
                            Expect{"مرحبا", 2, TextScript::Arabic, "Arab", true}}) {
        SCOPED_TRACE(e.piece);
        const TextRun* run = runContaining(layout, e.piece);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->font, e.font);
        EXPECT_EQ(run->script, e.script);
        EXPECT_STREQ(run->scriptTag, e.tag);
        EXPECT_EQ(run->rightToLeft, e.rtl);
    }
    // A conjunct and its vowel sign stay in one run with their consonants.
    EXPECT_EQ(runContaining(layout, "मित्र")->text.find("मित्र"), 0u);
}

TEST_F(TextLayoutTest, ALabelFontWithoutLatinHandsLatinToTheChain) {
    TextStyle style = gameStyle(24);
    style.fonts = {kArabic, kLatin};
    const TextLayout layout = TextLayout::compute("مرحبا Anna ٣", style);
    ASSERT_NE(runContaining(layout, "Anna"), nullptr);
    EXPECT_EQ(runContaining(layout, "Anna")->font, 1);
    EXPECT_EQ(runContaining(layout, "مرحبا")->font, 0);
    EXPECT_EQ(runContaining(layout, "٣")->font, 0);
}

TEST_F(TextLayoutTest, OrdersAnArabicLineWithALatinNameRightToLeft) {
    // Reading order: "hello", the name, "how are you", then a number; shown right to left.
    const TextLayout layout = TextLayout::compute("مرحبا Marco كيف حالك 25", gameStyle(24));
    ASSERT_EQ(layout.lines().size(), 1u);
    const TextRun* hello = runContaining(layout, "مرحبا");
    const TextRun* name = runContaining(layout, "Marco");
    const TextRun* how = runContaining(layout, "حالك");
    const TextRun* number = runContaining(layout, "25");
    ASSERT_TRUE(hello && name && how && number);
    EXPECT_LT(number->x, how->x);
    EXPECT_LT(how->x, name->x);
    EXPECT_LT(name->x, hello->x);
    EXPECT_TRUE(hello->rightToLeft);
    EXPECT_FALSE(name->rightToLeft);
    EXPECT_FALSE(number->rightToLeft);
    // The runs tile the line from left to right without gaps.
    int x = 0;
    for (const TextRun& r : layout.lines()[0].runs) {
        EXPECT_EQ(r.x, x);
        x += r.width;
    }
    EXPECT_EQ(x, layout.lines()[0].width);
}

TEST_F(TextLayoutTest, KeepsALeftToRightLineInReadingOrderAroundAnArabicWord) {
    const TextLayout layout = TextLayout::compute("Player مرحبا wins", gameStyle(24));
    const TextRun* player = runContaining(layout, "Player");
    const TextRun* arabic = runContaining(layout, "مرحبا");
    const TextRun* wins = runContaining(layout, "wins");
    ASSERT_TRUE(player && arabic && wins);
    EXPECT_LT(player->x, arabic->x);
    EXPECT_LT(arabic->x, wins->x);
}

TEST_F(TextLayoutTest, WrapsAnArabicParagraphStartingOnTheRight) {
    // Each line holds the words that come first in reading order.
    const TextLayout layout = TextLayout::compute("واحد اثنان ثلاثة أربعة خمسة ستة سبعة", gameStyle(24, 150));
    ASSERT_GE(layout.lines().size(), 2u);
    EXPECT_NE(lineText(layout.lines()[0]).find("واحد"), std::string::npos);
    EXPECT_NE(lineText(layout.lines().back()).find("سبعة"), std::string::npos);
    for (const TextLine& line : layout.lines()) {
        EXPECT_LE(line.width, 150);
    }
}

TEST_F(TextLayoutTest, ShapesArabicIntoJoinedLetters) {
    // Three joined beh letters are much narrower than three isolated ones.
    const int joined = TextLayout::compute("ببب", gameStyle(40)).width();
    const int single = TextLayout::compute("ب", gameStyle(40)).width();
    EXPECT_LT(joined, 3 * single * 3 / 4);
}

TEST_F(TextLayoutTest, AMissingFontIsCountedOnceAndSkipped) {
    setLogToStderr(false);
    TextStyle style = gameStyle(20);
    style.fonts.insert(style.fonts.begin(), "fonts/no-such-font.ttf");
    for (int i = 0; i < 3; ++i) {
        const TextLayout layout = TextLayout::compute("Hello", style);
        ASSERT_EQ(layout.lines().size(), 1u);
        EXPECT_EQ(layout.lines()[0].runs.at(0).font, 1);
    }
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Font), 1);

    // A file that is there but is not a font counts the same way.
    style.fonts = {__FILE__, kLatin};
    EXPECT_EQ(TextLayout::compute("Hello", style).lines().size(), 1u);
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Font), 2);

    // With no usable font at all the layout is empty.
    style.fonts = {"fonts/no-such-font.ttf"};
    const TextLayout none = TextLayout::compute("Hello", style);
    EXPECT_TRUE(none.lines().empty());
    EXPECT_EQ(none.width(), 0);
    setLogToStderr(true);
}

TEST_F(TextLayoutTest, BrokenUtf8BecomesReplacementCharacters) {
    const TextLayout layout = TextLayout::compute(std::string("ok\xC3(\xFF"), gameStyle(20));
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(lineText(layout.lines()[0]), "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
}

TEST_F(TextLayoutTest, FontCacheOpensEachFontOnceAndKeepsHandlesAlive) {
    const FontHandle a = FontCache::get(kLatin, 20);
    ASSERT_TRUE(a);
    EXPECT_EQ(FontCache::get(kLatin, 20), a);
    EXPECT_EQ(FontCache::size(), 1u);
    // A stroked font is a font of its own.
    EXPECT_NE(FontCache::get(kLatin, 20, 2), a);
    // Past its capacity the cache closes its oldest fonts, but a holder can still use its handle.
    for (int px = 30; px < 30 + static_cast<int>(FontCache::kCapacity); ++px) {
        FontCache::get(kLatin, px);
    }
    EXPECT_EQ(FontCache::size(), FontCache::kCapacity);
    EXPECT_NE(FontCache::get(kLatin, 20), a);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(a.get(), "still open", &w, &h), 0);
    EXPECT_GT(w, 0);
}

TEST_F(TextLayoutTest, TheParagraphDirectionOrdersTheRunsAndALeftToRightTextStaysAsItWas) {
    // Where the first piece stands against the second: left of it or right of it.
    struct Case {
        const char* text;
        TextDirection direction;
        const char* first;
        const char* second;
        bool firstOnTheLeft;
    };
    const Case cases[] = {
        // The credits of the options screen: a Latin start does not turn an Arabic paragraph around.
        {"Kinquest © Orbitville. الخطوط: Noto", TextDirection::FirstStrong, "Kinquest", "الخطوط", true},
        {"Kinquest © Orbitville. الخطوط: Noto", TextDirection::RightToLeft, "Kinquest", "الخطوط", false},
        {"Kinquest © Orbitville. الخطوط: Noto", TextDirection::RightToLeft, "الخطوط", "Noto", false},
        // A sentence ending in a full stop: in a right-to-left paragraph the stop ends it on the left.
        {"Kinquest.", TextDirection::RightToLeft, "Kinquest", ".", false},
        // A name from its first strong letter, whatever the language around.
        {"سارة ABC", TextDirection::FirstStrong, "سارة", "ABC", false},
        {"سارة ABC", TextDirection::LeftToRight, "سارة", "ABC", true},
        {"ABC سارة", TextDirection::FirstStrong, "ABC", "سارة", true},
        {"Player مرحبا wins", TextDirection::LeftToRight, "Player", "wins", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " direction " << static_cast<int>(c.direction));
        TextStyle style = gameStyle(24);
        style.direction = c.direction;
        const TextLayout layout = TextLayout::compute(c.text, style);
        ASSERT_EQ(layout.lines().size(), 1u);
        const TextRun* first = runContaining(layout, c.first);
        const TextRun* second = runContaining(layout, c.second);
        ASSERT_TRUE(first && second);
        ASSERT_NE(first, second);
        EXPECT_EQ(first->x < second->x, c.firstOnTheLeft);
    }
    // A Latin text in a left-to-right paragraph is laid out exactly as from its own first letter.
    for (const char* text : {"Hello, world!", "(3 + 4) = 7."}) {
        TextStyle own = gameStyle(24), set = gameStyle(24);
        set.direction = TextDirection::LeftToRight;
        const TextLayout a = TextLayout::compute(text, own), b = TextLayout::compute(text, set);
        ASSERT_EQ(a.lines()[0].runs.size(), b.lines()[0].runs.size());
        EXPECT_EQ(a.lines()[0].runs.size(), 1u);
        EXPECT_EQ(a.width(), b.width());
    }
}
