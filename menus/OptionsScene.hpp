#pragma once
// The options: sound effects, music and calm motion on or off, and the language, which steps through the nine
// languages with texts (English, French, Italian, German, Spanish, Portuguese, Russian, Arabic,
// Hindi, then English again). A language change rebuilds the whole page in the new language, in
// place. A switch pressed shows its other state in the same place, where the focus stays.
#include "core/WrapperXDelegate.hpp"
#include "engine/scene/Node.hpp"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
} // namespace engine

class BackgroundAnim;
class GameButton;

class OptionsScene : public engine::Node, public WrapperXDelegate {
public:
    // A new engine scene holding a new options page.
    static engine::Scene* scene();
    // A new options page, its buttons already sliding in.
    static OptionsScene* create();

    // Builds the back button, the title, the seven buttons and the credits, and starts their entrance.
    void refreshPage();
    // Made again for a new window width, already slid in.
    void layoutForSize(engine::Size win) override;
    // The back button and the back key: pops the options (after the click debounce).
    void backToMenu();
    // Switches sound effects on or off.
    void handleSound();
    // Switches music on or off: off pauses the music at once, on starts the menu theme.
    void handleMusic();
    // Switches calm motion on or off; the background follows at once.
    void handleCalm();
    // Steps to the next language of the cycle and rebuilds the page in it, in place.
    void changeLang();

    // The language index that follows index in the cycle (English after Hindi and for any other index).
    static int nextLanguage(int index);

    engine::Menu* getMenu() const { return menu_; }
    engine::MenuItemSprite* getBackButton() const { return backButton_; }
    GameButton* getMusicOnButton() const { return musicOn_; }
    GameButton* getMusicOffButton() const { return musicOff_; }
    GameButton* getSoundOnButton() const { return soundOn_; }
    GameButton* getSoundOffButton() const { return soundOff_; }
    GameButton* getLanguageButton() const { return language_; }
    GameButton* getCalmOnButton() const { return calmOn_; }
    GameButton* getCalmOffButton() const { return calmOff_; }
    engine::Label* getTitle() const { return title_; }
    engine::Label* getCredits() const { return credits_; }

private:
    // Removes what refreshPage adds.
    void clearPage();
    // The page made again, already slid in.
    void rebuildInPlace();
    OptionsScene() = default;
    void build();
    // A switch or the language button, sliding from `from` to `to` after a delay.
    GameButton* addButton(int kind, const char* key, const char* text, engine::Vec2 from, engine::Vec2 to,
                          float delay, void (OptionsScene::*action)());
    // Shows the button of each switch that names its stored state.
    void showStates();

    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* backButton_ = nullptr;
    GameButton* musicOn_ = nullptr;
    GameButton* musicOff_ = nullptr;
    GameButton* soundOn_ = nullptr;
    GameButton* soundOff_ = nullptr;
    GameButton* language_ = nullptr;
    GameButton* calmOn_ = nullptr;
    GameButton* calmOff_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* credits_ = nullptr;
    BackgroundAnim* background_ = nullptr;
};
