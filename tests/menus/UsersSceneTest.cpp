// The users list and the player editor: cards and page dots, deletion through the confirmation,
// the tutorial bubble, names typed or taken from the role buttons, the character page and the save
// rules.
#include "menus/UsersScene.hpp"
#include "core/User.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextBox.hpp"
#include "menus/NameScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/LetterGridAlert.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/TutorialAlert.hpp"

#include <cmath>
#include <set>

using namespace engine;

namespace {

// Opens the users list and reads back what it shows. openList sets the users pointer that the
// other helpers read through, so it, or an assignment by the test itself, has to come first.
// cards, message and litDots search the live node tree on each call and keep nothing, so a test
// calls them again after a change that may have rebuilt the list. The tests then compare those
// nodes with the profiles in utils and with the stored settings.
struct Users : kqtest::MenuScenesTest {
    UsersScene* users = nullptr;

    // The users list as the only scene, tutorial already shown unless asked.
    void openList(bool tutorialDone = true) {
        // The tutorial flags have to be set before the scene is built, otherwise the bubble would
        // be there on opening.
        if (tutorialDone) {
            skipTutorials();
        }
        run(UsersScene::scene);
        users = h.find<UsersScene>();
        ASSERT_NE(users, nullptr);
    }
    std::vector<ScrollItem*> cards() const {
        std::vector<ScrollItem*> out;
        for (Node* child : users->getList()->getContainer()->getChildren()) {
            // The container can hold the empty message as well as cards, so other node types are
            // passed over; the order of the children is kept.
            if (auto* card = dynamic_cast<ScrollItem*>(child)) {
                out.push_back(card);
            }
        }
        return out;
    }
    Label* message() const {
        for (Node* child : users->getList()->getContainer()->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) {
                return label;
            }
        }
        // Null means that the list shows no message, which is what the tests expect as soon as
        // there is a card.
        return nullptr;
    }
    // The lit dots, by tag.
    std::vector<int> litDots() const {
        std::vector<int> lit;
        for (Node* dot : users->getPageDots()->getChildren()) {
            // Off and on pictures are both children here. Only a visible one with a tag of zero or
            // more counts, and that tag is the page's index.
            if (dot->getTag() >= 0 && dot->isVisible()) {
                lit.push_back(dot->getTag());
            }
        }
        return lit;
    }
};

TEST_F(Users, CardsHangInStoreOrderWithDotsFromThreeCardsOn) {
    struct Case {
        int profiles;
        size_t dots; // dot pictures, off and on
    };
    // Each card has two dot pictures, so three profiles give 6 and six give 12; below three there
    // are none.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 6}, {6, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profiles);
        // The loop runs over a copy because editUser with a null profile removes the entry from
        // utils->users, which would upset a loop over the vector itself.
        for (const User& user : std::vector<User>(utils->users)) {
            utils->editUser(user.id, nullptr);
        }
        std::vector<int> ids;
        for (int i = 0; i < c.profiles; ++i) {
            ids.push_back(addUser("P" + std::to_string(i), 101 + i));
        }
        openList();
        EXPECT_EQ(users->getPageDots()->getChildrenCount(), c.dots);
        if (c.profiles == 0) {
            ASSERT_NE(message(), nullptr);
            EXPECT_EQ(message()->getString(),
                      "There are no users yet. Tap the icon on the top right corner to add.");
            EXPECT_TRUE(cards().empty());
            continue;
        }
        EXPECT_EQ(message(), nullptr);
        const auto shown = cards();
        ASSERT_EQ(shown.size(), ids.size());
        // x follows the expected left edge: the first card starts at 15, and each next one starts
        // 15 after the right edge of the card before it.
        float x = 15;
        for (size_t i = 0; i < shown.size(); ++i) {
            const ScrollItem* card = shown[i];
            EXPECT_EQ(card->getItem().at("shop_item_id"), std::to_string(ids[i]));
            EXPECT_EQ(card->getIndex(), static_cast<int>(i) + 1);
            EXPECT_EQ(card->getTag(), static_cast<int>(i));
            EXPECT_EQ(card->getPosition(), (Vec2{x, 300}));
            // With this anchor the position is the card's top left corner, so the widths can
            // simply be added up.
            EXPECT_EQ(card->getAnchorPoint(), (Vec2{0, 1}));
            // In this list a card is for managing, not choosing: the select button is hidden and
            // the card itself takes no press.
            EXPECT_FALSE(card->getSelectButton()->isVisible());
            EXPECT_FALSE(card->getCardButton()->isEnabled());
            EXPECT_TRUE(card->getEditButton()->isVisible());
            x += card->getContentSize().width + 15;
        }
        // After the loop x is the last card's right edge plus 15. With few cards that is less than
        // the view, and the view's width counts instead.
        EXPECT_FLOAT_EQ(users->getList()->getInnerContainerSize().width,
                        std::max(x, users->getList()->getContentSize().width))
            << "scrollable to just after the last card";
        if (c.dots) {
            EXPECT_EQ(litDots(), std::vector<int>{0});
            const Node* last = users->getPageDots()->getChildByTag(c.profiles - 1);
            // The last dot stands at the same spot for three cards as for six.
            EXPECT_EQ(last->getPosition(), (Vec2{375, 30}));
        }
    }
}

