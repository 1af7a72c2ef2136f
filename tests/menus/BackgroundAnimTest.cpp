// Scene backgrounds: what each kind shows, the seamless tile drift, the curtains, the planets' flights
// and the board preview's pan.
#include "ui/BackgroundAnim.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "tests/menus/MenusFixture.hpp"
#include "ui/DriftingLattice.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

using namespace engine;

namespace {

// Puts a background of a chosen kind into the fixture's scene, moves the test clock forward and
// reads node positions, sizes and rotations back, so the timing and layout of the animations are
// checked by numbers rather than by pictures. The tests share the scene, the window size and the
// harness inherited from the menu fixture. Random draws have to be scripted before a background is
// added, because its planets use them up on creation. The wide-window test at the end stays
// outside the fixture, since it needs a harness of another size.
struct Background : kqtest::MenusTest {
    BackgroundAnim* add(int kind) {
        BackgroundAnim* bg = BackgroundAnim::createBackgroundAnim(kind);
        scene->addChild(bg);
        return bg;
    }
    // The drifting tiles in the clip node, or nullptr.
    static DriftingLattice* latticeOf(BackgroundAnim* bg) {
        // Call this only for kinds that have a clip node: kinds 5 and 7 have none, and the pointer
        // is followed without a check.
        for (Node* n : bg->getClipNode()->getChildren()) {
            if (auto* lattice = dynamic_cast<DriftingLattice*>(n)) {
                return lattice;
            }
        }
        return nullptr;
    }
};

} // namespace

