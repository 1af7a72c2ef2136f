// Basket: the court, the alternating throws with their animations and flights, the score, the
// pauses, the question with its one answer, and games played to a win and to a loss by taps.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/BasketScene.hpp"
#include "tests/minigames/StageGamesFixture.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

struct Basket : kqtest::StageGamesTest {
    BasketScene* game = nullptr;

    // Scripts the throws: each one's outcome draw (1..7) and its pause draw (0 = the shortest pause).
    void scriptThrows(const std::vector<int>& outcomes, uint32_t pauseDraw = 0) {
        std::vector<uint32_t> draws;
        for (int outcome : outcomes) {
            draws.push_back(static_cast<uint32_t>(outcome - 1)); // randVal(1, 7)
            draws.push_back(pauseDraw);                          // randVal(spread / 2, spread)
        }
        h.scriptRandom(draws);
    }
    void start(int difficulty) { game = play<BasketScene>(MinigameScene::kBasket, difficulty); }
    // Runs until a throw has begun; the seconds it took.
    double untilThrow(int n) {
        return runUntil([&] { return game->getThrow() >= n; });
    }
    // Runs until the question is up and has slid in.
    void toQuestion() {
        runUntil([&] { return game->getQuestion() != nullptr; }, 120);
        ASSERT_NE(game->getQuestion(), nullptr);
        fastForward(0.3);
    }
    void answer(int which) {
        freshPress();
        h.tap(game->getAnswerButton(which));
    }
    void untilEnded() {
        runUntil([&] { return !stillShown<BasketScene>(); }, 5);
    }
    // The number 1..50 of the throwing frame a shooter shows, 0 for none of them.
    static int frameOf(const Sprite* shooter, const char* pattern) {
        for (int n = 1; n <= kq::art::kBasketFrames; ++n) {
            if (shows(shooter, kq::art::basketFrame(pattern, n).c_str())) {
                return n;
            }
        }
        return 0;
    }
    static float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

} // namespace