// A computer's card keeps its games and wins but offers neither edit nor delete, and taps where those
// buttons sit on a person's card change nothing.
TEST_F(Users, ComputersCanBeNeitherEditedNorDeleted) {
    const int anna = addUser("ANNA");
    utils->addComputerUsers();
    // This points into the vector, so it is good only while the vector stays unchanged; the id is
    // copied below for the checks at the end.
    User* volta = &utils->users.back();
    volta->games = 4;
    volta->wins = 3;
    utils->editUser(volta->id, volta);
    const int voltaId = volta->id;
    openList();
    h.advance(0.3);
    const auto shown = cards();
    // One person and three computers, the person first because she was added first.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0]->getEditButton()->isVisible());
    EXPECT_TRUE(shown[0]->getDeleteButton()->isVisible());
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(shown[i]->getEditButton()->isVisible());
        EXPECT_FALSE(shown[i]->getDeleteButton()->isVisible());
    }
    EXPECT_EQ(shown[3]->getItem().at("shop_item_games"), "4");
    EXPECT_EQ(shown[3]->getItem().at("shop_item_wins"), "3");
    for (Node* button :
         {static_cast<Node*>(shown[3]->getEditButton()), static_cast<Node*>(shown[3]->getDeleteButton())}) {
        freshPress();
        // The taps go to the places of the hidden buttons by coordinates, so the test covers
        // whatever a finger would hit there.
        const Rect box = button->getWorldBoundingBox();
        h.tapAt({box.midX(), box.midY()});
        // Long enough for a dialog or the editor to have appeared if the tap had opened one.
        h.advance(0.6);
        EXPECT_EQ(h.find<QuitAlert>(), nullptr);
        EXPECT_EQ(h.find<NameScene>(), nullptr);
    }
    EXPECT_NE(utils->getUser(voltaId), nullptr);
    EXPECT_NE(utils->getUser(anna), nullptr);
    EXPECT_EQ(utils->users.size(), 4u);
}

TEST_F(Users, PageDotsFollowTheScrolledFraction) {
    for (int i = 0; i < 6; ++i) {
        addUser("P" + std::to_string(i));
    }
    openList();
    // With six cards the lit dot is the fraction times six, rounded down and kept within 0 to 5:
    // 0.17 gives 1.02 and so dot 1, 0.99 gives 5.94 and so dot 5. The values 1.0 and 1.3 would
    // pass the end and stay at 5, and -0.2 stays at 0.
    const std::pair<float, int> cases[] = {{0.0f, 0},  {0.1f, 0}, {0.17f, 1}, {0.5f, 3},
                                           {0.99f, 5}, {1.0f, 5}, {1.3f, 5},  {-0.2f, 0}};
    for (const auto& [p, lit] : cases) {
        users->updateRadio(p);
        EXPECT_EQ(litDots(), std::vector<int>{lit}) << p;
    }
    // Dragging the list moves the dots with it.
    users->updateRadio(0);
    // The dots were just set to the first one, so a different lit dot afterwards can come only
    // from the drag.
    h.drag({800, 350}, {100, 350}, 8);
    h.advance(1.0);
    EXPECT_GT(users->getList()->getScrolledPercentHorizontal(), 0);
    EXPECT_NE(litDots(), std::vector<int>{0});
}

