// The two pieces the minigames are built from: GameCard (faces, picture fit, marks, flips) and
// GameHole (rise, stay, sink, tappable while up).
#include "core/ArtCatalog.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/GameHole.hpp"
#include "tests/minigames/MinigamesFixture.hpp"

using namespace engine;

namespace {

// Hangs loose cards and holes in a menu of their own, without opening a minigame, so that each
// piece can be driven and inspected alone. The menu is made anew for each test and sits at the
// origin, so a piece's position in it is also its offset from base.
struct Pieces : kqtest::MinigamesTest {
    Menu* menu = nullptr;

    void SetUp() override {
        MinigamesTest::SetUp();
        menu = Menu::create();
        menu->setPosition(0, 0);
        base->addChild(menu);
    }
    // Puts each card at the same spot, the middle of the window, so cards added in one test lie on
    // top of each other; the tests read their state and do not tap them. The kind must be 0 or 1,
    // because createGameCard returns null for others and the card is used at once.
    GameCard* addCard(int kind, const std::string& picture, int side) {
        GameCard* card = GameCard::createGameCard(kind, picture, side);
        card->setPosition(win.width / 2, win.height / 2);
        menu->addChild(card);
        return card;
    }
    // A picture of a given size under a name, cut from a loaded atlas page.
    static void addPicture(const std::string& name, int width, int height) {
        // The cut is taken from the page's corner and shows whatever lies there; only its
        // proportions matter. An ASSERT that fails here leaves just this helper, so the name stays
        // unregistered and the test goes on to fail at its own picture checks.
        Texture* page = SpriteFrameCache::get("card_question.png")->texture();
        ASSERT_GE(page->width(), width);
        ASSERT_GE(page->height(), height);
        SpriteFrameCache::add(name, SpriteFrame::create(page, 0, 0, width, height));
    }
};

} // namespace

TEST_F(Pieces, CardsOfTheTwoKindsAndNoOther) {
    struct Case {
        int kind;
        const char* front;
        Size frame;
    };
    // The frames of both kinds are 195 wide and differ in height alone, 346 against 196, which is
    // why one picture can overflow or underfill either of them.
    for (const Case c :
         {Case{0, "card_front.png", {195, 346}}, Case{1, "card_front_small.png", {195, 196}}}) {
        GameCard* card = GameCard::createGameCard(c.kind, kq::art::kMemoryPictures[1], GameCard::kFaceDown);
        ASSERT_NE(card, nullptr);
        // The card's size is compared with its front art as loaded, so new art of another size
        // needs no change here, while the picture frame's size and its offset of 8 are fixed
        // numbers.
        const Size front = Sprite::findFrame(c.front)->size();
        EXPECT_EQ(card->getContentSize(), front) << c.kind;
        EXPECT_EQ(card->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(card->getPictureFrame()->getContentSize(), c.frame);
        EXPECT_EQ(card->getPictureFrame()->getClipRect(), Rect(0, 0, c.frame.width, c.frame.height));
        EXPECT_EQ(card->getPictureFrame()->getPosition(), Vec2(8, 8));
        EXPECT_EQ(card->getPictureFrame()->getParent(), card->getFrontFace());
        EXPECT_EQ(card->kind, c.kind);
        EXPECT_EQ(card->mark, 0);
        EXPECT_FALSE(card->getFrontMark()->isVisible());
        EXPECT_FALSE(card->getBackMark()->isVisible());
        EXPECT_EQ(card->getBackMark()->getParent(), card->getBackFace());
    }
    // One value just past each end of the valid range: the factory refuses it with null and makes
    // no card.
    EXPECT_EQ(GameCard::createGameCard(2, kq::art::kMemoryPictures[1], 1), nullptr);
    EXPECT_EQ(GameCard::createGameCard(-1, kq::art::kMemoryPictures[1], 1), nullptr);
}

TEST_F(Pieces, TheSideChoosesTheFaceShown) {
    GameCard* down = addCard(GameCard::kSmall, kq::art::kMemoryPictures[2], GameCard::kFaceDown);
    GameCard* up = addCard(GameCard::kBig, kq::art::kSequencePictures[0], GameCard::kFaceUp);
    EXPECT_EQ(down->side, GameCard::kFaceDown);
    EXPECT_FALSE(down->getFrontFace()->isVisible());
    EXPECT_TRUE(down->getBackFace()->isVisible());
    EXPECT_EQ(up->side, GameCard::kFaceUp);
    EXPECT_TRUE(up->getFrontFace()->isVisible());
    EXPECT_FALSE(up->getBackFace()->isVisible());
}

TEST_F(Pieces, AnUnknownPictureGivesACardWithoutOneAndNoMissingAsset) {
    // The counts are shared by whatever ran before, so they are cleared first. The single check
    // after the loop then covers both names: a card must find out that its picture is unknown
    // without having it recorded as missing.
    Diagnostics::reset();
    for (const char* name : {"", "no_such_picture.png"}) {
        GameCard* card = addCard(GameCard::kBig, name, GameCard::kFaceUp);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getPicture(), nullptr) << name;
    }
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Picture), 0);
}

