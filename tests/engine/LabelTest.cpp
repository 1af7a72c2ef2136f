// Labels laid out without a window (one pixel per design unit): content size, shrink-to-fit,
// system fonts and missing fonts.
#include "engine/text/Label.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/text/FontCache.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kLatin = KQ_NOTO_DIR "NotoSans-Regular.ttf";
const std::string kDevanagari = KQ_NOTO_DIR "NotoSansDevanagari-Regular.ttf";
const std::string kArabic = KQ_NOTO_DIR "NotoNaskhArabic-Regular.ttf";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Diagnostics::reset();
        FontCache::clear();
        Label::setFallbackFonts({kLatin, kDevanagari, kArabic});
    }
    void TearDown() override {
        AutoreleasePool::drain();
        Label::setFallbackFonts({});
    }

    static bool fits(const Label* label) {
        const TextLayout& l = label->layout();
        const Size box = label->getDimensions();
        return (box.width <= 0 || (l.width() <= box.width && !l.brokeWord())) &&
               (box.height <= 0 || l.height() <= box.height);
    }
};

} // namespace

TEST_F(LabelTest, ContentSizeIsTheBoxWhereSetElseTheText) {
    Label* free = Label::createWithTTF("Hello", kLatin, 20);
    EXPECT_EQ(free->getContentSize().width, static_cast<float>(free->layout().width()));
    EXPECT_EQ(free->getContentSize().height, static_cast<float>(free->layout().height()));
    EXPECT_EQ(free->getLineCount(), 1);

    Label* boxed = Label::createWithTTF("Hello", kLatin, 20, {300, 80}, HAlign::Center, VAlign::Center);
    EXPECT_EQ(boxed->getContentSize(), (Size{300, 80}));

    // Width only: the text wraps and the height grows with the lines.
    Label* growing = Label::createWithTTF("one two three four five six seven eight", kLatin, 20, {100, 0});
    EXPECT_GT(growing->getLineCount(), 2);
    EXPECT_EQ(growing->getContentSize().width, 100.0f);
    EXPECT_EQ(growing->getContentSize().height, static_cast<float>(growing->layout().height()));

    // An outline widens the text by its width on every side.
    const float plainWidth = free->getContentSize().width;
    free->enableOutline({0, 0, 0, 255}, 2);
    EXPECT_EQ(free->getContentSize().width, plainWidth + 4);
    free->disableOutline();
    EXPECT_EQ(free->getContentSize().width, plainWidth);

    // Alignment moves the text inside the box; it never changes the layout.
    const int lines = growing->getLineCount();
    growing->setAlignment(HAlign::Right, VAlign::Bottom);
    EXPECT_EQ(growing->getLineCount(), lines);

    free->setString("");
    EXPECT_EQ(free->getLineCount(), 0);
    EXPECT_EQ(free->getContentSize(), (Size{0, 0}));
}

TEST_F(LabelTest, ShrinkToFitStepsDownUntilTheTextFitsTheBox) {
    struct Case {
        const char* text;
        float size;
        Size box;
        bool shrinks;
    };
    const Case cases[] = {
        {"GO!", 34, {200, 50}, false},
        {"3", 300, {500, 500}, false},
        {"A TITLE FAR TOO LONG FOR ITS BOX", 40, {520, 50}, true},
        {"There are no users yet. Tap the icon on the top right corner to add.", 30, {300, 80}, true},
        // At 40 the word alone is wider than the box; shrinking keeps it whole.
        {"CONGRATULATIONS", 40, {160, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kLatin, c.size, c.box, HAlign::Center, VAlign::Center);
        label->setOverflow(Overflow::Shrink);
        EXPECT_TRUE(fits(label));
        EXPECT_EQ(label->getRenderedFontSize() < c.size, c.shrinks);
        EXPECT_EQ(label->getFontSize(), c.size);
        EXPECT_EQ(label->getContentSize(), c.box);
        if (c.shrinks) {
            // One step larger would not have fitted.
            Label* larger = Label::createWithTTF(c.text, kLatin, label->getRenderedFontSize() + 1, c.box);
            EXPECT_FALSE(fits(larger));
        }
        // Turning shrinking off goes back to the asked size.
        label->setOverflow(Overflow::None);
        EXPECT_EQ(label->getRenderedFontSize(), c.size);
    }
}

TEST_F(LabelTest, ShrunkLabelFollowsItsNewText) {
    Label* label = Label::createWithTTF("OK", kLatin, 40, {200, 60}, HAlign::Center, VAlign::Center);
    label->setOverflow(Overflow::Shrink);
    EXPECT_EQ(label->getRenderedFontSize(), 40.0f);
    label->setString("A MUCH LONGER TEXT THAN BEFORE");
    EXPECT_LT(label->getRenderedFontSize(), 40.0f);
    EXPECT_TRUE(fits(label));
    label->setString("OK");
    EXPECT_EQ(label->getRenderedFontSize(), 40.0f);
}

TEST_F(LabelTest, WithoutShrinkingALongTextSpillsOverItsBox) {
    Label* label = Label::createWithTTF("A TITLE FAR TOO LONG FOR ITS BOX", kLatin, 40, {520, 50});
    EXPECT_EQ(label->getRenderedFontSize(), 40.0f);
    EXPECT_GT(label->getLineCount(), 1);
    EXPECT_GT(label->layout().height(), 50);
    EXPECT_EQ(label->getContentSize(), (Size{520, 50}));
}

TEST_F(LabelTest, SystemFontIsAFileThroughTheSearchPathsElseTheFirstFallback) {
    Label* found = Label::createWithSystemFont("مرحبا", kArabic, 20);
    EXPECT_TRUE(found->isSystemFont());
    EXPECT_EQ(found->getFontFile(), kArabic);
    EXPECT_EQ(found->layout().lines().at(0).runs.at(0).font, 0);

    Label* missing = Label::createWithSystemFont("Hello", "fonts/NoSuchSystemFont.ttf", 20);
    EXPECT_EQ(missing->getFontFile(), kLatin);
    EXPECT_EQ(missing->getLineCount(), 1);
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Font), 0);
}

