// The dialogs of a tile: the difficulty cards of a minigame, the minigame choice (JOLLY and
// single-player mode) and the bonus dialog, with their back-key and double-tap behaviour.
#include "board/BonusAlert.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/PauseAlert.hpp"
#include "core/ArtCatalog.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Sprite.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/board/DialogsFixture.hpp"
#include "ui/ScrollItem.hpp"

using namespace engine;

namespace {

// The fixture gives a two-player match on board 1 with player 0 to move and no turn dialog, so
// each test can put up the dialog of a tile by itself. The minigame choice leads to the difficulty
// dialog, which leads to the minigame scene, while the bonus dialog ends the turn directly. The
// single-player tests use the plain DialogsTest, as they start no match.
struct TileDialogs : kqtest::DialogsTest {
    void SetUp() override {
        DialogsTest::SetUp();
        startMatch(1, 2);
        dropTurnAlert();
        setCurrent(0);
        freshPress();
    }
    TokenItem* player() const { return board->tokens[0]; }
};

using SinglePlayer = kqtest::DialogsTest;

} // namespace

TEST_F(TileDialogs, TheDifficultyCardsOfMemoryAreEasyMediumHardWithItsPictureNameAndDice) {
    LevelAlert* level = show(LevelAlert::createLevelAlert(0, player(), board, 2));
    const ItemRecord memory = utils->getItem(402);
    const char* names[] = {"EASY", "MEDIUM", "HARD"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        // Position, index and difficulty differ by one: MEDIUM is card 1 with tag 1, but its index
        // is 2 and its value "2".
        ScrollItem* card = level->getCard(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getTag(), i);
        EXPECT_EQ(card->getIndex(), i + 1);
        EXPECT_EQ(card->getItem().at("shop_item_title"), names[i]);
        EXPECT_EQ(card->getItem().at("shop_item_desc"), "MEMORY");
        EXPECT_EQ(card->getItem().at("shop_item_icon"), memory.at("shop_item_icon"));
        EXPECT_EQ(card->getItem().at("shop_item_value"), std::to_string(i + 1));
        // The dice of the card: "-v" on the malus die, "+v" on the bonus die.
        std::vector<std::string> dice;
        // The lambda calls itself, so it needs a named std::function that it can capture by
        // reference. It gathers the text of every label below the card, at whatever depth the dice
        // are nested.
        std::function<void(Node*)> collect = [&](Node* n) {
            if (auto* label = dynamic_cast<Label*>(n)) {
                dice.push_back(label->getString());
            }
            for (Node* child : n->getChildren()) {
                collect(child);
            }
        };
        collect(card);
        // The list also holds the card's other labels, so the test asks only whether the exact
        // text occurs and does not rely on its place.
        EXPECT_NE(std::find(dice.begin(), dice.end(), "-" + std::to_string(i + 1)), dice.end());
        EXPECT_NE(std::find(dice.begin(), dice.end(), "+" + std::to_string(i + 1)), dice.end());
        if (i > 0) {
            // The y axis points up, so a harder card further down the screen has the smaller y.
            EXPECT_LT(card->getPositionY(), level->getCard(i - 1)->getPositionY()) << "EASY on top";
        }
    }
    // The logo and character tables are indexed by the minigame's index, here 2, and not by its
    // shop item number 402.
    EXPECT_EQ(level->getLogo()->getSpriteFrame(), SpriteFrameCache::get(kq::art::kMinigameLogos[2]));
    EXPECT_EQ(level->getCharacter()->getSpriteFrame(),
              SpriteFrameCache::get(kq::art::kMinigameCharacters[2]));
    EXPECT_EQ(level->getQuestionLabel()->getString(), "CHOOSE MINIGAME DIFFICULTY");
    EXPECT_EQ(level->getNameLabel()->getString(), nameOf(0));
    // The cards are the only answer this dialog takes, so the usual box and main button stay
    // hidden.
    EXPECT_FALSE(level->getBox()->isVisible());
    EXPECT_FALSE(level->getMainButton()->isVisible());
}

TEST_F(TileDialogs, ChoosingMediumStartsTheMinigameAtDifficultyTwoOnce) {
    LevelAlert* level = show(LevelAlert::createLevelAlert(0, player(), board, 2));
    // The dialog leaves the board after the first tap; the reference keeps it and its cards valid
    // for the second one.
    RefPtr<LevelAlert> keep(level);
    h.tap(level->getCard(1)->getCardButton());
    h.tap(level->getCard(1)->getCardButton()); // a second tap while the dialog slides away
    h.advance(0.6);
    auto* game = h.find<MinigameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getIndex(), 2);
    EXPECT_EQ(game->getDifficulty(), 2);
    // If the second tap had been accepted too, another minigame would lie on the stack and the
    // count would be 3.
    EXPECT_EQ(Director::instance().getSceneCount(), 2u) << "the board and one minigame";
}

