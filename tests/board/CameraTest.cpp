// The board's view: the camera that follows the current player, map dragging with a fling, and the
// back key.
#include "board/BonusAlert.hpp"
#include "board/PauseAlert.hpp"
#include "board/ResultAlert.hpp"
#include "core/Motion.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "tests/board/BoardFixture.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

struct Camera : kqtest::BoardTest {
    Vec2 minimum; // the lowest position the map layer may take

    void start(int boardNumber) {
        startMatch(boardNumber, 2);
        const Size view = board->getClipNode()->getContentSize();
        const Size map = board->getMapLayer()->getContentSize();
        minimum = {std::min(view.width - map.width, 0.0f), std::min(view.height - map.height, 0.0f)};
    }
    Vec2 mapAt() const { return board->getMapLayer()->getPosition(); }

    // Raw mouse events, for touches that stay down across frames.
    static void mouse(uint32_t type, Vec2 design) {
        SDL_Event e{};
        e.type = type;
        const int x = int(std::lround(design.x)), y = int(std::lround(640 - design.y));
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // Clears the dice dialog so that touches reach the map.
    void clearDialogs() {
        board->turnAlert->removeFromParent();
        board->turnAlert = nullptr;
        h.step();
    }
};

} // namespace

TEST_F(Camera, CentresTheTargetAtFortyPercentOfTheHeightWithinTheMap) {
    start(1);
    ASSERT_LT(minimum.x, 0);
    ASSERT_LT(minimum.y, 0);
    const Size view = board->getClipNode()->getContentSize();
    struct Case {
        Vec2 target;
        Vec2 expected;
    };
    const Vec2 middle = {-minimum.x / 2 + view.width * 0.5f, -minimum.y / 2 + view.height * 0.4f};
    const Case cases[] = {
        {{0, 0}, {0, 0}},            // near the corner: clamped to the map's edge
        {{100000, 100000}, minimum}, // beyond the far corner
        {middle, {std::floor(minimum.x / 2), std::floor(minimum.y / 2)}}, // inside: exactly centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        board->cameraTarget = c.target;
        h.advance(3.0);
        EXPECT_NEAR(mapAt().x, c.expected.x, 1.0f);
        EXPECT_NEAR(mapAt().y, c.expected.y, 1.0f);
    }
}

TEST_F(Camera, EachStepCoversHalfTheRemainingDistanceEveryTenthOfASecond) {
    start(2);
    board->unscheduleUpdate(); // the steps are driven by hand here
    const Size view = Director::instance().getVisibleSize();
    const Vec2 target = {std::floor(minimum.x / 2), std::floor(minimum.y / 2)};
    board->cameraTarget = {view.width * 0.5f - target.x, view.height * 0.4f - target.y};
    board->updateCamera(1.0f); // a step now, and the timer starts from zero
    board->getMapLayer()->stopAllActions();
    board->getMapLayer()->setPosition(0, 0);
    board->updateCamera(0.05f);
    h.advance(0.2);
    EXPECT_EQ(mapAt(), Vec2(0, 0)); // not a tenth of a second yet
    Vec2 expected;
    for (float dt : {0.06f, 0.11f, 0.2f}) {
        const Vec2 at = mapAt();
        expected = {std::floor(at.x + (target.x - at.x) * 0.5f), std::floor(at.y + (target.y - at.y) * 0.5f)};
        board->updateCamera(dt);
        h.advance(0.1);
        EXPECT_EQ(mapAt(), expected);
    }
}

TEST_F(Camera, SlowDragsStopWhereTheFingerLeavesFastOnesGlideOn) {
    start(1); // the tallest map: room for every glide below
    clearDialogs();
    board->unscheduleUpdate(); // the camera stays out of it: only the drag moves the map
    struct Case {
        Vec2 delta;
        int moves;
        bool fling;
    };
    // h.drag takes moves + 1 frames from press to release: 7 frames = 0.1167 s for 6 moves.
    const Case cases[] = {
        {{30, 0}, 6, false},  // 257 units/s
        {{40, 0}, 6, true},   // 343 units/s
        {{-40, 0}, 6, true},  // leftwards too
        {{0, 40}, 6, true},   // upwards
        {{0, -30}, 6, false}, // downwards, slow
        {{35, -40}, 6, true}, // fast enough on one axis glides on both
    };
    const Vec2 centre = {480, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y);
        const Vec2 startAt = {std::floor(minimum.x / 2), std::floor(minimum.y / 2)};
        board->getMapLayer()->setPosition(startAt);
        h.drag(centre, centre + c.delta, c.moves);
        const Vec2 released = startAt + c.delta;
        EXPECT_FALSE(board->isDragging());
        h.advance(0.5);
        if (c.fling) {
            const float dt = (c.moves + 1) / 60.0f;
            const Vec2 glide = c.delta / dt * 0.1f;
            EXPECT_NEAR(mapAt().x, released.x + glide.x, 1.0f);
            EXPECT_NEAR(mapAt().y, released.y + glide.y, 1.0f);
        } else {
            EXPECT_NEAR(mapAt().x, released.x, 0.5f);
            EXPECT_NEAR(mapAt().y, released.y, 0.5f);
        }
    }
}

