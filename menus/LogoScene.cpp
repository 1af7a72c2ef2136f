#include "menus/LogoScene.hpp"

#include "core/LocalizedString.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/services/Settings.hpp"
#include "menus/MenuScene.hpp"

using namespace engine;

namespace {

// Every opacity change of the splash takes this long.
constexpr float kFade = 0.2f;
// While the first logo stands still, well after the first frame is on screen: the moment for work
// the first frame must not wait for.
constexpr float kQuietMoment = 0.6f;

// The caption of the loading picture. Made when the picture appears, so the first frame waits for
// none of the fonts it opens.
void addLoadingCaption(Node* loading) {
    Utils* utils = Utils::sharedUtils();
    const std::string text = LocalizedString("0041", "Loading ...");
    Label* label =
        utils->createWithTTF(text, utils->languageFont(), 30, {500, 50}, HAlign::Center, VAlign::Center);
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setPosition(loading->getContentSize().width / 2, 100);
    loading->addChild(label);
}

} // namespace

Scene* LogoScene::scene() {
    return Scene::createWith(LogoScene::create());
}

LogoScene* LogoScene::create() {
    auto* layer = autoreleased(new LogoScene());
    layer->build();
    return layer;
}

void LogoScene::layoutForSize(Size win) {
    // The logos stay centred, the colour layers cover the window.
    followWidth(this, win.width);
}

void LogoScene::build() {
    const Size win = Director::instance().getWinSize();
    setContentSize(win);
    const Vec2 centre{win.width / 2, win.height / 2};

    ColorLayer* cover = ColorLayer::create({255, 255, 255, 255}, win);
    addChild(cover, 1);
    Sprite* licensorLogo = Sprite::create("zblogo.png");
    licensorLogo->setPosition(centre);
    licensorLogo->setOpacity(0);
    addChild(licensorLogo, 1);

    ColorLayer* background = ColorLayer::create({255, 255, 255, 255}, win);
    addChild(background, 0);
    Sprite* studioLogo = Sprite::create("ovlogo.webp");
    studioLogo->setPosition(centre);
    studioLogo->setOpacity(0);
    addChild(studioLogo, 0);

    ColorLayer* black = ColorLayer::create({0, 0, 0, 255}, win);
    black->setVisible(false);
    addChild(black, 0);

    Sprite* loading = Sprite::create("Loading.webp");
    loading->setPosition(centre);
    loading->setVisible(false);
    loading->setOpacity(0);
    addChild(loading, 0);
    // The users are loaded, and the copy of the store they allow written, once the splash shows.
    scheduleOnce([](float) { Utils::sharedUtils()->refreshGoodCopyIfDue(); }, kQuietMoment, "users");

    cover->runAction(Sequence::create({Wait::create(1.4f), FadeOut::create(kFade)}));
    licensorLogo->runAction(
        Sequence::create({FadeIn::create(kFade), Wait::create(1.0f), FadeOut::create(kFade)}));
    background->runAction(Sequence::create({Wait::create(2.8f), FadeOut::create(kFade)}));
    studioLogo->runAction(Sequence::create(
        {Wait::create(1.6f), FadeIn::create(kFade), Wait::create(1.0f), FadeOut::create(kFade)}));
    black->runAction(
        Sequence::create({Wait::create(3.0f), ToggleVisibility::create(), FadeIn::create(kFade)}));
    loading->runAction(
        Sequence::create({Wait::create(3.0f), CallFunc::create([loading] { addLoadingCaption(loading); }),
                          ToggleVisibility::create(), FadeIn::create(kFade), Wait::create(0.5f),
                          CallFunc::create([this] { GoToGame(); })}));
}

void LogoScene::GoToGame() {
    Utils* utils = Utils::sharedUtils();
    // The theme is drawn before the menu is built, whose planets draw random numbers of their own.
    const bool firstTheme = utils->randVal(0, 1) != 0;
    Director::instance().replaceScene(MenuScene::scene());
    utils->playMusic(firstTheme ? "music_menu1.mp3" : "music_menu2.mp3", true);
    Settings& settings = Settings::instance();
    settings.setInt(SettingsKeys::kStartupCount, settings.getInt(SettingsKeys::kStartupCount, 0) + 1);
    settings.flush();
}