// Walks a table of kinds and compares which parts each one built. A part that is absent must be
// reported as nullptr by its getter, so the table pins down both what is there and what is not.
TEST_F(Background, EachKindShowsItsColourAndItsParts) {
    struct Case {
        int kind;
        std::optional<Color3> colour; // none: no colour layer and no clip node
        const char* tiles;
        // Each flag is compared with one getter being non-null: space with the moving layer,
        // borders with the bottom border, main with the main picture, spiral with the second
        // picture.
        bool space, borders, main, spiral;
    };
    // Kind 42 lies outside the run 0 to 13 and expects the same as kinds 0 and 6, which fixes the
    // fallback for an unknown number: the plain colour and no parts.
    const Case cases[] = {
        {0, Color3{50, 194, 255}, nullptr, false, false, false, false},
        {1, Color3{254, 175, 162}, "back_red.png", false, false, false, false},
        {2, Color3{161, 255, 254}, "back_cyan.png", false, false, false, false},
        {3, Color3{255, 161, 249}, "back_purple.png", false, false, false, false},
        {4, Color3{255, 238, 160}, "back_yellow.png", false, false, false, false},
        {5, std::nullopt, nullptr, false, false, true, true},
        {6, Color3{50, 194, 255}, nullptr, false, false, false, false},
        {7, std::nullopt, nullptr, false, false, true, true},
        {8, Color3{0, 0, 0}, nullptr, true, true, false, false},
        {9, Color3{0, 0, 0}, nullptr, true, true, false, false},
        {10, Color3{0, 0, 0}, nullptr, true, false, false, false},
        {11, Color3{59, 63, 81}, nullptr, false, false, true, false},
        {12, Color3{29, 31, 40}, nullptr, false, false, true, false},
        {13, Color3{29, 31, 40}, nullptr, false, false, true, false},
        {42, Color3{50, 194, 255}, nullptr, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BackgroundAnim* bg = add(c.kind);
        EXPECT_EQ(bg->getKind(), c.kind);
        EXPECT_EQ(bg->getSpriteFrame(), nullptr) << "the background has no picture of its own";
        if (c.colour) {
            // The ASSERT checks stop the test before a null pointer is followed; the EXPECT checks
            // after them let the remaining properties be reported together.
            ASSERT_NE(bg->getColorLayer(), nullptr);
            EXPECT_EQ(bg->getColorLayer()->getColor(), *c.colour);
            EXPECT_EQ(bg->getColorLayer()->getOpacity(), 255);
            EXPECT_EQ(bg->getColorLayer()->getContentSize(), win);
            ASSERT_NE(bg->getClipNode(), nullptr);
            EXPECT_EQ(bg->getClipNode()->getClipRect(), Rect(0, 0, win.width, win.height));
            EXPECT_EQ(bg->getChildrenCount(), 1u) << "everything sits in the clip node";
            EXPECT_EQ(bg->getClipNode()->getChildren().front(), bg->getColorLayer())
                << "the colour is at the bottom";
        } else {
            EXPECT_EQ(bg->getColorLayer(), nullptr);
            EXPECT_EQ(bg->getClipNode(), nullptr);
        }
        if (c.tiles) {
            ASSERT_NE(latticeOf(bg), nullptr);
            EXPECT_EQ(bg->getClipNode()->getChildren().at(1), latticeOf(bg)) << "right over the colour";
        } else if (bg->getClipNode()) {
            // Reached only with a clip node present, because latticeOf would otherwise follow a
            // null pointer for kinds 5 and 7.
            EXPECT_EQ(latticeOf(bg), nullptr);
        }
        EXPECT_EQ(bg->getMovingLayer() != nullptr, c.space);
        EXPECT_EQ(bg->getBottomBorder() != nullptr, c.borders);
        EXPECT_EQ(bg->getMainPicture() != nullptr, c.main);
        EXPECT_EQ(bg->getSecondPicture() != nullptr, c.spiral);
        // Taken out again so that the scene does not pile up one background per row of the table.
        bg->removeFromParent();
    }
}

// The lattice's position counts periods, not design units. One period is one step across but two
// rows up, so y = 1.5 means three rows. At that speed ten seconds make (6, 3), a whole number of
// periods both ways, so going back to (0, 0) cannot be seen.
TEST_F(Background, DriftingTilesMoveByWholePeriodsAndAreBackAtTheirStartAfterTenSeconds) {
    BackgroundAnim* bg = add(2);
    DriftingLattice* lattice = latticeOf(bg);
    ASSERT_NE(lattice, nullptr);
    EXPECT_EQ(lattice->getPosition(), Vec2(0, 0));
    fastForward(5.0);
    EXPECT_NEAR(lattice->getPositionX(), 3, 0.05f) << "three steps across";
    EXPECT_NEAR(lattice->getPositionY(), 1.5f, 0.05f) << "three rows up";
    fastForward(5.0);
    EXPECT_NEAR(lattice->getPositionX(), 0, 0.05f);
    EXPECT_NEAR(lattice->getPositionY(), 0, 0.05f);
}

// Follows the curtains from closed through open to closed again, with state 0 for closed and 1 for
// open. Each move is expected to be finished after 0.2 s, here reached in two halves of 0.1 s so
// that a second call can fall in the middle of the first move.
TEST_F(Background, TwoOpensMoveTheCurtainsOnceAndOpenCurtainsUncoverTheMiddle) {
    BackgroundAnim* bg = add(11);
    Sprite* left = bg->getLeftPiece();
    Sprite* right = bg->getRightPiece();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(bg->getCurtainState(), 0);
    h.step();
    // Closed: the two halves meet in the middle.
    EXPECT_NEAR(left->getWorldBoundingBox().maxX(), win.width / 2, 0.5f);
    EXPECT_NEAR(right->getWorldBoundingBox().minX(), win.width / 2, 0.5f);

    bg->moveCurtain(1);
    h.advance(0.1);
    const Vec2 halfway = left->getPosition();
    bg->moveCurtain(1); // already opening: nothing restarts
    // Compared before the clock moves on, so a jump caused by the repeated call itself would show
    // here. A move begun afresh would show below, as the curtain would not yet be fully open after
    // the remaining 0.1 s.
    EXPECT_EQ(left->getPosition(), halfway);
    h.advance(0.1);
    EXPECT_EQ(bg->getCurtainState(), 1);
    // Open curtains keep 15 percent of the width on each side, which leaves the middle 70 percent
    // uncovered.
    EXPECT_NEAR(left->getWorldBoundingBox().maxX(), 0.15f * win.width, 0.5f);
    EXPECT_NEAR(right->getWorldBoundingBox().minX(), 0.85f * win.width, 0.5f);
    // Waits well beyond one move's length, so a second move that had merely been queued would have
    // time to show itself.
    h.advance(0.5);
    EXPECT_NEAR(left->getWorldBoundingBox().maxX(), 0.15f * win.width, 0.5f) << "no second move came";

    bg->moveCurtain(0);
    h.advance(0.2);
    EXPECT_EQ(bg->getCurtainState(), 0);
    EXPECT_NEAR(left->getWorldBoundingBox().maxX(), win.width / 2, 0.5f);
    EXPECT_NEAR(right->getWorldBoundingBox().minX(), win.width / 2, 0.5f);
    // The theatre frame is drawn over the curtains.
    const auto& kids = bg->getClipNode()->getChildren();
    EXPECT_EQ(kids.back(), bg->getMainPicture());
}

TEST_F(Background, APlanetsNextFlightStartsFromNewRandomValues) {
    // Draws per planet: duration (40..90), distance (300..5000), height (40..600), planets 1 to 5.
    h.scriptRandom({
        0, 700, 60,                        // planet 1: 40 s from x = W + 1000 at y = 100
        50, 0, 0, 50, 0, 0,                // the others take 90 s
        50, 0, 0, 50, 0, 0, 10, 1700, 160, // planet 1's next flight: 50 s from x = W + 2000 at y = 200
    });
    // Must come after the script is set: creating the five planets takes the first 15 numbers.
    // Each number is added to its range's lower bound, so 0, 700, 60 gives 40 s, 300 + 700 = 1000
    // and 40 + 60 = 100. Planet 1 lands first, as the others fly for 90 s, and therefore gets the
    // last three numbers.
    BackgroundAnim* bg = add(8);
    (void)bg;
    Sprite* planet = nullptr;
    for (Node* n : bg->getClipNode()->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(n);
        // The frame is tested for null first, or a sprite without a picture would match if the
        // cache lookup gave null too.
        if (s && s->getSpriteFrame() && s->getSpriteFrame() == SpriteFrameCache::get("planet1.png")) {
            planet = s;
        }
    }
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->getPosition(), Vec2(win.width + 1000, 100));
    fastForward(20.0);
    // The flight runs from W + 1000 to -300, so its middle is the mean of the two, (W + 700) / 2.
    EXPECT_NEAR(planet->getPositionX(), (win.width + 1000 - 300) / 2.0f, 2.0f) << "halfway to x = -300";
    // The extra 0.05 s carries the clock just past the 40 s flight into the next one. The planet
    // has then already moved a little, hence the wide tolerance in x, while y stays exact because
    // the flight is level.
    fastForward(20.05);
    EXPECT_NEAR(planet->getPositionX(), win.width + 2000, 30.0f)
        << "the next flight starts off the right edge";
    EXPECT_FLOAT_EQ(planet->getPositionY(), 200);
}

