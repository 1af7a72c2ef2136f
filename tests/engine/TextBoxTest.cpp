// The one-line text box: focus by a tap, typing through SDL text input, the character limit, the caret.
#include "engine/text/TextBox.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Sends one text event and steps the harness so that it is handled before the caller looks. SDL's
// text field holds 32 bytes; the last stays zero from the initialiser, so at most 31 bytes of
// `utf8` get through and longer text must be split.
void type(kqtest::Harness& h, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    h.step();
}

struct Box : ::testing::Test {
    // Declared before `box` so that the harness is built first and torn down last.
    kqtest::Harness h;
    TextBox* box = TextBox::create({400, 80}, "");
    std::vector<std::string> changes;
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::instance().runWithScene(scene);
        box->setFont(std::string(KQ_TEST_FONT), 24);
        box->setPlaceholder("Tap to enter the name");
        box->setMaxLength(16);
        box->setInputMode(TextBox::InputMode::UpperCase);
        box->setPosition(480, 320);
        box->setTextChangedHandler([this](TextBox*, const std::string& t) { changes.push_back(t); });
        scene->addChild(box);
    }
};

} // namespace

TEST_F(Box, TypingNeedsFocusAndCapitalises) {
    // Typed without focus, this must neither enter the text nor call the handler, which is why
    // `changes` holds just one entry after the next typing.
    type(h, "x");
    EXPECT_EQ(box->getText(), "");
    h.tap(box);
    ASSERT_TRUE(box->isFocused());
    type(h, "zoë и ");
    EXPECT_EQ(box->getText(), "ZOË И ");
    EXPECT_EQ(changes.size(), 1u);
    h.tapAt({50, 50}); // elsewhere: the keyboard goes away
    EXPECT_FALSE(box->isFocused());
}

TEST_F(Box, TheLimitCountsCharactersAndNeverCutsOneInHalf) {
    h.tap(box);
    // These are 30 bytes, which fit in one event; a sixteenth letter would be cut in half by
    // `type` itself.
    type(h, "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"); // 15 two-byte characters
    type(h, "ЖЖЖ");             // only one more fits
    EXPECT_EQ(TextBox::characterCount(box->getText()), 16u);
    EXPECT_EQ(box->getText().size(), 32u);
    // One step back takes off a whole character, both its bytes, not just the last byte.
    box->deleteBackward();
    EXPECT_EQ(TextBox::characterCount(box->getText()), 15u);
    box->setText("a|b\nc");
    EXPECT_EQ(box->getText(), "A|BC"); // one line, no control characters
}

// The caret: after the last letter while typing, blinking, steady under calm motion, gone after.
TEST_F(Box, TheCaretStandsWhereTheNextLetterGoesAndBlinksUnlessMotionIsCalm) {
    Node* caret = box->getCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->isVisible()) << "no caret before typing";
    h.tap(box);
    ASSERT_TRUE(box->isFocused());
    EXPECT_TRUE(caret->isVisible());
    // The caret's position is measured within the box, which is 400 wide, so 200 is its middle.
    EXPECT_FLOAT_EQ(caret->getPositionX(), 200) << "an empty box: the middle";
    float last = caret->getPositionX();
    for (const char* letters : {"A", "NN", "A B"}) {
        SCOPED_TRACE(letters);
        type(h, letters);
        EXPECT_TRUE(caret->isVisible()) << "a new letter shows it at once";
        EXPECT_GT(caret->getPositionX(), last + 5) << "after the new letters";
        EXPECT_LT(caret->getPositionX(), 380);
        last = caret->getPositionX();
    }
    // Blinks: half a second shown, half hidden.
    h.advance(0.55);
    // Typing restarts the blink, so 0.55 seconds after the last letter falls in the hidden half,
    // and another 0.5 falls in the shown one.
    EXPECT_FALSE(caret->isVisible());
    h.advance(0.5);
    EXPECT_TRUE(caret->isVisible());
    box->deleteBackward();
    EXPECT_LT(caret->getPositionX(), last);
    // Calm motion: it holds still.
    Focus::setCalm(true);
    type(h, "X");
    // Two seconds in half-second steps would meet a hidden half if the caret still blinked.
    for (int i = 0; i < 4; ++i) {
        h.advance(0.5);
        EXPECT_TRUE(caret->isVisible()) << i;
    }
    // The calm setting belongs to Focus and not to this box, so it is put back for whatever runs
    // next.
    Focus::setCalm(false);
    box->pressReturn();
    EXPECT_FALSE(caret->isVisible()) << "typing over";
    // Waiting half a second more shows that the blink has stopped and does not bring the caret
    // back.
    h.advance(0.5);
    EXPECT_FALSE(caret->isVisible());
}

TEST_F(Box, InRightToLeftTextTheCaretStandsLeftOfIt) {
    box->setFont(KQ_TEST_ARABIC_FONT, 24);
    box->setInputMode(TextBox::InputMode::Any);
    h.tap(box);
    type(h, "سارة");
    // The middle is 200, so the caret has moved left as the word grew, yet it stays inside the
    // box.
    EXPECT_LT(box->getCaret()->getPositionX(), 190);
    EXPECT_GT(box->getCaret()->getPositionX(), 20);
}
