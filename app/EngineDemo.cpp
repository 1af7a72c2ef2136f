/*
 * Builds a single scene and hands it to the Director at the end, once all its children are in
 * place. Fallback fonts and sprite atlases are registered first, so they are there before any
 * label or sprite is made. The text lines share one helper and differ in font, height and colour,
 * while two further nodes carry actions that repeat without end.
 */
#include "app/EngineDemo.hpp"

#include "engine/Actions.hpp"
#include "engine/ColorLayer.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteFrame.hpp"

using namespace engine;

namespace {

// The anchor is the middle of the 900 by 60 box, so y gives the centre of the line, and half the
// window width centres it across.
Label* line(const std::string& text, const std::string& font, float y, Color4 colour) {
    Label* l = Label::createWithTTF(text, font, 34, {900, 60}, HAlign::Center, VAlign::Center);
    l->setTextColor(colour);
    l->enableOutline({43, 33, 64, 255}, 2);
    l->setAnchorPoint({0.5f, 0.5f});
    l->setPosition(Director::instance().getWinSize().width / 2, y);
    return l;
}

} // namespace

bool EngineDemo::applicationDidFinishLaunching() {
    Label::setFallbackFonts({"fonts/NotoSans-Regular.ttf", "fonts/NotoSansDevanagari-Regular.ttf",
                             "fonts/NotoNaskhArabic-Regular.ttf"});
    for (int i = 0; i < 5; ++i) {
        SpriteFrameCache::addAtlas("menu-" + std::to_string(i) + ".plist");
    }
    Scene* scene = Scene::create();
    const Size win = Director::instance().getWinSize();
    scene->addChild(ColorLayer::create({18, 12, 46, 255}));
    scene->addChild(line("Kinquest: a family trip through space", "fonts/Blogger_Sans-Bold.otf", 560,
                         {255, 248, 225, 255}));
    scene->addChild(line("Семейная игра для всех", "fonts/Blogger_Sans-Bold.otf", 480, {255, 248, 225, 255}));
    scene->addChild(
        line("لعبة عائلية مع Mungo و Tibbs", "fonts/NotoNaskhArabic-Regular.ttf", 400, {244, 211, 94, 255}));
    scene->addChild(line("पूरे परिवार के लिए खेल", "fonts/NotoSans-Regular.ttf", 320, {123, 227, 154, 255}));

    // A green box that hops and a purple one that turns: the effects running frame by frame.
    auto* hopper = ColorLayer::create({60, 196, 107, 255}, {80, 80});
    hopper->setPosition(120, 100);
    // The two jumps have opposite offsets, so each round ends where it began and the repeats do
    // not drift. In a window 960 wide the box travels from x 120 to 760 and back.
    hopper->runAction(
        RepeatForever::create(Sequence::create({JumpBy::create(1.2f, {win.width - 320, 0}, 80, 3),
                                                JumpBy::create(1.2f, {-(win.width - 320), 0}, 80, 3)})));
    scene->addChild(hopper);
    Sprite* token = Sprite::create("token_1.png");
    token->setPosition(win.width / 2, 200);
    token->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
    scene->addChild(token);
    Director::instance().runWithScene(scene);
    return true;
}