TEST_F(Pieces, APictureFillsTheFrameWidthTallOnesAreCutAtTheBottomShortOnesCentred) {
    addPicture("test_tall.png", 50, 150);  // 3.9 times: 585 high, more than either frame
    addPicture("test_short.png", 150, 50); // 1.3 times: 65 high, less than either frame
    for (int kind : {GameCard::kBig, GameCard::kSmall}) {
        GameCard* tall = addCard(kind, "test_tall.png", GameCard::kFaceUp);
        GameCard* shortOne = addCard(kind, "test_short.png", GameCard::kFaceUp);
        const Size frame = tall->getPictureFrame()->getContentSize();
        ASSERT_NE(tall->getPicture(), nullptr);
        ASSERT_NE(shortOne->getPicture(), nullptr);
        EXPECT_EQ(tall->getPicture()->getParent(), tall->getPictureFrame());

        // With the top held at the frame's height, the overflow all goes below zero: in the big
        // frame the bottom lies at 346 - 585 = -239, in the small one at 196 - 585 = -389.
        const Rect t = tall->getPicture()->getBoundingBox();
        EXPECT_FLOAT_EQ(t.size.width, frame.width) << kind;
        EXPECT_FLOAT_EQ(t.maxY(), frame.height) << "its top shows";
        EXPECT_LT(t.minY(), 0) << "its bottom lies outside the frame, cut off";

        // The 65 high picture is centred, so in the big frame it spans 140.5 to 205.5 around 173,
        // and in the small one 65.5 to 130.5 around 98.
        const Rect s = shortOne->getPicture()->getBoundingBox();
        EXPECT_FLOAT_EQ(s.size.width, frame.width) << kind;
        EXPECT_FLOAT_EQ(s.midY(), frame.height / 2) << kind;
        EXPECT_FLOAT_EQ(s.midX(), frame.width / 2) << kind;
    }
}