TEST_F(Users, DeletingAsksFirstAndTheLastDeletionShowsTheEmptyMessage) {
    const int anna = addUser("ANNA");
    openList();
    h.advance(0.3);
    tapNow(cards().at(0)->getDeleteButton());
    QuitAlert* confirm = h.find<QuitAlert>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getTitleLabel()->getString(), "CONFIRM?");
    EXPECT_EQ(confirm->getTextLabel()->getString(), "Are you sure you want to delete ANNA?");
    h.advance(0.3);

    // No keeps her.
    tapNow(confirm->getNoButton());
    h.advance(0.3);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr);
    ASSERT_NE(utils->getUser(anna), nullptr);

    // The card is looked up again instead of reusing a pointer from before the first question.
    tapNow(cards().at(0)->getDeleteButton());
    confirm = h.find<QuitAlert>();
    ASSERT_NE(confirm, nullptr);
    h.advance(0.3);
    tapNow(confirm->getYesButton());
    EXPECT_EQ(utils->getUser(anna), nullptr);
    // The profile must be gone from the saved settings too, not just from memory, or it would
    // return at the next start.
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(anna)), "");
    ASSERT_NE(message(), nullptr) << "at once";
    EXPECT_EQ(message()->getString(), "There are no users yet. Tap the icon on the top right corner to add.");
    // A second tap on yes while the dialog slides away deletes nobody else and does not crash.
    freshPress();
    // activate calls the button directly, without a hit test, so the second yes arrives even
    // though the dialog is already on its way out.
    confirm->getYesButton()->activate();
    h.advance(0.3);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr);
    // The same dialog class also asks about quitting the game, so a yes given here must not end
    // the director.
    EXPECT_FALSE(Director::instance().hasEnded());
}

// By the keys the question opens on no: Enter on delete and Enter again keeps the profile.
TEST_F(Users, ByKeysTheDeleteQuestionOpensOnNo) {
    const int mum = addUser("MUM");
    openList();
    h.advance(0.6);
    h.pressKey(SDLK_TAB);
    // After Tab has brought up the key focus, it is set straight on the delete button, which
    // spares the test the walk through the cards.
    Focus::setCurrent(cards().at(0)->getDeleteButton());
    ASSERT_EQ(Focus::current(), cards().at(0)->getDeleteButton());
    freshPress();
    h.pressKey(SDLK_RETURN);
    h.advance(0.3);
    QuitAlert* confirm = h.find<QuitAlert>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Focus::current(), confirm->getNoButton());
    freshPress();
    h.pressKey(SDLK_RETURN);
    h.advance(0.3);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr);
    EXPECT_NE(utils->getUser(mum), nullptr);
    // Closing the dialog has to hand the focus back, or a player on the keys would lose their
    // place in the list.
    EXPECT_EQ(Focus::current(), cards().at(0)->getDeleteButton()) << "back where it was";
}

TEST_F(Users, ANameWithAPercentSignIsShownAsIsInTheQuestion) {
    // The name goes into a sentence with a placeholder. Percent signs inside it must stay plain
    // text and not be read as further placeholders.
    addUser("100%s %d");
    openList();
    tapNow(cards().at(0)->getDeleteButton());
    ASSERT_NE(h.find<QuitAlert>(), nullptr);
    EXPECT_EQ(h.find<QuitAlert>()->getTextLabel()->getString(), "Are you sure you want to delete 100%s %d?");
}

TEST_F(Users, TheAddButtonsBubbleShowsOnTheFirstVisitOnly) {
    openList(false);
    TutorialAlert* bubble = h.find<TutorialAlert>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(
        bubble->getTextLabel()->getString(),
        "Here you can find players, we created some players for you. To create a player with your name, "
        "click on this icon.");
    const Rect add = users->getAddButton()->getBoundingBox();
    // The bubble points at the centre of the button rounded down to whole units, hence the floor
    // on both coordinates.
    EXPECT_EQ(bubble->getPoint(), (Vec2{std::floor(add.midX()), std::floor(add.midY())}));
    // The flag is stored as soon as the bubble shows, not when it is tapped; this is why the
    // second visit below has none.
    EXPECT_EQ(settings().getInt(SettingsKeys::kTutorialGotoCreate), 1);

    // Its spot is the add button: the editor opens.
    h.advance(0.3);
    tapNow(bubble->getSpotButton());
    // The first part lets the bubble close, the second lets the change to the editor finish.
    h.advance(0.3 + 0.6);
    EXPECT_NE(h.find<NameScene>(), nullptr);

    run(UsersScene::scene);
    EXPECT_EQ(h.find<TutorialAlert>(), nullptr);
}

