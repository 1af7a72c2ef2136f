// The one-line text box: focus by a tap, typing through SDL text input, the character limit.
#include "engine/text/TextBox.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void type(kqtest::Harness& h, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    h.step();
}

struct Box : ::testing::Test {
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
    type(h, "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"); // 15 two-byte characters
    type(h, "ЖЖЖ");             // only one more fits
    EXPECT_EQ(TextBox::characterCount(box->getText()), 16u);
    EXPECT_EQ(box->getText().size(), 32u);
    box->deleteBackward();
    EXPECT_EQ(TextBox::characterCount(box->getText()), 15u);
    box->setText("a|b\nc");
    EXPECT_EQ(box->getText(), "A|BC"); // one line, no control characters
}