TEST_F(TileDialogs, TheMinigameChoiceListsTheNineInIndexOrderThreePerRowFirstRowOnTop) {
    MinigameAlert* choice = show(MinigameAlert::createMinigameAlert(0, player(), board, 18));
    for (int i = 0; i < MinigameAlert::kMinigames; ++i) {
        SCOPED_TRACE(i);
        ScrollItem* card = choice->getCard(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getItem().at("shop_item_value"), std::to_string(i));
        EXPECT_EQ(card->getTag(), i);
        // For card 7, i - i % 3 is 6, the first card of its row, and i % 3 is 1, the top card of
        // its column. Equal y with the one and equal x with the other prove the grid without
        // fixing any coordinates.
        const ScrollItem* rowStart = choice->getCard(i - i % 3);
        const ScrollItem* columnTop = choice->getCard(i % 3);
        EXPECT_EQ(card->getPositionY(), rowStart->getPositionY()) << "same row";
        EXPECT_EQ(card->getPositionX(), columnTop->getPositionX()) << "same column";
        // The first card of a row has no neighbour on its left and the first three cards have none
        // above, so those comparisons are skipped for them.
        if (i % 3 > 0) {
            EXPECT_GT(card->getPositionX(), choice->getCard(i - 1)->getPositionX());
        }
        if (i >= 3) {
            EXPECT_LT(card->getPositionY(), choice->getCard(i - 3)->getPositionY());
        }
    }
    EXPECT_TRUE(choice->getBackdropItem()->isVisible()) << "on the board the screen is dimmed";
    EXPECT_EQ(choice->getQuestionLabel()->getString(), "CHOOSE A MINIGAME");
}

TEST_F(TileDialogs, PickingAMinigameOpensItsDifficultyDialogForTheCurrentPlayerOnce) {
    // Player 1 is used because 0 could also come from a default value; the index must be carried
    // from the choice to the difficulty dialog.
    setCurrent(1);
    MinigameAlert* choice = show(MinigameAlert::createMinigameAlert(1, board->tokens[1], board, 18));
    RefPtr<MinigameAlert> keep(choice);
    h.tap(choice->getCard(7)->getCardButton());
    // A different card is tapped the second time, so the index found below, 7 and not 4, also
    // shows which of the two taps was taken.
    h.tap(choice->getCard(4)->getCardButton());
    h.advance(0.3);
    // All difficulty dialogs are collected, because finding just one would not reveal a second
    // lying over it.
    auto levels = h.findAll<LevelAlert>();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(board->levelAlert, levels[0]);
    EXPECT_EQ(levels[0]->getMinigameIndex(), 7);
    EXPECT_EQ(levels[0]->getPlayerIndex(), 1);
    // The dialog shows a copy of the token, so the two are compared by item id and not by address.
    EXPECT_EQ(levels[0]->getTokenCopy()->itemId, board->tokens[1]->itemId);
    EXPECT_EQ(choice->getParent(), nullptr);
}

TEST_F(TileDialogs, TheTvDialogSaysStopForOneTurnAndClosingItEndsTheTurnOnce) {
    // Ending a turn uses up one hint, so the difference at the end counts how many times the turn
    // was ended.
    const int hints = match().state().hintsLeft;
    BonusAlert* bonus = show(BonusAlert::createBonusAlert(0, player(), board, 20));
    RefPtr<BonusAlert> keep(bonus);
    EXPECT_EQ(bonus->getTitleLabel()->getString(), "TV");
    EXPECT_EQ(bonus->getTextLabel()->getString(), "STOP FOR ONE TURN");
    EXPECT_EQ(bonus->getBonusPicture()->getSpriteFrame(), SpriteFrameCache::get("dice_tv.png"));
    EXPECT_EQ(bonus->getMainButton()->getLabel()->getString(), "GOT IT");
    EXPECT_EQ(timesPlayed("sfx_bonus.mp3"), 1);
    // Showing the bonus must not end the turn by itself; that is left to closing the dialog.
    EXPECT_FALSE(turnEnded());
    h.tap(bonus->getMainButton());
    EXPECT_TRUE(turnEnded());
    h.advance(0.15);
    h.tapAt({20, 20}); // a tap outside the box while it slides away
    EXPECT_EQ(match().state().hintsLeft, hints - 1) << "the turn ended once";
    h.advance(0.5);
    EXPECT_EQ(bonus->getParent(), nullptr);
}

