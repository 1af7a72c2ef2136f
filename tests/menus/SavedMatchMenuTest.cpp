// The saved match at the main menu: offered once per run on entry and by the multi-player button,
// dropped only after a yes; saves that cannot be continued are refused in words and moved aside with
// the profiles untouched; deleting a profile seated in the saved match asks first.
#include "board/MatchDocument.hpp"
#include "board/SavedMatchCheck.hpp"
#include "board/model/Match.hpp"
#include "core/SavedMatch.hpp"
#include "core/User.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/ResumeAlert.hpp"
#include "menus/UsersScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ScrollItem.hpp"

#include <fstream>
#include <functional>

using namespace engine;

namespace {

// Each test gets three fresh profiles from SetUp(). A test stores its document with save() before
// it calls startMenu(), because the menu looks for a saved match on entry. The menu pointer is
// valid for the latest startMenu() call, which looks it up anew.
struct SavedMatchMenu : kqtest::MenuScenesTest {
    MenuScene* menu = nullptr;
    // Filled in the order of the names, so ids[0] is ANNA, ids[1] is BEN and ids[2] is CARLA. The
    // tests rely on these positions when they choose seats and compare question texts.
    std::vector<int> ids;

    void SetUp() override {
        MenuScenesTest::SetUp();
        // Tutorial bubbles are modal, so one opened over the main menu would take the taps meant
        // for its buttons.
        skipTutorials();
        for (const char* name : {"ANNA", "BEN", "CARLA"}) {
            ids.push_back(addUser(name, 112));
        }
    }
    // A match on a board between profiles, as the board saves it before the first turn.
    static MatchState newMatch(int board, const std::vector<int>& players) {
        // The second number of a seat counts from 1 in playing order: players {ids[2], ids[0]}
        // become the seats {ids[2], 1} and {ids[0], 2}.
        std::vector<Match::Seat> seats;
        for (size_t i = 0; i < players.size(); ++i) {
            seats.push_back({players[i], static_cast<int>(i) + 1});
        }
        // The finish is read from the board's own map, so the state agrees with that map. A map
        // shadowed before this call would be read here too.
        return Match(board, seats, finishOfMap(boardMapFile(board)), 7).state();
    }
    // A failing ASSERT_TRUE returns from save() alone: the test is marked as failed but goes on.
    void save(const MatchState& state) { ASSERT_TRUE(SavedMatch::store(writeMatchDocument(state))); }
    void startMenu() {
        run(MenuScene::scene);
        menu = h.find<MenuScene>();
        ASSERT_NE(menu, nullptr);
        // Gives the menu time to finish its entry, so that an offer or a refusal is there to be
        // found when this returns.
        h.advance(0.6);
    }
    // Searches again on each call, so nullptr means that no offer is showing right now. Comparing
    // the result with an earlier pointer tells whether the same box is still open.
    ResumeAlert* offer() const { return h.find<ResumeAlert>(); }
    // Joins the stored settings text of the three profiles, one per line, so that a single string
    // comparison shows a change in any of them.
    std::string profiles() {
        std::string lines;
        for (const int id : ids) {
            lines += settings().getString(SettingsKeys::userKey(id)) + "\n";
        }
        return lines;
    }
    // From now on the game finds these bytes under a resource name before the shipped file.
    void shadow(const std::string& name, const std::string& bytes) {
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the search paths change. Binary mode keeps them exactly as given.
        std::ofstream(h.dataDir() + "/" + name, std::ios::binary) << bytes;
        auto paths = FileSystem::searchPaths();
        // The new entry stays in front until it is taken out again, which the refusal test does at
        // the end of each case that has a prepare step.
        paths.insert(paths.begin(), h.dataDir());
        FileSystem::setSearchPaths(paths);
    }
};

} // namespace

// An absent save must not be mistaken for a damaged one: neither the offer nor the refusal may
// appear.
TEST_F(SavedMatchMenu, WithoutASavedMatchNothingIsOfferedAndMultiPlayerSetsUpANewMatch) {
    startMenu();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(h.find<GenericAlert>(), nullptr);
    tapNow(menu->getButton(MenuScene::kMultiPlayer));
    h.advance(0.6);
    EXPECT_NE(h.find<MultiplayerScene>(), nullptr);
}