TEST_F(Users, EditOpensTheEditorForThatProfileAndTheListShowsTheChangeOnReturn) {
    addUser("ANNA");
    const int bob = addUser("BOB", 104);
    openList();
    tapNow(cards().at(1)->getEditButton());
    h.advance(0.6);
    NameScene* editor = h.find<NameScene>();
    ASSERT_NE(editor, nullptr);
    // The pointers are compared, not the contents: the editor works on the store's own profile and
    // not on a copy.
    EXPECT_EQ(editor->getProfile(), utils->getUser(bob));
    EXPECT_EQ(editor->getTextBox()->getText(), "BOB");
    editor->getTextBox()->focus();
    // Typing adds to the name already in the box, so BOB and BY make BOBBY.
    type("BY");
    tapNow(editor->getYesButton());
    h.advance(0.1);
    // The editor lay over the list, so the same list scene comes back and the users pointer is
    // still good. Its cards are read again to see the new name.
    ASSERT_EQ(Director::instance().getRunningScene(), users->getScene());
    EXPECT_EQ(cards().at(1)->getItem().at("shop_item_title"), "BOBBY");
    // The record holds the id, the name, the character and two zeros, each followed by a bar.
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(bob)), std::to_string(bob) + "|BOBBY|104|0|0|");
}

TEST_F(Users, AProfileAddedAtTheEndOfALongListIsScrolledIntoView) {
    // Seven cards make the list wider than its view, which the assertion below confirms; without
    // that, nothing would need to scroll.
    for (const char* name : {"ANNA", "BOB", "CLEO", "DAN", "EVA", "FINN", "GIA"}) {
        addUser(name);
    }
    openList();
    const float view = users->getList()->getContentSize().width;
    ASSERT_GT(users->getList()->getInnerContainerSize().width, view)
        << "the list must be longer than the view";
    EXPECT_EQ(users->getList()->getScrolledPercentHorizontal(), 0.0f);
    tapNow(users->getAddButton());
    h.advance(0.6);
    NameScene* editor = h.find<NameScene>();
    ASSERT_NE(editor, nullptr);
    editor->getTextBox()->focus();
    type("ZOE");
    tapNow(editor->getBigCard());
    h.advance(0.1);
    auto* grid = editor->getCharacterPage();
    ASSERT_NE(grid, nullptr);
    ScrollItem* character = nullptr;
    for (Node* child : grid->getChildren()) {
        // The assignment sits in the condition, so character ends as null if no child is a card,
        // and the assertion after the loop catches it.
        if ((character = dynamic_cast<ScrollItem*>(child))) {
            break;
        }
    }
    ASSERT_NE(character, nullptr);
    tapNow(character->getCardButton());
    h.advance(0.1);
    tapNow(editor->getYesButton());
    h.advance(0.6);
    ASSERT_EQ(Director::instance().getRunningScene(), users->getScene());
    const std::vector<ScrollItem*> all = cards();
    ASSERT_EQ(all.size(), 8u);
    ScrollItem* added = all.back();
    EXPECT_EQ(added->getItem().at("shop_item_title"), "ZOE");
    // The new card lies whole inside the list's view.
    const float left = added->getPositionX() + users->getList()->getContainer()->getPositionX();
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(left + added->getContentSize().width, view);
    // Back from editing an existing profile, the list does not jump.
    users->getList()->scrollToLeft();
    tapNow(cards().at(0)->getEditButton());
    h.advance(0.6);
    ASSERT_NE(h.find<NameScene>(), nullptr);
    tapNow(h.find<NameScene>()->getYesButton());
    h.advance(0.6);
    EXPECT_EQ(users->getList()->getScrolledPercentHorizontal(), 0.0f);
}