TEST_F(TileDialogs, EachBonusShowsItsOwnNameTextAndPicture) {
    struct Case {
        int kind;
        const char *title, *text, *picture;
    };
    // The kind alone, 19 to 21, decides title, text and picture; the player and token are the same
    // in all three rounds.
    const Case cases[] = {
        {19, "SHIELD", "IGNORE MALUS ON NEXT TURN", "dice_shield.png"},
        {20, "TV", "STOP FOR ONE TURN", "dice_tv.png"},
        {21, "LOLLIPOP", "x2 MOVEMENT ON NEXT TURN", "dice_lollipop.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BonusAlert* bonus = show(BonusAlert::createBonusAlert(0, player(), board, c.kind));
        EXPECT_EQ(bonus->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(bonus->getTextLabel()->getString(), c.text);
        EXPECT_EQ(bonus->getBonusPicture()->getSpriteFrame(), SpriteFrameCache::get(c.picture));
        EXPECT_EQ(bonus->getPlayerIcon()->getSpriteFrame(),
                  SpriteFrameCache::get(utils->getItem(player()->itemId).at("shop_item_icon")));
        bonus->removeFromParent();
    }
}

TEST_F(TileDialogs, TheBackKeyClosesTheBonusDialogAndEndsTheTurnAsItsButtonWould) {
    BonusAlert* bonus = show(BonusAlert::createBonusAlert(0, player(), board, 21));
    // The turn ends at the key press, but the dialog goes only after its slide, so both moments
    // are checked separately.
    const engine::RefPtr<BonusAlert> keep(bonus); // read after it has gone
    h.pressBack();
    EXPECT_TRUE(turnEnded());
    h.advance(0.3);
    EXPECT_EQ(bonus->getParent(), nullptr);
    EXPECT_EQ(h.find<PauseAlert>(), nullptr) << "the back key closed the dialog and opened nothing";
}

TEST_F(TileDialogs, TheBackKeyOverTheChoiceDialogsOpensThePauseDialog) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        // The cast is needed for the conditional to compile, since the two dialog classes have no
        // pointer type in common that the compiler would choose by itself.
        GenericAlert* alert =
            which == 0 ? static_cast<GenericAlert*>(LevelAlert::createLevelAlert(0, player(), board, 5))
                       : MinigameAlert::createMinigameAlert(0, player(), board, 18);
        show(alert);
        // Makes sure the key press is not ignored for following too closely on an earlier press.
        freshPress();
        h.pressBack();
        h.advance(0.3);
        ASSERT_NE(h.find<PauseAlert>(), nullptr);
        EXPECT_EQ(alert->getParent(), board) << "the choice still has to be made";
        // Both the pause dialog and the choice are cleared away, so that the pause dialog found in
        // the second round cannot be one left from the first.
        for (GenericAlert* open : h.findAll<GenericAlert>()) {
            open->removeFromParent();
        }
        h.step();
    }
}

TEST_F(SinglePlayer, TheMinigameChoiceLeavesTheScreenUndimmedAndTheCloseButtonWorks) {
    startSinglePlayer();
    h.advance(0.3);
    MinigameAlert* choice = board->minigameAlert;
    ASSERT_NE(choice, nullptr);
    // A kind of -1 marks the choice of single-player mode, as against 18 for the one opened from a
    // tile.
    EXPECT_EQ(choice->getKind(), -1);
    EXPECT_FALSE(choice->getBackdropItem()->isVisible());
    // Above and below the band the board's own background shows, not a dimmed one (time stands
    // still meanwhile, so the moving background cannot change the pixels).
    Director::instance().pause();
    h.step();
    // The same two pixels are read with the dialog shown and again with it hidden. Equal values
    // mean that the dialog draws nothing there, without the test having to know the background's
    // colour.
    const uint32_t top = h.pixelAt(940, 10), bottom = h.pixelAt(940, 630);
    choice->setVisible(false);
    h.step();
    EXPECT_EQ(h.pixelAt(940, 10), top);
    EXPECT_EQ(h.pixelAt(940, 630), bottom);
    choice->setVisible(true);
    // The clock has to run again before the tap, as leaving the board takes time to complete.
    Director::instance().resume();

    freshPress();
    // This is the board's own close button and not one of the dialog's: it must still receive taps
    // while the choice is open.
    h.tap(board->getCloseButton());
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
    h.advance(0.6);
    EXPECT_EQ(Director::instance().getSceneCount(), 1u) << "the board was popped";
    EXPECT_EQ(h.find<GameScene>(), nullptr);
}