TEST_F(Camera, DragsAndFlingsStayInsideTheMap) {
    start(1);
    clearDialogs();
    board->unscheduleUpdate();
    board->getMapLayer()->setPosition(-10, -10);
    h.drag({400, 300}, {700, 500}, 3); // fast, towards the bottom-left corner of the map
    h.advance(0.5);
    EXPECT_EQ(mapAt(), Vec2(0, 0));
    board->getMapLayer()->setPosition(minimum + Vec2{10, 10});
    h.drag({700, 500}, {300, 200}, 3);
    h.advance(0.5);
    EXPECT_EQ(mapAt(), minimum);
}

TEST_F(Camera, ADraggedViewStaysPutUntilTheNextMoveWhichPansBack) {
    start(4);
    clearDialogs();
    h.advance(2.0);
    const Vec2 settled = mapAt();
    mouse(SDL_MOUSEBUTTONDOWN, {480, 300});
    h.step();
    mouse(SDL_MOUSEMOTION, {470, 300});
    h.step();
    ASSERT_TRUE(board->isDragging());
    const Vec2 dragged = mapAt();
    EXPECT_EQ(dragged, settled + Vec2(-10, 0));
    // A far target while the finger is down: nothing moves.
    board->cameraTarget = board->tokens[1]->getPosition() + Vec2{-300, 200};
    h.advance(1.0);
    EXPECT_EQ(mapAt(), dragged);
    mouse(SDL_MOUSEBUTTONUP, {470, 300});
    h.step();
    EXPECT_FALSE(board->isDragging());
    EXPECT_TRUE(board->isViewHeld());
    // The player is checking the map: the view stays where the finger left it.
    h.advance(5.0);
    EXPECT_EQ(mapAt(), dragged);
    // The next move gives the camera its landing, and the view pans there.
    board->movePlayer(0, 2);
    EXPECT_FALSE(board->isViewHeld());
    h.advance(0.25);
    EXPECT_NE(mapAt(), dragged);
    h.advance(4.0);
    const Size visible = Director::instance().getVisibleSize();
    const Vec2 target = board->cameraTarget;
    const Vec2 expected = {std::clamp(visible.width * 0.5f - target.x, minimum.x, 0.0f),
                           std::clamp(visible.height * 0.4f - target.y, minimum.y, 0.0f)};
    EXPECT_NEAR(mapAt().x, expected.x, 2.0f);
    EXPECT_NEAR(mapAt().y, expected.y, 2.0f);
}

TEST_F(Camera, AFlungViewStaysPutUntilTheNextTurn) {
    start(1);
    clearDialogs();
    h.advance(2.0);
    h.drag({560, 360}, {400, 250}, 3); // fast, away from the tokens at the start: the map glides on
    h.advance(3.0);
    const Vec2 flung = mapAt();
    EXPECT_TRUE(board->isViewHeld());
    h.advance(3.0);
    EXPECT_EQ(mapAt(), flung);
    board->followPoint(board->tokens[1]->getPosition());
    h.advance(3.0);
    EXPECT_NE(mapAt(), flung);
}

TEST_F(Camera, AMapSmallerThanTheViewCannotBeDraggedAndStaysAtTheOrigin) {
    start(4);
    clearDialogs();
    board->getMapLayer()->setContentSize({500, 400});
    board->cameraTarget = {900, 900};
    h.advance(1.0);
    EXPECT_EQ(mapAt(), Vec2(0, 0));
    h.drag({300, 300}, {500, 400}, 3);
    EXPECT_FALSE(board->isDragging());
    h.advance(0.5);
    EXPECT_EQ(mapAt(), Vec2(0, 0));
}

