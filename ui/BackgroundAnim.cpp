#include "ui/BackgroundAnim.hpp"

#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "ui/DriftingLattice.hpp"

#include <string>

using namespace engine;

namespace {

Size winSize() {
    return Director::instance().getWinSize();
}

// Seconds one leg of the board preview's pan takes.
constexpr float kPanLeg = 5.0f;
// Marks the borders' swing, so that calm motion can stop it.
constexpr int kSwingTag = 1;
// Seconds the curtains take to open or close.
constexpr float kCurtainTime = 0.2f;

} // namespace

BackgroundAnim* BackgroundAnim::createBackgroundAnim(int kind) {
    auto* bg = autoreleased(new BackgroundAnim());
    bg->build(kind);
    return bg;
}

void BackgroundAnim::build(int kind) {
    kind_ = kind;
    calm_ = Motion::isCalm();
    const Size win = winSize();
    // Placed by its lower-left corner like any layer: the children use window coordinates.
    setAnchorPoint({0, 0});
    setContentSize(win);

    if (kind == 5) {
        buildSpiral("chest_background.png", "chest_spiral.png");
        return;
    }
    if (kind == 7) {
        buildSpiral("gameover_background.png", "gameover_spiral.png");
        return;
    }

    clipNode_ = ClipNode::create(win);
    clipNode_->setPosition(0, 0);
    clipNode_->setClipRect({0, 0, win.width, win.height});
    addChild(clipNode_);

    switch (kind) {
    case 1:
        addColorLayer({254, 175, 162});
        buildTiles("back_red.png");
        break;
    case 2:
        addColorLayer({161, 255, 254});
        buildTiles("back_cyan.png");
        break;
    case 3:
        addColorLayer({255, 161, 249});
        buildTiles("back_purple.png");
        break;
    case 4:
        addColorLayer({255, 238, 160});
        buildTiles("back_yellow.png");
        break;
    case 8:
        addColorLayer({0, 0, 0});
        buildSpace("glass_home.png", true);
        break;
    case 9:
        addColorLayer({0, 0, 0});
        buildSpace("glass_help.png", true);
        break;
    case 10:
        addColorLayer({0, 0, 0});
        buildSpace("glass_map.png", false);
        break;
    case 11:
        addColorLayer({59, 63, 81});
        buildTheatre();
        break;
    case 12:
        addColorLayer({29, 31, 40});
        mainPicture_ = addCentredToWidth("whac.png");
        break;
    case 13:
        addColorLayer({29, 31, 40});
        buildBasketCourt();
        break;
    default: // 0, 6 and every unlisted kind: the plain sky
        addColorLayer({50, 194, 255});
        break;
    }
}

void BackgroundAnim::layoutForSize(Size win) {
    setContentSize(win);
    const Vec2 centre{win.width / 2, win.height / 2};
    auto fitToWidth = [&](Sprite* s, float factor) {
        if (s && s->getContentSize().width > 0) {
            s->setPosition(centre);
            s->setScale(factor * win.width / s->getContentSize().width);
        }
    };
    if (kind_ == 5 || kind_ == 7) {
        fitToWidth(mainPicture_, 1.4142f);
        fitToWidth(secondPicture_, 1.4142f);
        return;
    }
    clipNode_->setContentSize(win);
    clipNode_->setClipRect({0, 0, win.width, win.height});
    colorLayer_->setContentSize(win);
    if (tilePicture_) {
        buildTiles(tilePicture_);
    }
    if (kind_ == 11) {
        fitToWidth(mainPicture_, 1.0f);
        placeCurtains(win);
    } else if (kind_ == 12 || kind_ == 13) {
        fitToWidth(mainPicture_, 1.0f);
    }
    if (movingLayer_) {
        movingLayer_->setContentSize({2 * win.width, win.height});
        fillSpaceStrip(win.width);
    }
    if (boardPreview_) {
        panBoardPreview(win);
    }
    if (glassPane_ && glassPane_->getContentSize().width > 0 && glassPane_->getContentSize().height > 0) {
        glassPane_->setPosition(centre);
        glassPane_->setScale(win.width / glassPane_->getContentSize().width,
                             win.height / glassPane_->getContentSize().height);
    }
    if (bottomBorder_) {
        leftPiece_->setPosition(0, win.height);
        rightPiece_->setPosition(win.width, win.height);
    }
}