TEST_F(Users, BackAndTheBackKeyLeaveTheList) {
    skipTutorials();
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        // A plain scene lies below the list, so leaving it brings the count back to one instead of
        // ending with no scene.
        run(Scene::create);
        push(UsersScene::scene());
        users = h.find<UsersScene>();
        ASSERT_NE(users, nullptr);
        // Sounds recorded so far are dropped, so the count of one below belongs to this way of
        // leaving alone.
        Audio::clearRecordedCalls();
        freshPress();
        if (key) {
            h.pressBack();
        } else {
            h.tap(users->getBackButton());
        }
        h.step();
        EXPECT_EQ(sceneCount(), 1u);
        EXPECT_EQ(h.find<UsersScene>(), nullptr);
        EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
    }
}

// ---- player editor ----

struct Editor : kqtest::MenuScenesTest {
    NameScene* editor = nullptr;

    // The editor pushed over a plain scene, for a profile of the store or a new one.
    void open(User* user) {
        // The plain scene gives the editor something to return to when it closes. A null user
        // means a new profile.
        run(Scene::create);
        push(NameScene::createScene(user));
        editor = h.find<NameScene>();
        ASSERT_NE(editor, nullptr);
    }
    // Searches the running scene afresh. After the editor has closed, the editor pointer must not
    // be used to find out.
    bool editorOpen() const { return h.find<NameScene>() != nullptr; }
    GenericAlert* dialog() const { return h.find<GenericAlert>(); }
};

TEST_F(Editor, LaysOutTheEditPageAndTheCharacterGrid) {
    open(nullptr);
    EXPECT_EQ(editor->getTitle()->getString(), "EDIT USER");
    EXPECT_EQ(editor->getNoButton()->getPosition(), (Vec2{10, win.height - 10}));
    EXPECT_EQ(editor->getYesButton()->getPosition(), (Vec2{win.width - 10, win.height - 10}));
    EXPECT_EQ(editor->getTextBox()->getPosition(), (Vec2{win.width / 2 + 110, 380}));
    const char* roles[] = {"MUM",     "DAD",  "GRANDMA", "BROTHER", "SISTER",
                           "GRANDPA", "AUNT", "UNCLE",   "FRIEND"};
    for (int i = 0; i < NameScene::kRoleCount; ++i) {
        auto* button = static_cast<GameButton*>(editor->getRoleButton(i));
        EXPECT_EQ(button->getKind(), 14);
        EXPECT_EQ(button->getLabel()->getString(), roles[i]);
        // The roles stand in three columns, 135 apart, and rows 50 apart. Role 4 is in column 1 of
        // row 1, so 110 right of the middle and at y 260.
        EXPECT_EQ(button->getPosition(),
                  (Vec2{win.width / 2 - 25 + (i % 3) * 135.0f, 310 - (i / 3) * 50.0f}));
    }
    // The samples are the two ends of the first row, the start of the second and the end of the
    // fourth, where a wrong row length would show. Card 31 is in column 7 of row 3, with id 132.
    for (int i : {0, 7, 8, 31}) {
        const ScrollItem* card = editor->getCharacterCard(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getItem().at("shop_item_id"), std::to_string(101 + i));
        EXPECT_FLOAT_EQ(card->getScale(), 0.6f);
        EXPECT_EQ(card->getPosition(),
                  (Vec2{win.width / 2 - 345 + (i % 8) * 99.0f, win.height / 2 + 110 - (i / 8) * 99.0f}));
    }
    // A new profile starts with the empty character card.
    EXPECT_EQ(editor->getProfile()->character, 100);
    EXPECT_EQ(editor->getBigCard()->getItem().at("shop_item_id"), "100");
    EXPECT_FLOAT_EQ(editor->getBigCard()->getScale(), 1.4f);
    EXPECT_TRUE(editor->getEditPage()->isVisible());
    EXPECT_FALSE(editor->getCharacterPage()->isVisible());
}

