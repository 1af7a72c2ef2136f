/*
 * Builds the recurring parts of the game's alerts: band, portrait, labels, looping motions and a
 * few texts and scenes. The add functions attach their sprite to the container, while makeLabel()
 * returns a label the caller must place and add. pulse() and sway() start their motion themselves
 * and respect the calm setting, whereas spin() only hands back an action.
 */
#include "board/AlertPieces.hpp"

#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "menus/HelpScene.hpp"
#include "menus/MenuScene.hpp"
#include "ui/GenericAlert.hpp"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace alert_pieces {

Sprite* addBand(Node* container) {
    const Size win = Director::instance().getWinSize();
    Sprite* band = Sprite::create("band_green.png");
    band->setAnchorPoint({0.5f, 0.5f});
    band->setPosition(win.width / 2, win.height / 2);
    band->setName(GenericAlert::kWideBandName);
    const float width = band->getContentSize().width;
    // A picture without width would make the division below fail, so it keeps its own scale.
    if (width > 0) {
        band->setScaleX((win.width + GenericAlert::kWideBandExtra) / width);
    }
    container->addChild(band, -1);
    return band;
}

// side is a factor on the offset: in a 960-wide window -1 puts the centre at 140 and 1 at 820.
Sprite* addPortrait(Node* container, const std::string& picture, int side) {
    // The 200-wide portrait at 0.9 (180) centred 340 from the middle: 10 clear of the 480-wide box.
    constexpr float kOffset = 340;
    constexpr float kScale = 0.9f;
    const Size win = Director::instance().getWinSize();
    Sprite* portrait = Sprite::create(picture);
    portrait->setScale(kScale);
    portrait->setPosition(win.width / 2 + static_cast<float>(side) * kOffset, win.height / 2);
    container->addChild(portrait);
    return portrait;
}

// Shrinks a piece that would pass the left margin while its inner, right edge stays put. With a
// 960 window, width 400 and anchor 0.5, x is 160 and the left edge -40; inner is 360, the scale
// (360 - 8) / 400 = 0.88 and the new centre 184, so the left edge lands on 8. A piece that fits
// stays at x with scale 1. originX converts the window position to the parent's own.
void fitLeftColumn(Node* piece, float windowWidth, float originX, float y) {
    constexpr float kOffset = 320;
    constexpr float kMargin = 8;
    const float width = piece->getContentSize().width;
    const float anchor = piece->getAnchorPoint().x;
    const float x = windowWidth / 2 - kOffset;
    const float inner = x + (1 - anchor) * width;
    float scale = 1;
    if (width > 0 && x - anchor * width < kMargin) {
        // The lower bound stops a negative scale, which would mirror the piece.
        scale = std::clamp((inner - kMargin) / width, 0.0f, 1.0f);
    }
    piece->setScale(scale);
    piece->setPosition(inner - (1 - anchor) * width * scale - originX, y);
}

Label* makeLabel(const std::string& text, float size, Size box, HAlign h, VAlign v, int outline) {
    Utils* utils = Utils::sharedUtils();
    Label* label = utils->createWithTTF(text, utils->languageFont(), size, box, h, v);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor({255, 255, 255, 255});
    if (outline > 0) {
        label->enableOutline({0, 0, 0, 255}, outline);
    }
    return label;
}

// One cycle takes twice the given seconds, half down to low and half up to high. Both are absolute
// scales, so they replace whatever scale the node had.
void pulse(Node* node, float low, float high, float seconds) {
    if (!Motion::isCalm()) {
        node->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(seconds, low), ScaleTo::create(seconds, high)})));
    }
}

// The moves are relative and cancel out, so the node swings between its starting place and 50 to
// the right, two seconds a round.
void sway(Node* node) {
    if (!Motion::isCalm()) {
        node->runAction(
            RepeatForever::create(Sequence::create({EaseCircleOut::create(MoveBy::create(1.0f, {50, 0})),
                                                    EaseCircleOut::create(MoveBy::create(1.0f, {-50, 0}))})));
    }
}

// One full turn per given seconds. Motion::isCalm() is not consulted here, so that choice rests
// with the caller who runs the action.
Action* spin(float seconds) {
    return RepeatForever::create(RotateBy::create(seconds, 360));
}

std::string signedText(int value) {
    char text[16];
    // The plus flag gives "+5", "-3" and "+0" for zero. The longest 32-bit value takes 11
    // characters, well within the buffer.
    std::snprintf(text, sizeof text, "%+d", value);
    return text;
}

// A key the item does not have gives an empty string.
std::string itemText(int itemId, const char* key) {
    const ItemRecord item = Utils::sharedUtils()->getItem(itemId);
    const auto it = item.find(key);
    return it == item.end() ? std::string() : it->second;
}

void playMenuMusic() {
    Utils::sharedUtils()->playMusic(Utils::randVal(1, 2) == 1 ? "music_menu1.mp3" : "music_menu2.mp3", true);
}

Scene* mainMenuScene() {
    return MenuScene::scene();
}

Scene* helpScene() {
    return HelpScene::scene();
}

} // namespace alert_pieces