TEST_F(LabelTest, AMissingFontFileIsCountedOnceAndTheChainDrawsTheText) {
    setLogToStderr(false);
    Label* a = Label::createWithTTF("Hello", "fonts/Missing-Font.otf", 20);
    Label* b = Label::createWithTTF("Again", "fonts/Missing-Font.otf", 30);
    b->setString("Once more");
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Font), 1);
    ASSERT_EQ(a->getLineCount(), 1);
    EXPECT_EQ(a->layout().lines()[0].runs.at(0).font, 1); // the first fallback
    EXPECT_GT(b->getContentSize().width, 0.0f);

    // Nothing usable at all: an empty label, no crash.
    Label::setFallbackFonts({});
    Label* none = Label::createWithTTF("Hello", "fonts/Missing-Font.otf", 20, {100, 40});
    EXPECT_EQ(none->getLineCount(), 0);
    EXPECT_EQ(none->getContentSize(), (Size{100, 40}));
    setLogToStderr(true);
}

TEST_F(LabelTest, AOneLineTextShrinksThenNarrowsItsLettersThenEndsInAnEllipsis) {
    // A name's box on a user card, at size 20 going down to 13.
    const Size box{117, 38};
    enum class Fit { AsAsked, Smaller, Narrower, Ellipsis };
    struct Case {
        const char* text;
        Fit fit;
    };
    const Case cases[] = {
        {"ANNA", Fit::AsAsked},
        {"ROSALIND", Fit::AsAsked},
        {"GRANDMA ROSA", Fit::Smaller},
        {"GRANDMA ROSALIND", Fit::Narrower},
        {"WWWWWWWWWWWWWWWW", Fit::Ellipsis},
        {"AAAAAAAA AAAAAAAAAAAAAAAAAAAAAAAA", Fit::Ellipsis},
        {"जूलियाजूलियाजूलियाजूलियाजूलियाजूलिया", Fit::Ellipsis},
        {"عبدالرحمنعبدالرحمنعبدالرحمنعبدالرحمن", Fit::Ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kLatin, 20, box, HAlign::Center, VAlign::Center);
        label->setMinimumFontSize(13);
        label->setOverflow(Overflow::OneLine);
        ASSERT_EQ(label->getLineCount(), 1);
        const Rect drawn = label->getTextBounds();
        EXPECT_GE(drawn.minX(), 0);
        EXPECT_LE(drawn.maxX(), box.width);
        EXPECT_GE(drawn.minY(), 0);
        EXPECT_LE(drawn.maxY(), box.height);
        EXPECT_GE(label->getRenderedFontSize(), 13);
        EXPECT_EQ(label->getRenderedFontSize() == 20, c.fit == Fit::AsAsked);
        EXPECT_EQ(label->getCondensing() < 1, c.fit == Fit::Narrower || c.fit == Fit::Ellipsis);
        EXPECT_GE(label->getCondensing(), Label::kNarrowest);
        EXPECT_EQ(label->isElided(), c.fit == Fit::Ellipsis);
        // The runs in reading order (they are kept in display order, right to left for Arabic).
        std::vector<TextRun> runs = label->layout().lines()[0].runs;
        if (runs.front().rightToLeft) {
            std::reverse(runs.begin(), runs.end());
        }
        std::string shown;
        for (const TextRun& run : runs) {
            shown += run.text;
        }
        if (c.fit == Fit::Ellipsis) {
            // The start of the text stays, cut between letters, and the ellipsis stands for the rest.
            const std::string ellipsis = "\u2026";
            EXPECT_NE(shown.find(ellipsis), std::string::npos) << shown;
            const std::string kept = shown.substr(0, shown.find(ellipsis));
            EXPECT_GT(kept.size(), 4u) << shown;
            EXPECT_EQ(std::string(c.text).compare(0, kept.size(), kept), 0) << shown;
            // Narrowed as far as allowed, it uses the box: one more letter would not have fitted.
            EXPECT_FLOAT_EQ(label->getCondensing(), Label::kNarrowest);
            EXPECT_GT(drawn.size.width, box.width * 0.8f);
        } else {
            EXPECT_EQ(shown, c.text);
        }
    }
}

TEST_F(LabelTest, AShrunkTextGetsAnOutlineAsMuchThinner) {
    struct Case {
        const char* text;
        float size;
        int outline;
        Size box;
        int outlinePixels; // at one pixel per unit
    };
    const Case cases[] = {
        {"DAD", 20, 2, {200, 40}, 2},             // fits: the stroke asked for
        {"GRANDMOTHERS", 20, 2, {80, 40}, 1},     // about half the size
        {"CONGRATULATIONS", 40, 4, {200, 60}, 2}, // half the size, half the stroke
        {"TINY", 4, 1, {200, 40}, 1},             // never below one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kLatin, c.size, c.box, HAlign::Center, VAlign::Center);
        label->setOverflow(Overflow::Shrink);
        label->enableOutline({0, 0, 0, 255}, c.outline);
        const TextLayout& layout = label->layout();
        ASSERT_EQ(layout.lines().size(), 1u);
        // The outline widens the line by its width on each side.
        EXPECT_EQ((layout.width() - layout.lines()[0].width) / 2, c.outlinePixels)
            << "drawn at " << label->getRenderedFontSize();
    }
}