TEST_F(SavedMatchMenu, TheFirstMenuOfARunOffersTheMatchWithItsBoardAndPlayersAndLaterOnesDoNot) {
    // CARLA is seated before ANNA, the reverse of the order in which they were created. Finding
    // her icon in the first portrait shows that the portraits follow the seats and not the list of
    // profiles.
    save(newMatch(3, {ids[2], ids[0]}));
    startMenu();
    ResumeAlert* alert = offer();
    ASSERT_NE(alert, nullptr) << "the first menu of the run offers the saved match";
    EXPECT_EQ(alert->getTitleLabel()->getString(), "SAVED MATCH");
    EXPECT_EQ(alert->getTextLabel()->getString(), "A match is waiting for you. Continue where you left off?");
    EXPECT_EQ(alert->getMainButton()->getLabel()->getString(), "Continue");
    EXPECT_EQ(alert->getNewMatchButton()->getLabel()->getString(), "NEW MATCH");
    EXPECT_EQ(alert->getBoardPicture()->getSpriteFrame(), SpriteFrameCache::get("board3.png"));
    ASSERT_EQ(alert->getPortraits().size(), 2u);
    EXPECT_EQ(alert->getPortraits()[0]->getSpriteFrame(),
              SpriteFrameCache::get(utils->getItem(ids[2])["shop_item_icon"]));

    // Later: the close button (and the back key) keep the match saved.
    tapNow(alert->getCloseButton());
    h.advance(0.5);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(SavedMatch::exists());

    // A menu built later in the run (after leaving a match) does not offer it on its own ...
    startMenu();
    EXPECT_EQ(offer(), nullptr);
    // ... the multi-player button does, instead of a new set-up.
    tapNow(menu->getButton(MenuScene::kMultiPlayer));
    h.advance(0.6);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(h.find<MultiplayerScene>(), nullptr);
    EXPECT_FALSE(menu->isLeaving()) << "the menu still answers";
    // Clears the click debounce left by the tap above, so that it cannot cause the back key to be
    // ignored.
    freshPress();
    h.pressBack();
    h.advance(0.5);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(SavedMatch::exists());
}

TEST_F(SavedMatchMenu, TapsInTheBoxMissingTheButtonsKeepTheOfferAndOnlyATapBesideItCloses) {
    // Three seats give three portraits, so portrait 1, tapped below, has a neighbour on both
    // sides.
    save(newMatch(2, {ids[0], ids[1], ids[2]}));
    startMenu();
    ResumeAlert* alert = offer();
    ASSERT_NE(alert, nullptr);
    // Measured in world coordinates, which the taps use as well. The tap points inside the box are
    // all worked out from the open offer before the first tap.
    const Rect box = alert->getBox()->getWorldBoundingBox();
    const auto middle = [](const Node* n) {
        const Rect r = n->getWorldBoundingBox();
        return Vec2{r.midX(), r.midY()};
    };
    const Vec2 blank{box.minX() + 20, box.minY() + 20}; // a corner with nothing on it
    const Vec2 taps[] = {middle(alert->getBoardPicture()), middle(alert->getPortraits()[1]), blank,
                         middle(alert->getTextLabel())};
    for (const Vec2 at : taps) {
        SCOPED_TRACE(testing::Message() << "tap at " << at.x << ", " << at.y);
        freshPress();
        h.tapAt(at);
        h.advance(0.5);
        // Compared with the first pointer, so an offer that closed and opened again would fail as
        // well. The assert ends the test here because the remaining taps make sense only over the
        // open box.
        ASSERT_EQ(offer(), alert) << "the offer stays open";
    }
    freshPress();
    // Half way between the window's left edge and the box: a box starting at x 200 would be missed
    // at x 100, level with its middle.
    h.tapAt({box.minX() / 2, box.midY()}); // beside the box
    h.advance(0.5);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(SavedMatch::exists()) << "closing keeps the match for later";
}