void BackgroundAnim::addColorLayer(Color3 color) {
    colorLayer_ = ColorLayer::create({color.r, color.g, color.b, 255}, winSize());
    colorLayer_->setPosition(0, 0);
    clipNode_->addChild(colorLayer_);
}

Sprite* BackgroundAnim::addCentredToWidth(const char* picture) {
    const Size win = winSize();
    Sprite* s = Sprite::create(picture);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(win.width / 2, win.height / 2);
    if (s->getContentSize().width > 0) {
        s->setScale(win.width / s->getContentSize().width);
    }
    clipNode_->addChild(s);
    return s;
}

void BackgroundAnim::buildTiles(const char* picture) {
    // A diagonal lattice of tiles drifting up and right by six steps in ten seconds (six periods
    // across, three of two rows up) and jumping back, which cannot be seen.
    tilePicture_ = picture;
    if (tiles_) {
        tiles_->removeFromParent();
    }
    const float s = winSize().width / 6.0f;
    tiles_ = DriftingLattice::create(picture, colorLayer_->getColor(), s);
    clipNode_->addChild(tiles_);
    tiles_->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(10.0f, {6, 3}), Place::create({0, 0})})));
}

void BackgroundAnim::buildSpace(const char* glass, bool borders) {
    const Size win = winSize();

    // The space strip: copies side by side, scrolled by one copy's width and put back. Two copies
    // cover a window up to one copy wide; a wider window gets as many more as it needs, so no bare
    // space shows on the right at any point of the scroll.
    movingLayer_ = Node::create();
    movingLayer_->setAnchorPoint({0, 0});
    movingLayer_->setContentSize({2 * win.width, win.height});
    movingLayer_->setPosition(0, 0);
    clipNode_->addChild(movingLayer_);
    const float spaceWidth = fillSpaceStrip(win.width);
    movingLayer_->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(50.0f, {-spaceWidth, 0}), Place::create({0, 0})})));

    for (int i = 1; i <= 5; ++i) {
        Sprite* planet = Sprite::create("planet" + std::to_string(i) + ".png");
        planet->setAnchorPoint({0.5f, 0.5f});
        clipNode_->addChild(planet);
        randomPlanet(planet);
    }

    if (TileMapNode* map = TileMapNode::create("board1.tmx")) {
        boardPreview_ = map;
        map->setAnchorPoint({0, 0});
        map->setPosition(0, 0);
        clipNode_->addChild(map);
        panBoardPreview(win);
    }

    Sprite* pane = Sprite::create(glass);
    pane->setAnchorPoint({0.5f, 0.5f});
    pane->setPosition(win.width / 2, win.height / 2);
    const Size g = pane->getContentSize();
    if (g.width > 0 && g.height > 0) {
        pane->setScale(win.width / g.width, win.height / g.height);
    }
    clipNode_->addChild(pane);
    glassPane_ = pane;

    if (!borders) {
        return;
    }
    auto border = [this](const char* picture, Vec2 at) {
        Sprite* piece = Sprite::create(picture);
        piece->setAnchorPoint({0.5f, 0.5f});
        piece->setPosition(at);
        clipNode_->addChild(piece);
        return piece;
    };
    leftPiece_ = border("border_left.png", {0, win.height});
    rightPiece_ = border("border_right.png", {win.width, win.height});
    bottomBorder_ = border("border_bottom.png", {0, 0});
    swingBorders();
}

