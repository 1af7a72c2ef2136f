#pragma once
// The main menu, the hub of the game: help, options, users and quit on the sides, single player and
// multi player in the middle, the logo and the rocking title above. On the very first start it adds
// the four ready-made family profiles; over the first visits it shows the tutorial bubbles.
//
// A new menu is built after the splash and whenever a match is left; returning to it from a pushed
// scene only refreshes what the options change: the labelled buttons and the title picture in the
// current language, and the motion. While a match is saved, the first menu of a run offers it on
// entry, and the multi-player button offers it instead of a new set-up: continue it, or drop it
// (after a yes) for a new match.
#include "core/AdsListener.hpp"
#include "core/WrapperXDelegate.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Node.hpp"

#include <array>
#include <functional>
#include <optional>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
} // namespace engine

class BackgroundAnim;
struct MatchState;

class MenuScene : public engine::Node, public WrapperXDelegate, public AdsListener {
public:
    // Button indices, the argument of gotoMenu.
    static constexpr int kHelp = 0;
    static constexpr int kOptions = 1;
    static constexpr int kUsers = 2;
    static constexpr int kQuit = 3;
    static constexpr int kSinglePlayer = 4;
    static constexpr int kMultiPlayer = 5;
    static constexpr int kButtonCount = 6;
    // The single player's catalog item, put in the first seat of the roster.
    static constexpr int kSinglePlayerItem = 150;

    // A new engine scene holding a new menu.
    static engine::Scene* scene();
    // A new menu: atlases loaded, the ready-made profiles on the first start, the buttons built.
    static MenuScene* create();
    ~MenuScene() override;

    // The action of button index (0..5), after the click debounce and unless the menu is leaving.
    void gotoMenu(int index);
    // Shows the second bubble of the welcome tutorial, pointing at the users button.
    void nextTutorial();
    // Stores 1 under "saved_delay_reward".
    void checkStatus();
    // The more-games feed's icon changed ("notif_update_kvr_icon"): the menu shows no icon for it.
    void addKVRIcon();
    // Rewarded-video news (AdsListener): the menu offers no reward, so it ignores them.
    void onRewardLoaded(bool loaded) override;
    void onRewardResult(bool rewarded) override;

    // Each entry: the tutorial step; the opening animation the first time, the labels afterwards.
    void onEnter() override;
    // Places the logo, the title and the buttons for the window's width (the intro springs them out
    // of the centre first).
    void layoutForSize(engine::Size win) override;

    // The layer of the background, buttons, logo and title (hidden until the first entry).
    engine::Node* getMenuLayer() const { return menuLayer_; }
    engine::Sprite* getLogo() const { return logo_; }
    engine::Sprite* getTitle() const { return title_; }
    engine::MenuItemSprite* getButton(int index) const {
        return buttons_.at(static_cast<size_t>(index)).get();
    }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }
    // The label a labelled button (single or multi player) shows now.
    engine::Label* getButtonLabel(int index) const;
    // The final place of button index after the opening animation.
    engine::Vec2 buttonPosition(int index) const;
    bool isIntroPlayed() const { return introPlayed_; }
    // The saved match on offer (a ResumeAlert), or the words that it could not be continued (a
    // GenericAlert), over the menu; nothing when no match is saved.
    void offerSavedMatch();
    bool isLeaving() const { return leaving_; }

private:
    MenuScene() = default;
    void build();
    void addReadyMadeProfiles();
    // Shows the tutorial bubble due on this entry, if any; true when one shows.
    bool tutorialStep();
    void continueSavedMatch(const MatchState& match);
    void startNewMatch();
    void showRefusal();
    void playIntro();
    // The labels and the title picture in the current language, their motion as the options say.
    void refreshLabels();
    // The title rocks, and the background moves, unless calm motion is on.
    void followMotion();
    void startSinglePlayer();
    void backPressed();
    // Adds a tutorial bubble over the menu.
    // A tutorial bubble lighting a button (-1: none).
    void showBubble(const char* key, const char* text, int picture, int button, int side,
                    std::function<void()> action);

    engine::Node* menuLayer_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Sprite* title_ = nullptr;
    BackgroundAnim* background_ = nullptr;
    std::array<engine::RefPtr<engine::MenuItemSprite>, kButtonCount> buttons_;
    engine::Menu* buttonMenu_ = nullptr;
    bool introPlayed_ = false;
    std::optional<bool> titleCalm_; // the calm motion setting the title's rocking follows, once set
    bool leaving_ = false;
    // The labels made on later entries for the single-player and multi-player buttons (nullptr until
    // the first refresh, while the buttons still show the labels they were made with).
    std::array<engine::Label*, 2> refreshedLabels_{};
};