TEST_F(Editor, AProfileWithoutANameOrWithoutACharacterCannotBeSaved) {
    struct Case {
        const char* typed;
        int character; // card index picked, or -1 for none
    };
    // A character without a name, a name without a character, and neither of them: one missing
    // part is enough to refuse.
    const Case cases[] = {{"", 4}, {"ANNA", -1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(nullptr);
        h.advance(0.6);
        // An empty string starts with its terminating zero, so the box is not even tapped in those
        // cases.
        if (*c.typed) {
            tapNow(editor->getTextBox());
            type(c.typed);
        }
        if (c.character >= 0) {
            tapNow(editor->getBigCard());
            tapNow(editor->getCharacterCard(c.character));
        }
        tapNow(editor->getYesButton());
        GenericAlert* alert = dialog();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getTitleLabel()->getString(), "User creation");
        EXPECT_EQ(alert->getTextLabel()->getString(),
                  "To create a new user, you need to choose a name and an icon.");
        EXPECT_EQ(alert->getLocalZOrder(), 7);
        EXPECT_TRUE(editorOpen());
        // The refusal must leave no trace in memory or in the settings, which also means that the
        // next case starts with no profiles.
        EXPECT_TRUE(utils->users.empty());
        EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), 0);
    }
}

TEST_F(Editor, ANewProfileWithNameAndCharacterIsAddedAndTheEditorCloses) {
    open(nullptr);
    tapNow(editor->getTextBox());
    type("anna");
    // The profile takes the upper-case name while it is being typed, before anything is saved.
    EXPECT_EQ(editor->getProfile()->name, "ANNA");
    tapNow(editor->getBigCard());
    EXPECT_EQ(editor->getPageShown(), 1);
    EXPECT_FALSE(editor->getEditPage()->isVisible());
    EXPECT_TRUE(editor->getCharacterPage()->isVisible());
    tapNow(editor->getCharacterCard(5));
    EXPECT_EQ(editor->getPageShown(), 0);
    // Card 5 carries id 101 + 5 = 106, and picking it leads back to the edit page without a
    // further press.
    EXPECT_EQ(editor->getBigCard()->getItem().at("shop_item_id"), "106");
    EXPECT_EQ(editor->getTextBox()->getText(), "ANNA") << "the page change keeps the name";
    Audio::clearRecordedCalls();
    tapNow(editor->getYesButton());
    h.step();
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
    // The id is read from the store because the test does not know which one the new profile was
    // given.
    ASSERT_EQ(utils->users.size(), 1u);
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(utils->users[0].id)),
              std::to_string(utils->users[0].id) + "|ANNA|106|0|0|");
}

TEST_F(Editor, TheCharacterPagesCloseButtonReturnsWithoutAChoice) {
    open(nullptr);
    tapNow(editor->getBigCard());
    ASSERT_EQ(editor->getPageShown(), 1);
    // The close button is found by the tag of the page it leads to.
    tapNow(editor->getCharacterMenu()->getChildByTag(NameScene::kEditPageTag));
    EXPECT_EQ(editor->getPageShown(), 0);
    EXPECT_EQ(editor->getProfile()->character, 100);
}

TEST_F(Editor, ARoleButtonReplacesTheWholeNameInTheCurrentLanguage) {
    // Role 4 is the sister. The French and Russian words also show that letters outside ASCII pass
    // through the box and the profile unharmed.
    const std::pair<int, const char*> cases[] = {{0, "SISTER"}, {2, "SŒUR"}, {7, "СЕСТРА"}};
    for (const auto& [language, sister] : cases) {
        SCOPED_TRACE(sister);
        ForceLanguage(language);
        open(nullptr);
        tapNow(editor->getTextBox());
        // BOB is typed first so that a role which was merely appended would show up as a longer
        // name.
        type("BOB");
        tapNow(editor->getRoleButton(4));
        EXPECT_EQ(editor->getTextBox()->getText(), sister);
        EXPECT_EQ(editor->getProfile()->name, sister);
    }
}

TEST_F(Editor, TheBoxTakesSixteenCharactersInUpperCase) {
    open(nullptr);
    tapNow(editor->getTextBox());
    EXPECT_TRUE(editor->getTextBox()->isFocused());
    type("grandma's éclair pie");
    // GRANDMA'S and the space take 10 characters and ÉCLAIR 6 more, so the rest is dropped. É is
    // two bytes in UTF-8, which makes 17 bytes: the limit counts characters, not bytes.
    EXPECT_EQ(editor->getTextBox()->getText(), "GRANDMA'S ÉCLAIR");
    EXPECT_EQ(TextBox::characterCount(editor->getTextBox()->getText()), 16u);
    EXPECT_EQ(editor->getProfile()->name, "GRANDMA'S ÉCLAIR");
    // The done key hands the text over as well.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    // The key goes through SDL's own event queue and is handled in the next step, so the focus is
    // checked only after that.
    SDL_PushEvent(&e);
    h.step();
    EXPECT_FALSE(editor->getTextBox()->isFocused());
    EXPECT_EQ(editor->getProfile()->name, "GRANDMA'S ÉCLAIR");
}

