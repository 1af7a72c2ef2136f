/*
 * Builds a still scene from a window-sized colour fill and an outlined title, added in that order
 * so the title draws over the fill.
 */
#include "core/MenuPlaceholderScene.hpp"

#include "core/Utils.hpp"
#include "engine/ColorLayer.hpp"
#include "engine/Director.hpp"

using namespace engine;

Scene* MenuPlaceholderScene::scene() {
    const Size win = Director::instance().getWinSize();
    Scene* scene = Scene::create();
    // Night sky, the colour of the menus' space backgrounds.
    scene->addChild(ColorLayer::create({0x12, 0x0C, 0x2E, 255}, win));
    Utils* utils = Utils::sharedUtils();
    // The text is centred within its 800 by 120 box, so placing the box places the words.
    Label* title = utils->createWithTTF("Kinquest", utils->languageFont(), 72, {800, 120}, HAlign::Center,
                                        VAlign::Center);
    title->enableOutline({0x2B, 0x21, 0x40, 255}, 3);
    title->setPosition(win.width / 2, win.height / 2);
    scene->addChild(title);
    return scene;
}