void BackgroundAnim::swingBorders() {
    // Each border swings out and back, each at its own pace so the frame never moves in step.
    const std::pair<Sprite*, float> swings[] = {
        {leftPiece_, 3.0f}, {rightPiece_, 4.0f}, {bottomBorder_, 5.0f}};
    for (const auto& [piece, period] : swings) {
        piece->stopActionByTag(kSwingTag);
        piece->setRotation(0);
        if (!Motion::isCalm()) {
            Action* swing = RepeatForever::create(
                Sequence::create({RotateBy::create(period, -15.0f), RotateBy::create(period, 15.0f)}));
            swing->setTag(kSwingTag);
            piece->runAction(swing);
        }
    }
}

void BackgroundAnim::followMotion() {
    // Restarted only when the setting changed: a restart puts the borders and the preview back
    // at their start, a visible jump.
    if (Motion::isCalm() == calm_) {
        return;
    }
    calm_ = Motion::isCalm();
    if (bottomBorder_) {
        swingBorders();
    }
    if (boardPreview_) {
        panBoardPreview(winSize());
    }
}

float BackgroundAnim::fillSpaceStrip(float width) {
    const auto& copies = movingLayer_->getChildren();
    float spaceWidth = copies.empty() ? 0.0f : copies.front()->getContentSize().width;
    for (size_t i = copies.size();
         i < 2 || (spaceWidth > 0 && static_cast<float>(i - 1) * spaceWidth < width); ++i) {
        Sprite* space = Sprite::create("space.png");
        space->setAnchorPoint({0, 0});
        spaceWidth = space->getContentSize().width;
        space->setPosition(static_cast<float>(i) * spaceWidth, 0);
        movingLayer_->addChild(space);
    }
    return spaceWidth;
}

void BackgroundAnim::panBoardPreview(Size win) {
    Node* map = boardPreview_;
    map->stopAllActions();
    map->setPosition(0, 0);
    map->setScale(1);
    Size m = map->getContentSize();
    // A window wider than the map (a wide phone) would show the map's jagged right edge: the
    // preview is drawn larger until it covers the width.
    if (m.width > 0 && m.width < win.width) {
        const float scale = win.width / m.width;
        map->setScale(scale);
        m = {win.width, m.height * scale};
    }
    if (m.width <= win.width && m.height <= win.height) {
        return; // nothing to pan over
    }
    if (Motion::isCalm()) {
        // No long pans under calm motion: the preview holds still at the middle of its course.
        map->setPosition((win.width - m.width) / 2, (win.height - m.height / 2) / 2);
    } else {
        map->runAction(RepeatForever::create(Sequence::create({
            MoveTo::create(kPanLeg, {0, 0}),
            MoveTo::create(kPanLeg, {win.width - m.width, 0}),
            MoveTo::create(kPanLeg, {win.width - m.width, win.height - m.height / 2}),
            MoveTo::create(kPanLeg, {0, win.height - m.height / 2}),
        })));
    }
}

void BackgroundAnim::randomPlanet(Node* planet) {
    Utils* utils = Utils::sharedUtils();
    const int duration = utils->randVal(40, 90);
    const int distance = utils->randVal(300, 5000);
    const int height = utils->randVal(40, 600);
    planet->stopAllActions();
    planet->setPosition(Director::instance().getVisibleSize().width + distance, height);
    planet->runAction(Sequence::create({
        MoveTo::create(static_cast<float>(duration), {-300.0f, static_cast<float>(height)}),
        CallFunc::create([this, planet] { randomPlanet(planet); }),
    }));
}

void BackgroundAnim::buildSpiral(const char* picture, const char* spiral) {
    // Scaled by the window's diagonal factor so that the turning spiral always covers the window.
    const Size win = winSize();
    auto place = [&](const char* name) {
        Sprite* s = Sprite::create(name);
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(win.width / 2, win.height / 2);
        if (s->getContentSize().width > 0) {
            s->setScale(1.4142f * win.width / s->getContentSize().width);
        }
        addChild(s);
        return s;
    };
    mainPicture_ = place(picture);
    secondPicture_ = place(spiral);
    secondPicture_->runAction(RepeatForever::create(RotateBy::create(3.0f, 360.0f)));
}