TEST_F(Pieces, FlippingToTheSideShowingDoesNothing) {
    for (int side : {GameCard::kFaceDown, GameCard::kFaceUp}) {
        GameCard* card = addCard(GameCard::kSmall, kq::art::kMemoryPictures[3], side);
        h.step();
        // Cleared after the card has had a frame to settle, so that a sound counted below can come
        // only from flipCard.
        Audio::clearRecordedCalls();
        card->flipCard(side);
        EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 0) << side;
        // Checking the running actions as well as the sound catches a flip that starts silently.
        EXPECT_EQ(card->getFrontFace()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(card->getBackFace()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(card->side, side);
    }
}

TEST_F(Pieces, AFlipTurnsOnTheNarrowEdgeAtHalfTimeAndEndsAfterPointFourSeconds) {
    GameCard* card = addCard(GameCard::kSmall, kq::art::kMemoryPictures[4], GameCard::kFaceDown);
    h.step();
    card->flipCard(GameCard::kFaceUp);
    EXPECT_EQ(card->side, GameCard::kFaceUp) << "the side changes at once";
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 1);
    h.advance(0.1);
    EXPECT_TRUE(card->getBackFace()->isVisible());
    EXPECT_FALSE(card->getFrontFace()->isVisible());
    // The back narrows from 1 to 0 during the first 0.2 s, so after 0.1 s it is at about half its
    // width.
    EXPECT_NEAR(card->getBackFace()->getScaleX(), 0.5f, 0.05f);
    // Now 0.25 s in, past the turn at 0.2 s: the front has been widening for 0.05 s of its 0.2 s
    // and is at about a quarter.
    h.advance(0.15);
    EXPECT_FALSE(card->getBackFace()->isVisible());
    EXPECT_TRUE(card->getFrontFace()->isVisible());
    EXPECT_LT(card->getFrontFace()->getScaleX(), 0.5f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(card->getFrontFace()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(card->getFrontFace()->getScaleY(), 1.0f);

    // Back again, and a change of mind half-way: the card ends on the side asked last.
    card->flipCard(GameCard::kFaceDown);
    h.advance(0.1);
    // The side already reads face down, so this call is a real flip and not the one that does
    // nothing. It interrupts a front face that is about half narrowed, and the full width checked
    // below shows that no part of the broken-off turn remains.
    card->flipCard(GameCard::kFaceUp);
    h.advance(0.5);
    EXPECT_TRUE(card->getFrontFace()->isVisible());
    EXPECT_FALSE(card->getBackFace()->isVisible());
    EXPECT_FLOAT_EQ(card->getFrontFace()->getScaleX(), 1.0f);
    // Up, down and up again: a flip that is overtaken has still made its sound.
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 3);
}

TEST_F(Pieces, RemovingThePictureEmptiesTheFrameButKeepsTheMark) {
    GameCard* card = addCard(GameCard::kBig, kq::art::kNumbersPictures[0], GameCard::kFaceDown);
    ASSERT_NE(card->getPicture(), nullptr);
    card->removePicture();
    EXPECT_EQ(card->getPicture(), nullptr);
    h.step();
    // The front mark is a child of the same frame as the picture, so emptying the frame of all its
    // children would take the mark away too.
    EXPECT_EQ(card->getPictureFrame()->getChildrenCount(), 1u);
    EXPECT_EQ(card->getPictureFrame()->getChildren().front(), card->getFrontMark());
}

TEST_F(Pieces, AnAnswerMarkSitsSmallInTheTopRightCornerAndLeavesThePictureInSight) {
    for (int kind : {GameCard::kBig, GameCard::kSmall}) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (right ? " yes" : " no"));
            GameCard* card = addCard(kind, kq::art::kSequencePictures[0], GameCard::kFaceUp);
            card->showAnswerMark(right);
            const Sprite* mark = card->getFrontMark();
            EXPECT_TRUE(mark->isVisible());
            EXPECT_EQ(mark->getSpriteFrame(), SpriteFrameCache::get(right ? "card_yes.png" : "card_no.png"));
            const Size frame = card->getPictureFrame()->getContentSize();
            // The mark's drawn width serves as its height as well, so the box worked out below
            // holds for a square mark scaled evenly. With a frame 195 wide the limit is 78.
            const float side = mark->getContentSize().width * mark->getScaleX();
            EXPECT_LE(side, frame.width * 0.4f) << "the mark would hide the picture";
            // Its box lies in the upper right of the frame.
            const float left = mark->getPositionX() - mark->getAnchorPoint().x * side;
            const float bottom = mark->getPositionY() - mark->getAnchorPoint().y * side;
            // The box must start at or beyond 97.5 across, and at or above 173 in the big frame or
            // 98 in the small one, without passing the frame's top or right edge, where it would
            // be clipped.
            EXPECT_GE(left, frame.width / 2);
            EXPECT_GE(bottom, frame.height / 2);
            EXPECT_LE(left + side, frame.width);
            EXPECT_LE(bottom + side, frame.height);
        }
    }
}

