// The menus as a player meets them, from a fresh installation and by taps (and one back key): the splash, the
// tutorial into the users list, a new profile, seating and a board choice up to the first turn of a
// match; back to a new menu through the pause dialog; a training game of Memory and back to the
// menu; a language change in the options; the help pages.
#include "board/GameBar.hpp"
#include "board/GameScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/PauseAlert.hpp"
#include "board/ResultAlert.hpp"
#include "core/GameLauncher.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextBox.hpp"
#include "menus/BoardScene.hpp"
#include "menus/HelpScene.hpp"
#include "menus/LogoScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/NameScene.hpp"
#include "menus/OptionsScene.hpp"
#include "menus/UsersScene.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MemoryScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/TutorialAlert.hpp"

#include <map>

using namespace engine;

namespace {

struct MenuFlow : kqtest::MenuScenesTest {
    void TearDown() override {
        MenuScenesTest::TearDown();
        endGameLauncher();
    }
    // A pause between two taps, long enough for a dialog or bubble to slide and a scene to slide in.
    void settle() { h.advance(0.9); }
    TutorialAlert* bubble() const { return h.find<TutorialAlert>(); }
    template <typename T> T* running() const {
        T* found = h.find<T>();
        EXPECT_NE(found, nullptr);
        return found;
    }
    // The user card with this name in a list, or nullptr.
    static ScrollItem* cardNamed(ScrollView* list, const std::string& name) {
        for (Node* child : list->getContainer()->getChildren()) {
            auto* card = dynamic_cast<ScrollItem*>(child);
            if (card && card->getItem().at("shop_item_title") == name) {
                return card;
            }
        }
        return nullptr;
    }
    // Turns every pair of a Memory game over, reading the pairs from the cards' tags.
    void solve(MemoryScene* memory) {
        std::map<int, std::vector<GameCard*>> pairs;
        for (Node* node : memory->getGameMenu()->getChildren()) {
            pairs[node->getTag()].push_back(static_cast<GameCard*>(node));
        }
        for (auto& [pair, two] : pairs) {
            tapNow(two[0]);
            tapNow(two[1]);
            h.advance(MemoryScene::kMatchDelay + 0.05);
        }
    }
};

TEST_F(MenuFlow, FromAFreshInstallationThroughEveryMenuByTaps) {
    ASSERT_TRUE(startGameLauncher(LogoScene::scene).applicationDidFinishLaunching());
    h.advance(3.8);
    MenuScene* menu = running<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(utils->users.size(), 7u);

    // The welcome bubble, then the users bubble, whose spot opens the users list.
    settle();
    ASSERT_NE(bubble(), nullptr);
    h.tapAt({win.width / 2, win.height / 2});
    settle();
    ASSERT_NE(bubble(), nullptr);
    tapNow(bubble()->getSpotButton());
    settle();
    UsersScene* users = running<UsersScene>();
    ASSERT_NE(users, nullptr);

    // The users list's own bubble points at the add button: a new profile, named and given a face.
    ASSERT_NE(bubble(), nullptr);
    tapNow(bubble()->getSpotButton());
    settle();
    NameScene* editor = running<NameScene>();
    ASSERT_NE(editor, nullptr);
    tapNow(editor->getTextBox());
    type("Anna");
    tapNow(editor->getBigCard());
    tapNow(editor->getCharacterCard(9));
    tapNow(editor->getYesButton());
    settle();
    ASSERT_EQ(Director::instance().getRunningScene(), users->getScene());
    ASSERT_NE(cardNamed(users->getList(), "ANNA"), nullptr);
    ASSERT_EQ(utils->users.size(), 8u);
    const int anna = utils->users.back().id;

    // Back in the menu the multi-player bubble leads to the seats.
    tapNow(users->getBackButton());
    settle();
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->getPoint(), menu->buttonPosition(MenuScene::kMultiPlayer));
    tapNow(bubble()->getSpotButton());
    settle();
    MultiplayerScene* players = running<MultiplayerScene>();
    ASSERT_NE(players, nullptr);
    for (const auto& [name, seat] : {std::pair{"ANNA", 0}, std::pair{"DAD", 1}}) {
        ScrollItem* card = cardNamed(players->getList(), name);
        ASSERT_NE(card, nullptr) << name;
        tapNow(card->getSelectButton());
        tapNow(players->getSeatButton(seat));
    }
    tapNow(players->getPlayButton());
    settle();
    BoardScene* boards = running<BoardScene>();
    ASSERT_NE(boards, nullptr);
    tapNow(boards->getCard(2)->getSelectButton());
    settle();
    GameScene* board = running<GameScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getMatch().numPlayers(), 2);
    EXPECT_EQ(utils->chosenBoard, 2);
    EXPECT_EQ(utils->roster[0], anna);
    EXPECT_EQ(sceneCount(), 3u) << "menu, choose players, match";

    // The match is left through the pause dialog: a new menu, alone on the stack. The dice dialog
    // covers the game bar's pause button, so the pause comes from the back key.
    settle();
    freshPress();
    h.pressBack();
    settle();
    PauseAlert* pause = running<PauseAlert>();
    ASSERT_NE(pause, nullptr);
    tapNow(pause->getMenuButton());
    settle();
    menu = running<MenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(sceneCount(), 1u);

    // Its bubble points at single player: a training game of Memory, won, and back to the menu.
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->getPoint(), menu->buttonPosition(MenuScene::kSinglePlayer));
    tapNow(bubble()->getSpotButton());
    settle();
    board = running<GameScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getMatch().numPlayers(), 1);
    ASSERT_NE(board->minigameAlert, nullptr);
    tapNow(board->minigameAlert->getCard(MinigameScene::kMemory)->getCardButton());
    settle();
    ASSERT_NE(board->levelAlert, nullptr);
    tapNow(board->levelAlert->getCard(0)->getCardButton());
    settle();
    MemoryScene* memory = running<MemoryScene>();
    ASSERT_NE(memory, nullptr);
    if (LoadingAnim* intro = memory->getIntro(); intro && intro->getGoButton()) {
        tapNow(intro->getGoButton());
    }
    h.advance(LoadingAnim::kCountdownTime + MinigameScene::kFadeInTime + 0.05);
    ASSERT_TRUE(memory->isPlaying());
    solve(memory);
    settle();
    ResultAlert* result = board->resultAlert;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getResult(), 1);
    tapNow(result->getMainButton());
    settle();
    ASSERT_EQ(Director::instance().getRunningScene(), menu->getScene());
    EXPECT_EQ(bubble(), nullptr) << "every bubble has been shown";

    // The options: French, and the menu's buttons say so on return.
    tapNow(menu->getButton(MenuScene::kOptions));
    settle();
    OptionsScene* options = running<OptionsScene>();
    ASSERT_NE(options, nullptr);
    tapNow(options->getLanguageButton());
    settle();
    EXPECT_EQ(options->getLanguageButton()->getLabel()->getString(), "Français");
    tapNow(options->getBackButton());
    settle();
    ASSERT_EQ(Director::instance().getRunningScene(), menu->getScene());
    EXPECT_EQ(menu->getButtonLabel(MenuScene::kSinglePlayer)->getString(), "UN JOUEUR");
    EXPECT_EQ(menu->getButtonLabel(MenuScene::kMultiPlayer)->getString(), "MULTIJOUEUR");

    // The help pages turn, and their back button returns to the menu.
    tapNow(menu->getButton(MenuScene::kHelp));
    settle();
    HelpScene* help = running<HelpScene>();
    ASSERT_NE(help, nullptr);
    for (int i = 0; i < 3; ++i) {
        h.tapAt({win.width / 2, win.height / 2});
        h.advance(0.6);
    }
    EXPECT_EQ(help->getPageCounter(), 3);
    EXPECT_EQ(help->getTextLabel(3)->getOpacity(), 255);
    tapNow(help->getBackButton());
    settle();
    ASSERT_EQ(Director::instance().getRunningScene(), menu->getScene());
    EXPECT_EQ(sceneCount(), 1u);
}

} // namespace