TEST_F(Basket, TheCourtHoldsTheShootersAndHiddenBallsUnderTheNets) {
    start(1);
    Node* court = game->getCourt();
    Sprite* picture = game->getBackground()->getMainPicture();
    ASSERT_EQ(court->getParent(), picture);
    EXPECT_EQ(court->getLocalZOrder(), 2);
    EXPECT_EQ(court->getPosition(), Vec2(0, 0));
    EXPECT_EQ(court->getContentSize(), picture->getContentSize());
    EXPECT_EQ(game->getGameMenu(), nullptr);
    const float middle = picture->getContentSize().width / 2;
    EXPECT_EQ(game->getLeftShooter()->getPosition(), Vec2(middle - 120, 260));
    EXPECT_EQ(game->getRightShooter()->getPosition(), Vec2(middle + 120, 260));
    EXPECT_EQ(game->getLeftShooter()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(game->getRightShooter()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(game->getLeftShooter()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(game->getRightShooter()->getScaleX(), -1); // mirrored
    EXPECT_EQ(game->getBlueBall()->getPosition(), Vec2(middle - 135, 440));
    EXPECT_EQ(game->getRedBall()->getPosition(), Vec2(middle + 135, 440));
    for (Sprite* ball : {game->getBlueBall(), game->getRedBall()}) {
        EXPECT_FALSE(ball->isVisible());
        EXPECT_FLOAT_EQ(ball->getScale(), 0.68f);
    }
    EXPECT_TRUE(shows(game->getBlueBall(), "basket_blue.png"));
    EXPECT_TRUE(shows(game->getRedBall(), "basket_red.png"));
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Picture), 0);
}

TEST_F(Basket, ThrowsAlternateBetweenTheLeftBlueAndTheRightRedShooter) {
    scriptThrows({4, 5});
    start(1);
    EXPECT_EQ(game->getThrows(), 7);
    // The intro was skipped a little past the start of play.
    EXPECT_NEAR(untilThrow(0), BasketScene::kStartDelay - kIntroOvershoot, kFrame);
    const Sprite* left = game->getLeftShooter();
    const Sprite* right = game->getRightShooter();
    EXPECT_EQ(game->getScore(), 1);

    // The left shooter runs its 50 frames at 0.05 s each while the right one stands.
    fastForward(0.5);
    EXPECT_NEAR(frameOf(left, kq::art::kBasketLeftFrames), 11, 1);
    EXPECT_EQ(frameOf(right, kq::art::kBasketRightFrames), 1);
    EXPECT_FALSE(game->getBlueBall()->isVisible());
    EXPECT_EQ(timesPlayed("sfx_basket.mp3"), 0);
    // The ball and the throw sound come 1.6 s into the throw.
    fastForward(1.1 + kFrame);
    EXPECT_TRUE(game->getBlueBall()->isVisible());
    EXPECT_FALSE(game->getRedBall()->isVisible());
    EXPECT_EQ(timesPlayed("sfx_basket.mp3"), 1);

    // The next throw is the right shooter's red ball, one pause (2.0 s) after the first.
    EXPECT_NEAR(untilThrow(1), 2.0 - 1.6 - kFrame, 2 * kFrame);
    EXPECT_EQ(game->getScore(), 0);
    fastForward(0.55);
    EXPECT_EQ(frameOf(left, kq::art::kBasketLeftFrames), kq::art::kBasketFrames); // it rests on its last
    EXPECT_NEAR(frameOf(right, kq::art::kBasketRightFrames), 11, 1);
    EXPECT_FALSE(game->getRedBall()->isVisible());
    EXPECT_EQ(game->getOutcomes(), (std::vector<int>{4, 5}));
}

TEST_F(Basket, EachOutcomeFliesItsPathOnBothSidesAndOnlyBasketsScore) {
    // Left-side points; the right side mirrors x. Draw 2 ends where a basket ends, without scoring.
    struct Case {
        int outcome;
        Vec2 touches; // a point the flight passes (its first leg's end)
        Vec2 ends;
        bool basket;
    };
    const Case cases[] = {
        {1, {175, 518}, {250, 300}, false}, {2, {185, 518}, {150, 300}, false},
        {3, {120, 270}, {120, 270}, false}, {4, {150, 500}, {150, 300}, true},
        {7, {150, 500}, {150, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        scriptThrows({c.outcome, c.outcome});
        start(1);
        const float width = game->getCourt()->getContentSize().width;
        untilThrow(0);
        EXPECT_EQ(game->getScore(), c.basket ? 1 : 0);
        // Throw 1 (red, mirrored) starts 2.0 s after throw 0; each flight is over 2.9 s into its throw.
        float closestBlue = 1e9f, closestRed = 1e9f;
        Vec2 blueEnd, redEnd;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            fastForward(kFrame);
            const Sprite* blue = game->getBlueBall();
            const Sprite* red = game->getRedBall();
            if (blue->isVisible() && frame < 60 * 3.5) {
                closestBlue = std::min(closestBlue, distance(blue->getPosition(), c.touches));
                blueEnd = blue->getPosition();
            }
            if (red->isVisible()) {
                closestRed =
                    std::min(closestRed, distance(red->getPosition(), {width - c.touches.x, c.touches.y}));
                redEnd = red->getPosition();
            }
            if (frame == 60 * 3) {
                EXPECT_EQ(blue->getOpacity(), 0); // faded out
            }
        }
        EXPECT_LT(closestBlue, 1.0f);
        EXPECT_LT(closestRed, 1.0f);
        EXPECT_LT(distance(blueEnd, c.ends), 0.5f);
        EXPECT_LT(distance(redEnd, {width - c.ends.x, c.ends.y}), 0.5f);
        EXPECT_EQ(game->getScore(), 0);
        close();
    }
}

TEST_F(Basket, ThrowsStartOnePauseApartAndTheQuestionTwoSecondsMoreAfterTheLast) {
    struct Case {
        int difficulty;
        uint32_t pauseDraw;
        int throws;
        double pause;
    };
    const Case cases[] = {{1, 0, 7, 2.0}, {1, 10, 7, 3.0}, {2, 0, 10, 1.7}, {3, 0, 15, 1.5}, {3, 5, 15, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 100 + static_cast<int>(c.pauseDraw));
        scriptThrows(std::vector<int>(static_cast<size_t>(c.throws), 1), c.pauseDraw);
        start(c.difficulty);
        EXPECT_EQ(game->getThrows(), c.throws);
        EXPECT_EQ(game->getSpread(), 25 - 5 * c.difficulty);
        untilThrow(0);
        for (int n = 1; n < c.throws; ++n) {
            ASSERT_NEAR(untilThrow(n), c.pause, 1.5 * kFrame) << n;
        }
        EXPECT_NEAR(runUntil([&] { return game->getQuestion() != nullptr; }), c.pause + 2.0, 1.5 * kFrame);
        EXPECT_EQ(game->getThrow(), c.throws);
        close();
    }
}

TEST_F(Basket, EqualBasketsOnBothSidesWinOnlyWithEqual) {
    // Blue throws four times and scores twice (throws 0 and 6), red three times and scores twice.
    const std::vector<int> outcomes = {4, 7, 1, 6, 3, 2, 5};
    struct Case {
        int answer;
        int reported;
    };
    openBoard();
    int reports = 0;
    for (const Case c :
         {Case{BasketScene::kBlue, -1}, Case{BasketScene::kRed, -1}, Case{BasketScene::kEqual, +1}}) {
        SCOPED_TRACE(c.answer);
        scriptThrows(outcomes);
        start(1);
        toQuestion();
        EXPECT_EQ(game->getScore(), 0);
        EXPECT_EQ(game->rightAnswer(), BasketScene::kEqual);
        answer(c.answer);
        // Right or wrong, the right answer blinks green: over its purple picture, under its label.
        Sprite* highlight = game->getHighlight();
        ASSERT_NE(highlight, nullptr);
        GameButton* equal = game->getAnswerButton(BasketScene::kEqual);
        EXPECT_EQ(highlight->getParent(), equal);
        EXPECT_EQ(highlight->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(highlight->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(shows(highlight, "button_green.png"));
        EXPECT_LT(highlight->getLocalZOrder(), equal->getLabel()->getLocalZOrder());
        int hidden = 0;
        for (int frame = 0; frame < 80; ++frame) {
            fastForward(kFrame);
            hidden += !highlight->isVisible();
        }
        EXPECT_GT(hidden, 20); // it blinks
        EXPECT_TRUE(stillShown<BasketScene>());
        untilEnded();
        EXPECT_FALSE(stillShown<BasketScene>());
        EXPECT_EQ(resultDialogs(), ++reports);
        EXPECT_EQ(reportedModifier(), c.reported);
    }
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 2);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 1);
}

TEST_F(Basket, TheQuestionTakesOneAnswerOnlyAndNothingButAnAnswerOrTheCloseButton) {
    openBoard();
    scriptThrows(std::vector<int>(7, 1)); // no basket: Equal is right
    start(1);
    toQuestion();
    GenericAlert* question = game->getQuestion();
    EXPECT_FALSE(question->getTitleLabel()->isVisible());
    EXPECT_FALSE(question->getCloseButton()->isVisible());
    EXPECT_FALSE(question->getMainButton()->isVisible());
    EXPECT_EQ(question->getTextLabel()->getString(), "Who scored more points?");
    // The answers lie inside the box, under the question; Blue and Red in their balls' colours, each
    // with its ball, so that they can be told apart without reading.
    const Rect box = question->getBox()->getBoundingBox();
    Rect text = question->getTextLabel()->getBoundingBox(); // in the box
    text.origin = text.origin + box.origin;
    struct Place {
        int answer;
        const char* text;
        int kind;
        const char* ball;
    };
    for (const Place p : {Place{BasketScene::kBlue, "Blue", 15, "basket_blue.png"},
                          Place{BasketScene::kRed, "Red", 16, "basket_red.png"},
                          Place{BasketScene::kEqual, "Equal", 11, nullptr}}) {
        SCOPED_TRACE(p.text);
        GameButton* button = game->getAnswerButton(p.answer);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), question->getButtonMenu());
        EXPECT_EQ(button->getKind(), p.kind);
        EXPECT_EQ(button->getFontSize(), 34);
        EXPECT_EQ(button->getLabel()->getString(), p.text);
        const Rect b = button->getBoundingBox();
        EXPECT_GE(b.minY(), box.minY());
        EXPECT_LE(b.maxY(), box.maxY());
        EXPECT_GE(b.minX(), box.minX());
        EXPECT_LE(b.maxX(), box.maxX());
        EXPECT_LE(b.maxY(), text.minY() + text.size.height / 2 - 12) << "the button covers the question";
        const Sprite* ball = nullptr;
        for (Node* child : button->getChildren()) {
            if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && p.ball && shows(sprite, p.ball)) {
                ball = sprite;
            }
        }
        EXPECT_EQ(ball != nullptr, p.ball != nullptr);
        if (ball) {
            // Beside the word, not under it.
            const Rect label = button->getLabel()->getBoundingBox();
            EXPECT_LE(ball->getBoundingBox().maxX(), label.minX());
        }
    }
    // A tap beside the box does nothing.
    freshPress();
    h.tapAt({20, 20});
    fastForward(0.5);
    EXPECT_EQ(game->getQuestion()->getParent(), game);
    EXPECT_EQ(resultDialogs(), 0);

    answer(BasketScene::kRed);
    answer(BasketScene::kEqual);
    answer(BasketScene::kEqual);
    EXPECT_EQ(timesPlayed("sfx_no.mp3") + timesPlayed("sfx_yes.mp3"), 1);
    EXPECT_EQ(game->getWrongAnswers(), 1);
    fastForward(BasketScene::kAnswerTime + 0.1);
    expectReported<BasketScene>(-1);
}