TEST_F(Camera, TheRightStickAndShiftArrowsPanTheMapAndTheViewStaysUntilTheNextTurn) {
    start(1);
    clearDialogs();
    board->followPoint({0, 0});
    h.advance(2.0);
    ASSERT_EQ(mapAt(), Vec2(0, 0));
    // Right stick to the right: the view goes right, so the map moves left.
    h.movePadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    h.advance(0.5);
    EXPECT_LT(mapAt().x, -200.0f);
    h.movePadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    // Shift+Up looks up the map: the map moves down, never past its edge.
    h.holdKey(SDLK_UP, true, KMOD_SHIFT);
    h.advance(5.0);
    EXPECT_EQ(mapAt().y, minimum.y);
    h.holdKey(SDLK_UP, false, KMOD_SHIFT);
    const Vec2 looked = mapAt();
    h.advance(2.0);
    EXPECT_EQ(mapAt(), looked) << "the view stays where the player looked";
    board->followPoint({0, 0}); // the next turn takes it back
    h.advance(2.0);
    EXPECT_NEAR(mapAt().x, 0.0f, 1.0f); // the halving steps floor: they end a unit short
    EXPECT_NEAR(mapAt().y, 0.0f, 1.0f);
}

TEST_F(Camera, UnderCalmMotionALongMoveIsACutAndAShortOneStillGlides) {
    start(1);
    clearDialogs();
    Motion::setCalm(true);
    board->followPoint({0, 0});
    h.advance(2.0);
    board->followPoint({100000, 100000}); // the far corner: a long move
    h.advance(0.15);
    EXPECT_EQ(mapAt(), minimum) << "one camera step later the view is there";
    const Size view = board->getClipNode()->getContentSize();
    board->followPoint({-minimum.x + view.width * 0.5f - 60, -minimum.y + view.height * 0.4f});
    h.advance(0.15);
    EXPECT_GT(mapAt().x, minimum.x);
    EXPECT_LT(mapAt().x, minimum.x + 60) << "a short move glides as before";
    Motion::setCalm(false);
}

// ---- the back key ----

using BackKey = kqtest::BoardTest;

TEST_F(BackKey, OverTheDiceDialogOpensThePauseDialogAndAgainClosesIt) {
    startMatch(1, 2);
    h.advance(0.5);
    h.pressBack();
    PauseAlert* pause = h.find<PauseAlert>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getParent(), board);
    EXPECT_NE(board->turnAlert->getParent(), nullptr); // the dice dialog stays under it
    h.advance(0.5);
    h.pressBack();
    h.advance(0.6);
    EXPECT_EQ(h.find<PauseAlert>(), nullptr);
    EXPECT_NE(board->turnAlert->getParent(), nullptr);
}

TEST_F(BackKey, ThePadsStartOpensThePauseDialogAndBOrStartClosesIt) {
    startMatch(1, 2);
    h.advance(0.5);
    for (int close : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}) {
        h.pressPadButton(SDL_CONTROLLER_BUTTON_START);
        ASSERT_NE(h.find<PauseAlert>(), nullptr);
        h.advance(0.5);
        h.pressPadButton(close);
        h.advance(0.6);
        EXPECT_EQ(h.find<PauseAlert>(), nullptr) << close;
        EXPECT_NE(board->turnAlert->getParent(), nullptr);
    }
}

TEST_F(BackKey, ClosesTheBonusDialogAndEndsTheTurnAsItsButtonWould) {
    startMatch(2, 2);
    setTile(0, 5);
    match().setBuilding(5, GameScene::kTv);
    board->movePlayer(0, 0);
    h.advance(0.6);
    ASSERT_NE(board->bonusAlert, nullptr);
    h.pressBack();
    h.advance(0.6);
    EXPECT_EQ(h.find<BonusAlert>(), nullptr);
    EXPECT_TRUE(turnEnded());
    EXPECT_EQ(player(0).bonus, GameScene::kTv);
}

TEST_F(BackKey, ClosesTheResultDialogAndEndsTheTurn) {
    startMatch(2, 2);
    board->turnAlert->removeFromParent();
    board->turnAlert = nullptr;
    board->closeMinigame(4, 2);
    h.advance(0.6);
    h.pressBack();
    h.advance(0.6);
    EXPECT_EQ(h.find<ResultAlert>(), nullptr);
    EXPECT_TRUE(turnEnded());
    EXPECT_EQ(player(0).modifier, 2);
}