TEST_F(SavedMatchMenu, ANewMatchAsksFirstAndOnlyYesDropsTheSavedOne) {
    const MatchState saved = newMatch(1, {ids[0], ids[1], ids[2]});
    save(saved);
    startMenu();
    ResumeAlert* alert = offer();
    ASSERT_NE(alert, nullptr);
    // The question is declined twice, first with its no button and then with the back key. The
    // offer and the stored text have to survive both rounds.
    for (const bool byBackKey : {false, true}) {
        tapNow(alert->getNewMatchButton());
        h.advance(0.3);
        QuitAlert* question = alert->getNewMatchQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getTextLabel()->getString(), "Start a new match? The saved match will be lost.");
        freshPress();
        if (byBackKey) {
            h.pressBack();
        } else {
            h.tap(question->getNoButton());
        }
        h.advance(0.5);
        EXPECT_EQ(question->getParent(), nullptr);
        EXPECT_EQ(offer(), alert) << "no keeps the offer open";
        // Writing the same state again gives the text to compare with, so a save that was altered
        // while the question was open would show up, not just one that was dropped.
        EXPECT_EQ(SavedMatch::document(), writeMatchDocument(saved));
    }
    tapNow(alert->getNewMatchButton());
    h.advance(0.3);
    tapNow(alert->getNewMatchQuestion()->getYesButton());
    // Long enough for the boxes to close and the set-up scene to take over from the menu.
    h.advance(0.7);
    EXPECT_FALSE(SavedMatch::exists());
    EXPECT_NE(h.find<MultiplayerScene>(), nullptr);
}