TEST_F(Basket, TheCloseButtonStaysInReachDuringTheQuestion) {
    openBoard();
    start(1);
    toQuestion();
    freshPress();
    h.tap(game->getCloseButton());
    h.step();
    expectReported<BasketScene>(-1);
}

TEST_F(Basket, PlayedByTapsToAWin) {
    openBoard();
    start(2);
    toQuestion();
    answer(game->rightAnswer());
    untilEnded();
    expectReported<BasketScene>(+2);
}

TEST_F(Basket, PlayedByTapsToALoss) {
    openBoard();
    start(3);
    toQuestion();
    answer(game->rightAnswer() == BasketScene::kEqual ? BasketScene::kBlue : BasketScene::kEqual);
    untilEnded();
    expectReported<BasketScene>(-3);
}

TEST_F(Basket, Pictures) {
    struct Tour {
        int language;
        const char* suffix;
    };
    for (const Tour t :
         {Tour{kLanguageEnglish, "en"}, Tour{kLanguageArabic, "ar"}, Tour{kLanguageHindi, "hi"}}) {
        ForceLanguage(t.language);
        scriptThrows({4, 2, 4, 1, 3, 7, 6});
        start(2);
        untilThrow(0);
        fastForward(2.45); // the blue ball dropping through the net, the red shooter winding up
        shoot(std::string("basket_throw_") + t.suffix);
        toQuestion();
        answer(BasketScene::kRed);
        fastForward(0.2);
        shoot(std::string("basket_question_") + t.suffix);
        close();
    }
}
