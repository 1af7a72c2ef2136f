// The game played without a mouse: whole matches by keyboard events only and by pad events only (the
// first start through the tutorial, a new profile typed or entered on the on-screen letters, the
// seats, the board, the podium and back), every minigame at its fastest by keys and by pad, and a
// match under calm motion, in which nothing blinks.
#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Focus.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/e2e/BotFixture.hpp"

#include <string>

namespace {

using Input = kqbot::Bot::Input;

struct KeysAndPad : kqtest::BotTest {
    // From the first start to the podium and back, by one input; the new profile's name must come out
    // as typed.
    void playWholeMatch(Input input, const std::string& name) {
        bot->setInput(input);
        ASSERT_TRUE(bot->launch());
        ASSERT_GE(bot->firstStartProfile(name, 9), 0);
        EXPECT_EQ(Utils::sharedUtils()->users.back().name, name);
        EXPECT_EQ(bot->seatFromMenu(2, 1).size(), 2u);
        const kqbot::MatchReport report = bot->playMatch();
        EXPECT_TRUE(report.finished) << "no podium after " << report.turns << " turns";
        EXPECT_GT(report.minigames, 0);
        EXPECT_TRUE(bot->leavePodium());
        EXPECT_EQ(h.pointerEvents(), 0) << "the mouse was used";
        EXPECT_EQ(engine::Focus::lastDevice(),
                  input == Input::Pad ? engine::Focus::Device::Pad : engine::Focus::Device::Keyboard);
        expectClean();
    }
};

} // namespace

TEST_F(KeysAndPad, AWholeMatchByKeyboardOnly) {
    playWholeMatch(Input::Keyboard, "ANNA");
}

TEST_F(KeysAndPad, AWholeMatchByPadOnlyWithTheNameOnTheOnScreenLetters) {
    playWholeMatch(Input::Pad, "BO J");
}

TEST_F(KeysAndPad, ASinglePlayerGameByKeyboardOnly) {
    bot->setInput(Input::Keyboard);
    ASSERT_TRUE(bot->launch());
    EXPECT_TRUE(bot->playSinglePlayer(MinigameScene::kMemory, 2, true));
    EXPECT_EQ(h.pointerEvents(), 0);
    expectClean();
}

// Calm motion: the same match reaches the podium, and no blink starts anywhere on the way, nor in the
// two games that blink their hints (Sequence's arrow, Basket's right answer).
TEST_F(KeysAndPad, UnderCalmMotionAMatchReachesThePodiumAndNothingBlinks) {
    ASSERT_TRUE(bot->launch());
    Motion::setCalm(true);
    const int blinks = engine::Blink::startedCount();
    if (bot->firstStartProfile("ANNA", 9) < 0) {
        expectClean();
        FAIL() << "no profile";
    }
    bot->seatFromMenu(2, 1);
    const kqbot::MatchReport report = bot->playMatch();
    EXPECT_TRUE(report.finished);
    EXPECT_TRUE(bot->leavePodium());
    EXPECT_TRUE(bot->playSinglePlayer(MinigameScene::kSequence, 1, true));
    EXPECT_TRUE(bot->playSinglePlayer(MinigameScene::kBasket, 1, true));
    EXPECT_EQ(engine::Blink::startedCount(), blinks);
    // The check sees blinks: without calm motion Sequence's arrow blinks.
    Motion::setCalm(false);
    EXPECT_TRUE(bot->playSinglePlayer(MinigameScene::kSequence, 1, true));
    EXPECT_GT(engine::Blink::startedCount(), blinks);
    expectClean();
}

namespace {

struct EveryGame : kqtest::BotTest, ::testing::WithParamInterface<std::tuple<Input, int>> {};

} // namespace

// Every minigame at its hardest, by keys and by pad: the focus and the press keep up with it.
TEST_P(EveryGame, WonAtTheHardestWithoutTheMouse) {
    const auto [input, index] = GetParam();
    bot->setInput(input);
    ASSERT_TRUE(bot->launch());
    EXPECT_TRUE(bot->playSinglePlayer(index, 3, true));
    EXPECT_EQ(h.pointerEvents(), 0);
    expectClean();
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, EveryGame,
                         ::testing::Combine(::testing::Values(Input::Keyboard, Input::Pad),
                                            ::testing::Range(0, MinigameScene::kCount)),
                         [](const ::testing::TestParamInfo<std::tuple<Input, int>>& info) {
                             return std::string(std::get<0>(info.param) == Input::Pad ? "Pad" : "Keyboard") +
                                    "Minigame" + std::to_string(std::get<1>(info.param));
                         });