TEST_F(Pieces, ANewHoleIsEmptyAndCannotBeTapped) {
    GameHole* hole = GameHole::createGameHole();
    EXPECT_EQ(hole->getContentSize(), Size(151, 151));
    EXPECT_EQ(hole->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(hole->kind, 0);
    EXPECT_FALSE(hole->isEnabled());
    EXPECT_FALSE(hole->getCharacter()->isVisible());
    EXPECT_FALSE(hole->getMark()->isVisible());
    EXPECT_FLOAT_EQ(hole->getMark()->getScale(), 0.5f);
    // The window is centred across the hole and flush with its top: 14 + 123 + 14 = 151 and 16 +
    // 135 = 151. What is outside this rectangle is clipped, which is how a character can wait
    // unseen below it.
    EXPECT_EQ(hole->getWindow()->getClipRect(), Rect(0, 0, 123, 135));
    EXPECT_EQ(hole->getWindow()->getPosition(), Vec2(14, 16));
    EXPECT_EQ(hole->getHoleBack()->getPosition(), Vec2(0, 15));
    EXPECT_EQ(hole->getCharacter()->getParent(), hole->getWindow());
    // The character is scaled to the window's width whatever the size of its picture.
    EXPECT_FLOAT_EQ(hole->getCharacter()->getScale() * hole->getCharacter()->getContentSize().width, 123);
}

TEST_F(Pieces, AHoleShownForDSecondsIsTappableForDPlusPointFourSeconds) {
    for (float d : {1.0f, 2.0f}) {
        int hits = 0;
        GameHole* hole = GameHole::createGameHole();
        hole->setCallback([&](Node*) { ++hits; });
        hole->setPosition(win.width / 2, win.height / 2);
        menu->addChild(hole);
        h.step();
        hole->startHole(kq::art::kHolesPictures[3], d, -1);
        EXPECT_EQ(hole->kind, -1);
        EXPECT_TRUE(hole->isEnabled());
        EXPECT_TRUE(hole->getCharacter()->isVisible());
        EXPECT_FLOAT_EQ(hole->getCharacter()->getPositionY(), 0) << "it starts below the window";
        // The height counts from the window's bottom edge: 0 keeps the character hidden and
        // kWindowHeight brings it fully up, after 0.2 s.
        h.advance(0.2);
        EXPECT_FLOAT_EQ(hole->getCharacter()->getPositionY(), GameHole::kWindowHeight) << "risen";
        // Just short of the end: for d = 1 this is 1.35 s of the 1.4 s, so the tap arrives while
        // the hole still counts. The next 0.1 s crosses the end.
        h.advance(d + 0.15);
        EXPECT_TRUE(hole->isEnabled()) << d;
        freshPress();
        h.tap(hole);
        EXPECT_EQ(hits, 1) << d;
        h.advance(0.1);
        EXPECT_FALSE(hole->isEnabled()) << d;
        // Back to 0, the value of a new hole, so the -1 of this appearance does not outlast it.
        EXPECT_EQ(hole->kind, 0);
        EXPECT_FALSE(hole->getCharacter()->isVisible());
        freshPress();
        h.tap(hole);
        EXPECT_EQ(hits, 1) << "an empty hole takes no tap";
        // The callback holds a reference to hits, which ends with this pass of the loop, so the
        // hole leaves the menu first. It would also share its spot with the next hole.
        hole->removeFromParent();
    }
}

TEST_F(Pieces, AHoleClosedEarlyStartsItsNextAppearanceAfresh) {
    GameHole* hole = GameHole::createGameHole();
    menu->addChild(hole);
    h.step();
    hole->startHole(kq::art::kHolesPictures[0], 1.0f, 1);
    h.advance(0.5);
    // Shown by hand so that closeHole has a mark to put away.
    hole->getMark()->setVisible(true);
    hole->closeHole();
    EXPECT_FALSE(hole->getMark()->isVisible());
    hole->startHole(kq::art::kHolesPictures[1], 2.0f, 1);
    // The first appearance would have ended 1.4 s after its start, which is 0.9 s into the second.
    // A timer left over from it would have closed the hole by now; the second runs for 2.4 s, so
    // the hole must still be up, and gone after one more second.
    h.advance(1.5); // past the end of the first appearance
    EXPECT_TRUE(hole->isEnabled());
    EXPECT_EQ(hole->kind, 1);
    h.advance(1.0);
    EXPECT_FALSE(hole->isEnabled());
}