void BackgroundAnim::buildTheatre() {
    const Size win = winSize();
    Sprite* theatre = Sprite::create("theatre.png");
    const float f = theatre->getContentSize().width > 0 ? win.width / theatre->getContentSize().width : 1.0f;

    // The curtains go in before the theatre so that its frame is drawn over their edges.
    leftPiece_ = Sprite::create("curtain.png");
    leftPiece_->setAnchorPoint({1.0f, 0.5f});
    clipNode_->addChild(leftPiece_);

    rightPiece_ = Sprite::create("curtain.png");
    rightPiece_->setAnchorPoint({0.0f, 0.5f});
    clipNode_->addChild(rightPiece_);

    theatre->setAnchorPoint({0.5f, 0.5f});
    theatre->setPosition(win.width / 2, win.height / 2);
    theatre->setScale(f);
    clipNode_->addChild(theatre);
    mainPicture_ = theatre;
    curtainState_ = 0;
    placeCurtains(win);
}

void BackgroundAnim::placeCurtains(Size win) {
    const float w = mainPicture_->getContentSize().width;
    const float f = w > 0 ? win.width / w : 1.0f;
    leftPiece_->stopAllActions();
    rightPiece_->stopAllActions();
    leftPiece_->setScale(f);
    rightPiece_->setScale(-f, f); // mirrored: it reaches from its position leftwards to the middle
    const float drawn = rightPiece_->getContentSize().width * f;
    const float open = curtainState_ == 1 ? 0.7f * win.width / 2 : 0.0f;
    leftPiece_->setPosition(win.width / 2 - open, win.height / 2);
    rightPiece_->setPosition(win.width / 2 + drawn + open, win.height / 2);
}

void BackgroundAnim::moveCurtain(int state) {
    if (kind_ != 11 || state == curtainState_) {
        return;
    }
    curtainState_ = state;
    leftPiece_->stopAllActions();
    rightPiece_->stopAllActions();

    const Size win = winSize();
    const float c = win.width / 2, m = 0.7f * c, y = win.height / 2;
    const float drawn = rightPiece_->getContentSize().width * rightPiece_->getScaleY();
    const bool open = state == 1;
    const float leftFrom = open ? c : c - m, leftTo = open ? c - m : c;
    const float rightFrom = open ? c + drawn : c + drawn + m, rightTo = open ? c + drawn + m : c + drawn;
    leftPiece_->setPosition(leftFrom, y);
    leftPiece_->runAction(MoveTo::create(kCurtainTime, {leftTo, y}));
    rightPiece_->setPosition(rightFrom, y);
    rightPiece_->runAction(MoveTo::create(kCurtainTime, {rightTo, y}));
}

void BackgroundAnim::buildBasketCourt() {
    Sprite* court = addCentredToWidth("basket.png");
    mainPicture_ = court;
    const Size cs = court->getContentSize();

    // Tables and nets live in the court picture's own coordinates, the nets above the balls (z 7).
    leftPiece_ = Sprite::create("basket_table.png");
    const Size table = leftPiece_->getContentSize();
    leftPiece_->setAnchorPoint({0.0f, 0.5f});
    leftPiece_->setScale(-1.0f, 1.0f);
    leftPiece_->setPosition(table.width, cs.height - 400);
    court->addChild(leftPiece_, 1);

    Sprite* leftNet = Sprite::create("basket_net.png");
    leftNet->setAnchorPoint({0, 0});
    leftNet->setScale(-1.0f, 1.0f);
    leftNet->setPosition(leftPiece_->getPositionX(), leftPiece_->getPositionY() - table.height / 2 - 5);
    court->addChild(leftNet, 7);

    rightPiece_ = Sprite::create("basket_table.png");
    rightPiece_->setAnchorPoint({1.0f, 0.5f});
    rightPiece_->setPosition(cs.width, cs.height - 400);
    court->addChild(rightPiece_, 1);

    Sprite* rightNet = Sprite::create("basket_net.png");
    rightNet->setAnchorPoint({0, 0});
    rightNet->setPosition(rightPiece_->getPositionX() - table.width,
                          rightPiece_->getPositionY() - table.height / 2 - 5);
    court->addChild(rightNet, 7);
}