// Reached by Tab, the name box takes letters at once, a caret after them, until Tab leads on.
TEST_F(Editor, ByKeysTheNameBoxTypesAsSoonAsItHasTheFocus) {
    open(nullptr);
    h.advance(0.6);
    TextBox* box = editor->getTextBox();
    h.pressKey(SDLK_TAB);
    // The limit of 20 presses turns a box that Tab cannot reach into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 20 && Focus::current() != box; ++i) {
        h.pressKey(SDLK_TAB);
    }
    ASSERT_EQ(Focus::current(), box);
    EXPECT_TRUE(box->isFocused());
    type("ann");
    EXPECT_EQ(box->getText(), "ANN");
    EXPECT_EQ(editor->getProfile()->name, "ANN");
    ASSERT_NE(box->getCaret(), nullptr);
    EXPECT_TRUE(box->getCaret()->isVisible());
    // The caret must have moved past the middle of the box once there are letters in front of it.
    EXPECT_GT(box->getCaret()->getPositionX(), box->getContentSize().width / 2);
    // Enter hands the name over; letters typed after it still count.
    h.pressKey(SDLK_RETURN);
    type("a");
    EXPECT_EQ(box->getText(), "ANNA");
    EXPECT_EQ(editor->getProfile()->name, "ANNA");
    h.pressKey(SDLK_TAB);
    EXPECT_NE(Focus::current(), box);
    EXPECT_FALSE(box->isFocused());
    EXPECT_FALSE(box->getCaret()->isVisible());
    // Once Tab has led on, the box must ignore letters, or typing elsewhere would change the name.
    type("x");
    EXPECT_EQ(box->getText(), "ANNA");
}

TEST_F(Editor, LeavingWithoutSavingPutsTheProfileBackAsItWas) {
    const int id = addUser("BOB", 104);
    // The second round opens the same profile again, so it also depends on the first having
    // restored it fully.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        open(utils->getUser(id));
        tapNow(editor->getRoleButton(8));
        tapNow(editor->getBigCard());
        tapNow(editor->getCharacterCard(0));
        // The store already holds the new name before saving, so leaving has to put back the old
        // name and character; simply closing the editor would keep the edits.
        EXPECT_EQ(utils->getUser(id)->name, "FRIEND") << "edited in place";
        freshPress();
        if (key) {
            h.pressBack();
        } else {
            h.tap(editor->getNoButton());
        }
        h.step();
        EXPECT_FALSE(editorOpen());
        const User* bob = utils->getUser(id);
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ(bob->name, "BOB");
        EXPECT_EQ(bob->character, 104);
        EXPECT_EQ(settings().getString(SettingsKeys::userKey(id)), std::to_string(id) + "|BOB|104|0|0|");
    }
}

TEST_F(Editor, ANewProfileIsNotLostSilentlyWhenEveryIdIsTaken) {
    // Ninety-nine profiles use up the ids, so the hundredth, though it has a name and a character,
    // cannot be given one.
    for (int i = 1; i <= 99; ++i) {
        addUser("P" + std::to_string(i));
    }
    ASSERT_EQ(utils->users.size(), 99u);
    open(nullptr);
    tapNow(editor->getRoleButton(0));
    tapNow(editor->getBigCard());
    tapNow(editor->getCharacterCard(1));
    tapNow(editor->getYesButton());
    GenericAlert* alert = dialog();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getTitleLabel()->getString(), "User creation");
    EXPECT_NE(alert->getTextLabel()->getString().find("no room"), std::string::npos);
    EXPECT_TRUE(editorOpen()) << "the profile stays on screen";
    EXPECT_EQ(utils->users.size(), 99u);
    // The player's input is still in the editor, so it is not lost with the refusal.
    EXPECT_EQ(editor->getProfile()->name, "MUM");
}

} // namespace