TEST_F(Background, TheSpaceStripScrollsByOneCopyAndTheBordersSwing) {
    BackgroundAnim* bg = add(9);
    Node* strip = bg->getMovingLayer();
    ASSERT_EQ(strip->getChildrenCount(), 2u);
    const float spaceWidth = strip->getChildren()[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(strip->getChildren()[1]->getPositionX(), spaceWidth);
    // The strip moves left by up to one copy's width before it is put back. At that point only the
    // second copy is in view, so a single copy has to span the window.
    EXPECT_GE(spaceWidth, win.width) << "two copies must always cover the window";

    // Left border: 3 s out to -15 degrees and 3 s back; the right one swings at its own pace.
    Sprite* left = bg->getLeftPiece();
    Sprite* rightBorder = bg->getRightPiece();
    EXPECT_EQ(left->getPosition(), Vec2(0, win.height));
    EXPECT_EQ(rightBorder->getPosition(), Vec2(win.width, win.height));
    EXPECT_EQ(bg->getBottomBorder()->getPosition(), Vec2(0, 0));
    fastForward(3.0);
    EXPECT_NEAR(left->getRotation(), -15.0f, 0.5f);
    fastForward(3.0);
    EXPECT_NEAR(left->getRotation(), 0.0f, 0.5f);
    EXPECT_NEAR(rightBorder->getRotation(), -7.5f, 0.5f);

    // This makes 25 s in all, half of the 50 s that one copy's width takes. The next wait ends at
    // 50.05 s, just after the strip was put back.
    fastForward(19.0);
    EXPECT_NEAR(strip->getPositionX(), -spaceWidth / 2, 1.0f);
    fastForward(25.05);
    EXPECT_NEAR(strip->getPositionX(), 0, 3.0f) << "put back after one copy's width";
}

// Checks the pan at the end of each 5 s leg: x is still 0 at 5 s, the map's right edge meets the
// window's at 10 s, y has moved by 15 s, x is back at 20 s and y at 25 s. Then a map smaller than
// the window is swapped in, which must not move.
TEST_F(Background, TheBoardPreviewPansOnlyWhenTheMapIsBiggerThanTheWindow) {
    BackgroundAnim* bg = add(8);
    Node* map = bg->getBoardPreview();
    ASSERT_NE(map, nullptr) << "board1.tmx should be among the resources";
    const Size m = map->getContentSize();
    ASSERT_TRUE(m.width > win.width || m.height > win.height);
    fastForward(5.0);
    EXPECT_NEAR(map->getPositionX(), 0, 1.0f);
    fastForward(5.0);
    EXPECT_NEAR(map->getPositionX(), win.width - m.width, 1.0f);
    EXPECT_NEAR(map->getPositionY(), 0, 1.0f);
    fastForward(5.0);
    EXPECT_NEAR(map->getPositionY(), win.height - m.height / 2, 1.0f);
    fastForward(5.0);
    EXPECT_NEAR(map->getPositionX(), 0, 1.0f);
    fastForward(5.0);
    EXPECT_NEAR(map->getPositionY(), 0, 1.0f) << "and round again";

    // A map that fits stays where it is.
    {
        std::ofstream(h.dataDir() + "/board1.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="2" tilewidth="64" tileheight="32">
 <layer id="1" name="Base" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>
</map>
)";
    }
    const std::vector<std::string> paths = FileSystem::searchPaths();
    // The data folder goes first, so the small board1.tmx just written there, 2 x 64 = 128 by 2 x
    // 32 = 64 pixels, is found before the real one.
    std::vector<std::string> first = {h.dataDir()};
    first.insert(first.end(), paths.begin(), paths.end());
    FileSystem::setSearchPaths(first);
    BackgroundAnim* small = add(9);
    // Restored as soon as the background exists, so later lookups find the normal resources again.
    FileSystem::setSearchPaths(paths);
    ASSERT_NE(small->getBoardPreview(), nullptr);
    EXPECT_LE(small->getBoardPreview()->getContentSize().width, win.width);
    EXPECT_EQ(small->getBoardPreview()->getNumberOfRunningActions(), 0u);
    // Long enough to tell: the big map had already panned across by 10 s.
    fastForward(12.0);
    EXPECT_EQ(small->getBoardPreview()->getPosition(), Vec2(0, 0));
}

TEST_F(Background, ScaledPicturesFillTheWindowWidth) {
    for (int kind : {11, 12, 13}) {
        SCOPED_TRACE(kind);
        BackgroundAnim* bg = add(kind);
        Sprite* main = bg->getMainPicture();
        ASSERT_GT(main->getContentSize().width, 0);
        EXPECT_NEAR(main->getBoundingBox().size.width, win.width, 0.5f);
        EXPECT_EQ(main->getPosition(), Vec2(win.width / 2, win.height / 2));
    }
    // The spirals are scaled by the diagonal so that turning never shows a corner.
    BackgroundAnim* chest = add(5);
    Sprite* spiral = chest->getSecondPicture();
    // 1.4142 is the square root of 2, so the spiral is as wide as the diagonal of a square whose
    // side is the window's width.
    EXPECT_NEAR(spiral->getContentSize().width * spiral->getScale(), 1.4142f * win.width, 1.0f);
    const float before = spiral->getRotation();
    fastForward(1.5);
    // Only the difference is checked, so the starting angle does not matter: half a turn in 1.5 s.
    EXPECT_NEAR(spiral->getRotation() - before, 180.0f, 2.0f);
}

TEST_F(Background, TheBasketTablesReachInwardsFromTheCourtEdgesWithTheirNetsAbove) {
    BackgroundAnim* bg = add(13);
    Sprite* court = bg->getMainPicture();
    Sprite* left = bg->getLeftPiece();
    Sprite* right = bg->getRightPiece();
    // Bounding boxes are in the parent's coordinates, so the comparisons with the court's own size
    // below hold only if the tables are its direct children.
    ASSERT_EQ(left->getParent(), court);
    ASSERT_EQ(right->getParent(), court);
    const Size cs = court->getContentSize();
    EXPECT_NEAR(left->getBoundingBox().minX(), 0, 0.5f);
    EXPECT_NEAR(right->getBoundingBox().maxX(), cs.width, 0.5f);
    EXPECT_FLOAT_EQ(left->getPositionY(), cs.height - 400);
    std::vector<Node*> nets;
    for (Node* n : court->getChildren()) {
        // The nets have no getter here and are recognised by their z-order of 7; changing that
        // order, or giving it to another child of the court, breaks this search. The left net is
        // expected first.
        if (n->getLocalZOrder() == 7) {
            nets.push_back(n);
        }
    }
    ASSERT_EQ(nets.size(), 2u);
    // Each net hangs under the inner end of its table.
    const float tableWidth = left->getContentSize().width;
    EXPECT_NEAR(nets[0]->getBoundingBox().maxX(), tableWidth, 0.5f);
    EXPECT_NEAR(nets[1]->getBoundingBox().minX(), cs.width - tableWidth, 0.5f);
    EXPECT_NEAR(nets[0]->getBoundingBox().minY(), left->getBoundingBox().minY() - 5, 0.5f);
}

// A wide phone (2400 x 1080 is 1422 x 640 in design units) is wider than the board preview's map:
// the space strip and the preview still cover every width at every moment of their scroll and pan.
TEST(WideWindow, TheMenusSpaceAndBoardPreviewCoverEveryWidth) {
    // At a design height of 640 the width is 2400 / 1080 x 640, about 1422.
    kqtest::Harness h(2400, 1080);
    // The shared Utils object outlives a single test, so it is dropped here and again at the end
    // to keep anything set up for one window size from reaching another.
    Utils::purgeSharedUtils();
    Utils::sharedUtils()->updateTextures(1);
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    const Size win = Director::instance().getWinSize();
    ASSERT_GT(win.width, 1400);
    BackgroundAnim* bg = BackgroundAnim::createBackgroundAnim(8);
    scene->addChild(bg);
    double now = 0;
    // Times since the start, not waits: the clock moves by the difference, such as 3.9 s from 0.1
    // to 4.0. 24.9 falls just before the pan's 25 s round ends and 49.9 just before the strip is
    // put back.
    for (double at : {0.1, 4.0, 7.5, 12.0, 17.5, 24.9, 37.0, 49.9}) {
        SCOPED_TRACE(at);
        Director::instance().stopAnimation();
        h.advance(at - now);
        Director::instance().startAnimation();
        now = at;
        const Rect preview = bg->getBoardPreview()->getWorldBoundingBox();
        EXPECT_LE(preview.minX(), 0.5f);
        EXPECT_GE(preview.maxX(), win.width - 0.5f);
        // The union starts from a real copy, because an empty rectangle at the origin would pull
        // the left edge to 0 and hide a gap there.
        Rect space = bg->getMovingLayer()->getChildren().front()->getWorldBoundingBox();
        for (Node* copy : bg->getMovingLayer()->getChildren()) {
            space = space.unionWith(copy->getWorldBoundingBox());
        }
        EXPECT_LE(space.minX(), 0.5f);
        EXPECT_GE(space.maxX(), win.width - 0.5f);
    }
    h.step();
    // Creates missing parent folders too and accepts a folder that already exists, so repeated
    // runs work.
    std::filesystem::create_directories(KQ_TOUR_DIR);
    EXPECT_TRUE(h.screenshot(std::string(KQ_TOUR_DIR) + "/background_8_wide.png"));
    Utils::purgeSharedUtils();
}