// Each save the game cannot continue: refused in words, moved aside (the text kept under its own
// key), the profiles as they were, nothing offered again and the game usable.
TEST_F(SavedMatchMenu, SavesThatCannotBeContinuedAreRefusedInWordsAndMovedAside) {
    // One row of the table. The document function builds the text to store. The prepare function,
    // if there is one, changes the surroundings before the menu opens; written as {} it is an
    // empty std::function, which tests as false and is skipped.
    struct Case {
        const char* name;
        std::function<std::string(SavedMatchMenu&)> document;
        std::function<void(SavedMatchMenu&)> prepare;
    };
    // A valid two-player save on board 2. Two cases damage its text, and the broken map case
    // stores it unchanged, so that there the map alone is at fault.
    const auto sound = [](SavedMatchMenu& t) {
        return writeMatchDocument(newMatch(2, {t.ids[0], t.ids[1]}));
    };
    const Case cases[] = {
        {"damaged",
         [](SavedMatchMenu&) { return std::string("{\"format\":\"kinquest-match\",\"ver\x01sion"); },
         {}},
        {"cut in half",
         [&](SavedMatchMenu& t) {
             // The front half is still correct text, so the refusal has to come from the missing
             // end. The division rounds down: 301 characters would leave 150.
             const std::string d = sound(t);
             return d.substr(0, d.size() / 2);
         },
         {}},
        {"from a newer version",
         [&](SavedMatchMenu& t) {
             // Raises the version by one and leaves the rest valid: with a current version of 3,
             // "version":3 would become "version":4. The search text must match what the writer
             // produces, because replace() throws when find() has found nothing.
             std::string d = sound(t);
             const std::string v = "\"version\":" + std::to_string(kMatchDocumentVersion);
             return d.replace(d.find(v), v.size(),
                              "\"version\":" + std::to_string(kMatchDocumentVersion + 1));
         },
         {}},
        {"a seat whose profile was deleted",
         [](SavedMatchMenu& t) {
             // The match is well formed and its first seat is a real profile. The id 42 in the
             // second seat is what has no profile behind it.
             return writeMatchDocument(newMatch(2, {t.ids[0], 42}));
         },
         {}},
        {"a board whose map is now broken", sound,
         [](SavedMatchMenu& t) { t.shadow("board2.tmx", "<map broken"); }},
        {"a board whose map changed its finish",
         [](SavedMatchMenu& t) {
             // The second match has the same seats but a finish three tiles early, for example 47
             // where the map says 50. The document is consistent in itself, so the fault shows
             // only when it is compared with the map.
             MatchState state = newMatch(2, {t.ids[0], t.ids[1]});
             Match shorter(2, {{t.ids[0], 1}, {t.ids[1], 2}}, state.lastTile - 3, 7);
             return writeMatchDocument(shorter.state());
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is held by utils and outlasts the menu. Left set by an earlier case, it would
        // make this menu count as a later one of the same run.
        utils->savedMatchOffered = false; // a fresh run
        const std::string document = c.document(*this);
        ASSERT_TRUE(SavedMatch::store(document));
        // This has to follow the building of the document: newMatch() reads the finish from the
        // map, which the broken map case replaces here.
        if (c.prepare) {
            c.prepare(*this);
        }
        // Taken after the preparation and just before the menu opens, so that a difference found
        // later was caused by the menu's handling of the save.
        const std::string before = profiles();
        startMenu();
        EXPECT_EQ(offer(), nullptr) << "never resumed into a broken board";
        auto* refusal = h.find<GenericAlert>();
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(
            refusal->getTextLabel()->getString(),
            "The saved match could not be continued: it is damaged or out of date. Your profiles are safe.");
        EXPECT_FALSE(SavedMatch::exists());
        // The text must be kept unchanged even when it cannot be read, including the control
        // character in the damaged case.
        EXPECT_EQ(SavedMatch::documentSetAside(), document);
        EXPECT_EQ(profiles(), before);
        // The comparison above covers the stored text; this asks utils for the users themselves.
        for (int id : ids) {
            EXPECT_NE(utils->getUser(id), nullptr);
        }

        tapNow(refusal->getMainButton());
        h.advance(0.5);
        // With the save moved aside, the button has to lead straight to the set-up instead of
        // making an offer.
        tapNow(menu->getButton(MenuScene::kMultiPlayer));
        h.advance(0.6);
        EXPECT_NE(h.find<MultiplayerScene>(), nullptr) << "the game goes on";
        // Takes out the entry that shadow() put in front, so that the broken map does not reach
        // the next case. Cases without a prepare step added no entry and keep the whole list.
        FileSystem::setSearchPaths(
            {FileSystem::searchPaths().begin() + (c.prepare ? 1 : 0), FileSystem::searchPaths().end()});
    }
}

TEST_F(SavedMatchMenu, DeletingAProfileSeatedInTheSavedMatchAsksAndYesDropsTheMatchFirst) {
    const MatchState saved = newMatch(4, {ids[1], ids[2]});
    save(saved);
    run(UsersScene::scene);
    auto* users = h.find<UsersScene>();
    ASSERT_NE(users, nullptr);
    h.advance(0.3);
    // Finds a profile's card by comparing ids as text, since item values are strings; children
    // that are not cards are passed over. It is called again before each tap, because a deletion
    // can change the list. The result is nullptr when no card matches, so it is asked only for
    // profiles that still exist.
    const auto card = [&](int id) -> ScrollItem* {
        for (Node* child : users->getList()->getContainer()->getChildren()) {
            auto* item = dynamic_cast<ScrollItem*>(child);
            if (item && item->getItem().at("shop_item_id") == std::to_string(id)) {
                return item;
            }
        }
        return nullptr;
    };

    // ANNA is not in the match: the usual question, and the match stays.
    tapNow(card(ids[0])->getDeleteButton());
    h.advance(0.3);
    QuitAlert* question = h.find<QuitAlert>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTextLabel()->getString(), "Are you sure you want to delete ANNA?");
    tapNow(question->getYesButton());
    h.advance(0.5);
    EXPECT_EQ(utils->getUser(ids[0]), nullptr);
    EXPECT_TRUE(SavedMatch::exists());

    // CARLA is: the question says the match goes too, and no keeps both.
    tapNow(card(ids[2])->getDeleteButton());
    h.advance(0.3);
    question = h.find<QuitAlert>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTextLabel()->getString(),
              "Are you sure you want to delete CARLA? The saved match will be lost too.");
    tapNow(question->getNoButton());
    h.advance(0.5);
    EXPECT_NE(utils->getUser(ids[2]), nullptr);
    // The whole document is compared, so BEN's and CARLA's seats must both be unchanged after a
    // no.
    EXPECT_EQ(SavedMatch::document(), writeMatchDocument(saved));

    // The no above must not use up the question: the same card asks again, and this time yes
    // removes both the profile and the match.
    tapNow(card(ids[2])->getDeleteButton());
    h.advance(0.3);
    tapNow(h.find<QuitAlert>()->getYesButton());
    h.advance(0.5);
    EXPECT_EQ(utils->getUser(ids[2]), nullptr);
    EXPECT_FALSE(SavedMatch::exists());
    EXPECT_EQ(SavedMatch::documentSetAside(), "") << "dropped on purpose, not refused";
}