// The error dialog owns the back key: it closes alone, and the typed name is still there.
TEST_F(Editor, TheBackKeyOnTheErrorDialogClosesOnlyTheDialogAndKeepsTheName) {
    open(nullptr);
    h.advance(0.6);
    tapNow(editor->getTextBox());
    type("anna");
    tapNow(editor->getYesButton()); // no face chosen: the "User creation" dialog
    ASSERT_NE(dialog(), nullptr);
    freshPress();
    h.pressBack();
    h.advance(0.5);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(editor->getTextBox()->getText(), "ANNA");
    EXPECT_EQ(editor->getProfile()->name, "ANNA");
    // The sound that goes with leaving the editor has not been played, so the press did not reach
    // the editor behind the dialog.
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 0);
    // With no dialog open the back key leaves the editor, as before.
    freshPress();
    h.pressBack();
    h.step();
    EXPECT_FALSE(editorOpen());
}

// A pad has no keys to type with: its A on the name box opens the on-screen letters.
TEST_F(Editor, ThePadTypesTheNameOnTheOnScreenLetters) {
    open(nullptr);
    h.advance(0.6);
    // The d-pad towards a node, the way a player looks at the screen; then A.
    auto walkTo = [&](const Node* target) {
        // The focus is read again after each press. Thirty presses are the limit, so a node that
        // the pad cannot reach fails the assertion below.
        for (int i = 0; i < 30 && Focus::current() != target; ++i) {
            const Rect at = Focus::current()->getWorldBoundingBox(), to = target->getWorldBoundingBox();
            // Up or down is preferred once the vertical distance is more than half the horizontal
            // one: 100 across and 60 up goes up, since 60 > 50, while 100 across and 40 up goes
            // sideways. Larger y is higher on the screen.
            const bool vertical = std::abs(to.midY() - at.midY()) > std::abs(to.midX() - at.midX()) / 2;
            h.pressPadButton(vertical ? (to.midY() > at.midY() ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                                               : SDL_CONTROLLER_BUTTON_DPAD_DOWN)
                                      : (to.midX() > at.midX() ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                                               : SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        }
        ASSERT_EQ(Focus::current(), target);
        freshPress();
        h.pressPadButton(SDL_CONTROLLER_BUTTON_A);
    };
    // This has to come before walkTo, which reads the box of the focused node at once and so needs
    // a focus to exist.
    h.pressPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // shows the ring
    walkTo(editor->getTextBox());
    auto* grid = h.find<LetterGridAlert>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(editor->getTextBox()->isFocused()) << "no keyboard typing from a pad";
    h.advance(0.5);
    EXPECT_EQ(Focus::current(), grid->getKey("A")) << "the focus starts on the first letter";
    for (const char* letter : {"B", "O", "X"}) {
        walkTo(grid->getKey(letter));
    }
    // Delete takes back the X, then the space and J follow, so BOX becomes BO J.
    walkTo(grid->getDeleteKey());
    walkTo(grid->getSpaceKey());
    walkTo(grid->getKey("J"));
    EXPECT_EQ(grid->getPreview()->getString(), "BO J");
    walkTo(grid->getOkKey());
    h.advance(0.5);
    EXPECT_EQ(h.find<LetterGridAlert>(), nullptr);
    // The name reaches the profile through the OK key, with the editor still open for the rest.
    EXPECT_EQ(editor->getProfile()->name, "BO J");
    EXPECT_TRUE(editorOpen());
}

TEST(LetterGrid, EveryLanguageHasItsLettersOnceAndNoneTheNameRulesRefuse) {
    for (const char* code : {"en", "fr", "it", "de", "es", "pt", "ru", "ar", "hi"}) {
        const auto letters = LetterGridAlert::lettersOf(code);
        // A set keeps one copy of each letter, so it is smaller than the list as soon as a letter
        // appears twice.
        std::set<std::string> seen(letters.begin(), letters.end());
        EXPECT_EQ(seen.size(), letters.size()) << code << ": a letter twice";
        EXPECT_GE(letters.size(), 26u) << code;
        EXPECT_LE(letters.size(), 60u) << code << ": more keys than five rows hold";
        for (const std::string& letter : letters) {
            // A letter that the name rules would change or drop comes back different. Offering it
            // on the grid would let the player pick something that is not stored as shown.
            EXPECT_EQ(storableUserName(letter), letter) << code;
            // Each key must use up exactly one of the characters the name box allows, however many
            // bytes the letter takes.
            EXPECT_EQ(TextBox::characterCount(letter), 1u) << code;
        }
    }
}
