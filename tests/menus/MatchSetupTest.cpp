// Match set-up: seating profiles by taps, removing them, the two-player minimum, the board choice and
// the match it starts.
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "menus/BoardScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/ScrollItem.hpp"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

// Drives the choose-players scene by taps and keys and checks what it shows and what it stores in
// utils->roster, then follows Play into the board choice and the match. In roster the index is the
// seat and the value the profile id, with 0 for a free seat. open() comes first in a test: it
// makes the profiles and puts the scene on the stack. seat() finds a card through cardOf(), which
// searches cards(), then taps the pick and the seat. The lookups walk the live node tree, because
// a pick, a seating or a removal changes which cards are listed.
struct MatchSetup : kqtest::MenuScenesTest {
    // Null until open() has found the scene, or until the long-names test sets it by hand. The
    // helpers use it without a check.
    MultiplayerScene* players = nullptr;
    // Profile ids in creation order, so after open() ids[0] belongs to P1 and ids[2] to P3. The
    // tests compare them with the roster.
    std::vector<int> ids;

    // A menu-like scene below and the choose-players scene pushed over it, with some profiles.
    void open(int profiles) {
        // The profiles are made before the scene is pushed, so they exist when it builds its list.
        for (int i = 0; i < profiles; ++i) {
            ids.push_back(addUser("P" + std::to_string(i + 1), 101 + i));
        }
        run(Scene::create);
        push(MultiplayerScene::scene());
        players = h.find<MultiplayerScene>();
        ASSERT_NE(players, nullptr);
    }
    std::vector<ScrollItem*> cards() const {
        std::vector<ScrollItem*> out;
        // The container can also hold a plain label, as it does when there are no profiles, so
        // children that are not cards are skipped.
        for (Node* child : players->getList()->getContainer()->getChildren()) {
            if (auto* card = dynamic_cast<ScrollItem*>(child)) {
                out.push_back(card);
            }
        }
        return out;
    }
    // The card of the profile with this id, or nullptr when it is not in the list.
    ScrollItem* cardOf(int id) const {
        for (ScrollItem* card : cards()) {
            // The card's item data holds the id as text, so the number is converted for the
            // comparison.
            if (card->getItem().at("shop_item_id") == std::to_string(id)) {
                return card;
            }
        }
        return nullptr;
    }
    // Seats a profile by taps: its select button, then the seat.
    void seat(int id, int seatIndex) {
        ScrollItem* card = cardOf(id);
        ASSERT_NE(card, nullptr) << "profile " << id << " is not in the list";
        tapNow(card->getSelectButton());
        // The tap on the select button must have started a pick before the seat is tapped, since
        // the seat buttons are disabled until then. The seat has to be free as well: a taken one
        // stays disabled during a pick.
        ASSERT_EQ(players->getPicking(), 1);
        tapNow(players->getSeatButton(seatIndex));
    }
    // Names come in the order of the layer's children, which is seat order and not the order of
    // seating. Free seats add nothing, so two names can stand for any two seats.
    std::vector<std::string> seatNames() const {
        std::vector<std::string> names;
        for (Node* child : players->getSeatLayer()->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) {
                names.push_back(label->getString());
            }
        }
        return names;
    }
    // Every label under a node, depth first.
    static void collectLabels(const Node* node, const std::function<void(const Label*)>& fn) {
        // The node passed in is not reported itself, just what lies under it. The walk cannot be
        // stopped early, so callers gather their result across all calls of fn.
        for (const Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const Label*>(child)) {
                fn(label);
            }
            collectLabels(child, fn);
        }
    }
};

TEST_F(MatchSetup, TheSetUpStartsWithEmptySeatsAndTheUnseatedProfiles) {
    // Left-over seats from before: with non-zero values here, the zeros expected below show that
    // opening the scene clears the roster.
    utils->roster = {4, 5, 6, 7, 8};
    open(3);
    EXPECT_EQ(utils->roster, (std::array<int, 5>{}));
    ASSERT_EQ(cards().size(), 3u);
    for (ScrollItem* card : cards()) {
        EXPECT_FALSE(card->getEditButton()->isVisible());
        EXPECT_FALSE(card->getDeleteButton()->isVisible());
        EXPECT_TRUE(card->getSelectButton()->isVisible());
        EXPECT_FLOAT_EQ(card->getPositionY(), 330);
    }
    // Three cards bring the dots out; with two cards or fewer the other tests expect this node to
    // be empty.
    EXPECT_EQ(players->getPageDots()->getChildrenCount(), 6u);
    for (int i = 0; i < MultiplayerScene::kSeats; ++i) {
        EXPECT_FALSE(players->getSeatButton(i)->isEnabled()) << i;
        EXPECT_FALSE(players->getRemoveButton(i)->isVisible()) << i;
        EXPECT_EQ(players->getSeatButton(i)->getOpacity(), 100) << "free seats are faded";
        // Seats stand 140 apart around the middle: seat 0 is at -280, seat 2 at -280 + 280 = 0,
        // the centre, and seat 4 at +280.
        EXPECT_FLOAT_EQ(players->getSeatButton(i)->getPositionX(), win.width / 2 - 280 + 140 * i);
    }
}

TEST_F(MatchSetup, WithoutProfilesTheListSaysSo) {
    open(0);
    ASSERT_TRUE(cards().empty());
    const auto& children = players->getList()->getContainer()->getChildren();
    ASSERT_EQ(children.size(), 1u);
    // The cast is unchecked and relies on the single child being the message label; the empty
    // cards() above rules out a profile card.
    EXPECT_EQ(static_cast<Label*>(children[0])->getString(),
              "There are no users yet. Please go back and create some users to play with them.");
}

TEST_F(MatchSetup, PickingShowsThePickedCardAloneAndOpensTheFreeSeats) {
    open(3);
    // P3 is put on the second seat by writing the roster, and refreshPage() then makes the scene
    // show it. Without taps no pick happens here, so the one opening sound counted below belongs
    // to P1's pick.
    utils->roster[1] = ids[2];
    players->refreshPage();
    tapNow(cardOf(ids[0])->getSelectButton());
    EXPECT_EQ(timesPlayed("sfx_menu_open.mp3"), 1);
    ASSERT_EQ(cards().size(), 1u);
    const ScrollItem* alone = cards()[0];
    EXPECT_EQ(alone->getItem().at("shop_item_id"), std::to_string(ids[0]));
    EXPECT_FALSE(alone->getSelectButton()->isVisible());
    // Position plus half the width is the card's middle, so this asks for the lone card to be
    // centred in the list.
    EXPECT_FLOAT_EQ(alone->getPositionX() + alone->getContentSize().width / 2,
                    players->getList()->getContentSize().width / 2);
    EXPECT_EQ(players->getPageDots()->getChildrenCount(), 0u);
    for (int i = 0; i < MultiplayerScene::kSeats; ++i) {
        SCOPED_TRACE(i);
        const bool taken = i == 1;
        EXPECT_EQ(players->getSeatButton(i)->isEnabled(), !taken);
        // The fading turns round during a pick: free seats go from 100 to full opacity, while the
        // taken one stays at 100.
        EXPECT_EQ(players->getSeatButton(i)->getOpacity(), taken ? 100 : 255);
        EXPECT_FALSE(players->getRemoveButton(i)->isVisible()) << "no removing while a profile waits";
    }
}

// By the keys each Enter leads on to what comes next: a pick to the first free seat, a seating to
// the card after the seated one, and once the match can start to play.
TEST_F(MatchSetup, ByKeysAPickLeadsToAFreeSeatAndASeatingToWhatComesNext) {
    open(4);
    // With P4 already on seat 0, the first free seat is seat 1, which tells a search for a free
    // seat apart from simply going to the first one.
    utils->roster[0] = ids[3];
    players->refreshPage();
    h.pressKey(SDLK_TAB); // the ring shows
    auto enter = [&] {
        freshPress();
        h.pressKey(SDLK_RETURN);
        h.step();
    };
    // Focus is set by hand to P2's select button so that the route starts from a known card and
    // does not depend on tab order.
    Focus::setCurrent(cardOf(ids[1])->getSelectButton());
    enter();
    ASSERT_EQ(players->getPicking(), 1);
    EXPECT_EQ(Focus::current(), players->getSeatButton(1)) << "the first free seat";
    enter();
    EXPECT_EQ(utils->roster[1], ids[1]);
    // P4 sits on the first seat, a computer-free pair: the match can start.
    EXPECT_EQ(Focus::current(), players->getPlayButton());

    // An empty roster this time: one seating is then too few for a match, so focus has to go on to
    // a card and not to Play.
    utils->roster = {};
    players->refreshPage();
    Focus::setCurrent(cardOf(ids[1])->getSelectButton());
    enter();
    EXPECT_EQ(Focus::current(), players->getSeatButton(0));
    enter();
    ASSERT_EQ(utils->roster[0], ids[1]);
    // P2 has left the list, which now holds P1, P3 and P4. Focus must land on P3, the card that
    // followed P2, and not go back to the start of the list.
    EXPECT_EQ(Focus::current(), cardOf(ids[2])->getSelectButton()) << "the card after the seated one";
    // The last card seated: the one before it is next.
    utils->roster = {};
    players->refreshPage();
    Focus::setCurrent(cardOf(ids[3])->getSelectButton());
    enter();
    enter();
    // P4 had no card after it, so focus falls back to P3. The two Enters above were the pick and
    // the seating.
    EXPECT_EQ(Focus::current(), cardOf(ids[2])->getSelectButton());
    EXPECT_TRUE(Focus::isRingVisible());
}

TEST_F(MatchSetup, FiveSeatedPlayersFillEverySeatAndFurtherProfilesFindNone) {
    open(6);
    for (int i = 0; i < 5; ++i) {
        // Seated in reverse, P1 on seat 4 down to P5 on seat 0, so that seat order and seating
        // order differ in the checks below.
        seat(ids[static_cast<size_t>(i)], 4 - i);
    }
    EXPECT_EQ(utils->roster, (std::array<int, 5>{ids[4], ids[3], ids[2], ids[1], ids[0]}));
    EXPECT_EQ(seatNames(), (std::vector<std::string>{"P5", "P4", "P3", "P2", "P1"}));
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(players->getPageDots()->getChildrenCount(), 0u);
    for (int i = 0; i < MultiplayerScene::kSeats; ++i) {
        EXPECT_TRUE(players->getRemoveButton(i)->isVisible()) << i;
    }
    // The sixth: picking only fades the taken seats, none of which takes it.
    tapNow(cardOf(ids[5])->getSelectButton());
    for (int i = 0; i < MultiplayerScene::kSeats; ++i) {
        EXPECT_FALSE(players->getSeatButton(i)->isEnabled()) << i;
        EXPECT_EQ(players->getSeatButton(i)->getOpacity(), 100) << i;
    }
    // A tap on a taken seat must change nothing. Seat 2 holds P3, because 4 - 2 = 2, and still
    // holds it afterwards although P6 is waiting.
    tapNow(players->getSeatButton(2));
    EXPECT_EQ(utils->roster[2], ids[2]);
}

TEST_F(MatchSetup, ASeatedProfileLeavesTheListAndComesBackWhenRemoved) {
    open(3);
    seat(ids[1], 0);
    EXPECT_EQ(timesPlayed("sfx_menu_close.mp3"), 1);
    EXPECT_EQ(cardOf(ids[1]), nullptr);
    EXPECT_EQ(cards().size(), 2u);
    EXPECT_EQ(players->getPageDots()->getChildrenCount(), 0u) << "two cards, no dots";
    EXPECT_TRUE(players->getRemoveButton(0)->isVisible());
    // Removing needs no pick: one tap frees the seat, sets its roster entry back to 0 and brings
    // the card back.
    tapNow(players->getRemoveButton(0));
    EXPECT_EQ(timesPlayed("sfx_push_button.mp3"), 1);
    EXPECT_EQ(utils->roster[0], 0);
    ASSERT_NE(cardOf(ids[1]), nullptr);
    EXPECT_EQ(cards().size(), 3u);
    EXPECT_FALSE(players->getRemoveButton(0)->isVisible());
}

TEST_F(MatchSetup, PlayNeedsTwoSeatedPlayers) {
    open(3);
    struct Case {
        int seated;
        bool boardChoice;
    };
    // The cases run in one scene and build on each other, so their order matters: the seat count
    // only grows, and the case with two players must be last because it leaves the board choice on
    // top.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.seated);
        for (int i = 0; i < c.seated; ++i) {
            // Seats filled by an earlier case are kept. In the case with two players, seat 0 still
            // holds P1 and just P2 is seated; P1 has no card to tap any more.
            if (utils->roster[static_cast<size_t>(i)] == 0) {
                seat(ids[static_cast<size_t>(i)], i);
            }
        }
        tapNow(players->getPlayButton());
        h.advance(0.6);
        if (c.boardChoice) {
            EXPECT_NE(h.find<BoardScene>(), nullptr);
            // The scene below, choose players and the board choice: Play pushes the new scene and
            // does not replace the old one.
            EXPECT_EQ(sceneCount(), 3u);
            continue;
        }
        GenericAlert* alert = h.find<GenericAlert>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getTitleLabel()->getString(), "Not enough players");
        EXPECT_EQ(alert->getTextLabel()->getString(), "You need to choose at least 2 users to play with.");
        EXPECT_EQ(alert->getLocalZOrder(), 7);
        tapNow(alert->getMainButton());
        h.advance(0.3);
        EXPECT_EQ(h.find<GenericAlert>(), nullptr);
        // The alert is a node inside the choose-players scene and not a scene of its own, so the
        // count stays at two and closing it leads back to the same set-up.
        EXPECT_EQ(sceneCount(), 2u);
    }
}

// Computers sit beside the profiles with their cards marked; they fill seats but cannot play a
// match on their own, and the set-up says so in words.
TEST_F(MatchSetup, ComputersAreMarkedAndAMatchNeedsAPerson) {
    // Added before open() so that the computers have cards when the list is built.
    utils->addComputerUsers();
    open(1);
    std::vector<int> computerIds;
    for (const User& user : utils->users) {
        // A strength above 0 marks a computer. The ids are taken in user order, which the checks
        // below expect to run from strength 1 to 3.
        if (utils->computerStrength(user.id) > 0) {
            computerIds.push_back(user.id);
        }
    }
    ASSERT_EQ(computerIds.size(), 3u);
    const char* const strengths[] = {"EASY", "MEDIUM", "HARD"};
    const char* const names[] = {"PIP", "ZORB", "VOLTA"};
    for (size_t i = 0; i < 3; ++i) {
        ScrollItem* card = cardOf(computerIds[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getItem().at("shop_item_title"), names[i]);
        EXPECT_EQ(card->getItem().at("shop_item_computer"), std::to_string(i + 1));
        bool ribbon = false;
        collectLabels(card, [&](const Label* l) {
            // The result is or-ed because the walk goes on after a match, and a later label would
            // otherwise overwrite it.
            ribbon = ribbon || l->getString() == std::string("COMPUTER · ") + strengths[i];
        });
        EXPECT_TRUE(ribbon) << names[i];
    }
    // A person's card lacks the key altogether; it does not carry a strength of 0.
    EXPECT_EQ(cardOf(ids[0])->getItem().count("shop_item_computer"), 0u);

    struct Case {
        std::vector<int> seated;
        const char* title; // nullptr: the board choice opens
        const char* text;
    };
    // The first case fixes which rule wins: a single computer breaks both, and the message about
    // the number of players is expected. From two seats on, the missing person is reported. One
    // person with one computer is enough, and that case stands last because it opens the board
    // choice.
    const Case cases[] = {
        {{computerIds[0]}, "Not enough players", "You need to choose at least 2 users to play with."},
        {{computerIds[0], computerIds[2]},
         "Only computers",
         "A match needs at least one person. Seat a player who is not a computer."},
        {{computerIds[0], computerIds[1], computerIds[2]},
         "Only computers",
         "A match needs at least one person. Seat a player who is not a computer."},
        {{ids[0], computerIds[1]}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seated.size());
        for (int i = 0; i < MultiplayerScene::kSeats; ++i) {
            // Each case starts from empty seats. Free seats are skipped because their remove
            // button is hidden.
            if (utils->roster[static_cast<size_t>(i)] != 0) {
                tapNow(players->getRemoveButton(i));
            }
        }
        for (size_t i = 0; i < c.seated.size(); ++i) {
            seat(c.seated[i], static_cast<int>(i));
        }
        tapNow(players->getPlayButton());
        h.advance(0.6);
        if (!c.title) {
            EXPECT_NE(h.find<BoardScene>(), nullptr);
            continue;
        }
        GenericAlert* alert = h.find<GenericAlert>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(alert->getTextLabel()->getString(), c.text);
        tapNow(alert->getMainButton());
        h.advance(0.3);
        // Closing the alert must not let the match go ahead after all.
        EXPECT_EQ(h.find<BoardScene>(), nullptr);
    }
}

TEST_F(MatchSetup, TheSeatNotTheOrderOfSeatingGivesThePlayerNumber) {
    open(3);
    seat(ids[0], 2); // seated first, in the third seat
    seat(ids[1], 0);
    // The roster keeps the gap: P2 on seat 0, a zero, then P1 on seat 2, although P1 was seated
    // first.
    EXPECT_EQ(utils->roster, (std::array<int, 5>{ids[1], 0, ids[0], 0, 0}));
    tapNow(players->getPlayButton());
    h.advance(0.6);
    BoardScene* boards = h.find<BoardScene>();
    ASSERT_NE(boards, nullptr);
    tapNow(boards->getCard(1)->getSelectButton());
    h.advance(0.6);
    GameScene* board = h.find<GameScene>();
    ASSERT_NE(board, nullptr);
    // The free seats between and after the players are dropped, so the match counts two players
    // and not three or five.
    ASSERT_EQ(board->getMatch().numPlayers(), 2);
    for (int i = 0; i < board->getMatch().numPlayers(); ++i) {
        const TokenItem* token = board->tokens[static_cast<size_t>(i)];
        // Tokens are numbered without gaps, but playerNumber still comes from the seat, as seat
        // index plus one: P1 on seat 2 is player 3 and P2 on seat 0 is player 1. Looking at itemId
        // keeps the check independent of the order of the tokens.
        EXPECT_EQ(token->playerNumber, token->itemId == ids[0] ? 3 : 1);
    }
}

TEST_F(MatchSetup, BackFromTheBoardChoiceKeepsTheSeats) {
    open(3);
    seat(ids[0], 0);
    seat(ids[2], 1);
    tapNow(players->getPlayButton());
    h.advance(0.6);
    ASSERT_NE(h.find<BoardScene>(), nullptr);
    freshPress();
    h.pressBack();
    h.step();
    ASSERT_EQ(h.find<BoardScene>(), nullptr);
    // Opening the choose-players scene clears the roster, so the kept seats also show that going
    // back returns to the existing scene and does not open a new one.
    EXPECT_EQ(utils->roster, (std::array<int, 5>{ids[0], ids[2], 0, 0, 0}));
    EXPECT_EQ(seatNames(), (std::vector<std::string>{"P1", "P3"}));
    // And the back key of the choose-players scene goes back to the menu.
    freshPress();
    h.pressBack();
    h.step();
    // The seats did not hold the scene open: one back press leaves it, and just the scene that
    // open() ran first remains.
    EXPECT_EQ(sceneCount(), 1u);
}

TEST_F(MatchSetup, TheBoardCardsPlayButtonStoresItsBoardAndReplacesTheChoiceWithTheMatch) {
    open(2);
    seat(ids[0], 0);
    seat(ids[1], 1);
    tapNow(players->getPlayButton());
    h.advance(0.6);
    BoardScene* boards = h.find<BoardScene>();
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(boards->getPageDots()->getChildrenCount(), 10u);
    // Boards are counted from 1 in getCard(), and the item id is 300 plus that number, so board 3
    // has "303".
    for (int n = 1; n <= BoardScene::kBoards; ++n) {
        ASSERT_NE(boards->getCard(n), nullptr);
        EXPECT_EQ(boards->getCard(n)->getItem().at("shop_item_id"), std::to_string(300 + n));
        EXPECT_FLOAT_EQ(boards->getCard(n)->getPositionY(), 450);
    }
    // Drops the sounds and music recorded while seating and opening the board choice, so the
    // counts below concern this one tap.
    Audio::clearRecordedCalls();
    // The random result is fixed before the tap, so that the music file expected below does not
    // depend on chance.
    h.scriptRandom({1});
    tapNow(boards->getCard(3)->getSelectButton());
    // Checked before time is advanced: the board is stored, and the sound and music start, with
    // the tap itself. The scene change is looked at after the advance.
    EXPECT_EQ(utils->chosenBoard, 3);
    EXPECT_EQ(timesPlayed("sfx_trans_in.mp3"), 1);
    EXPECT_EQ(played(AudioOp::PlayMusic), std::vector<std::string>{"music_game2.mp3"});
    h.advance(0.6);
    ASSERT_NE(h.find<GameScene>(), nullptr);
    EXPECT_EQ(h.find<BoardScene>(), nullptr);
    EXPECT_EQ(sceneCount(), 3u) << "menu and choose players stay below the match";
}

} // namespace

TEST_F(MatchSetup, LongNamesStayOnOneLineInsideTheirBoxOnCardsAndSeats) {
    // Names of up to the 16 letters the editor takes, in English, Arabic and Hindi around them.
    const std::vector<std::string> names = {"GRANDMA ROSALIND", "WWWWWWWWWWWWWWWW", "سارة ABC",
                                            "दादी माँ रोज़लिंड",   "ЕКАТЕРИНА ПЕТРОВ", "ANNA"};
    constexpr float kPlateEnd = 6; // room the plate's round ends leave on each side, at least
    constexpr float kBandRim = 5;  // the rim along the lower edge of the seats' band
    for (const int language : {kLanguageEnglish, kLanguageArabic, kLanguageHindi}) {
        SCOPED_TRACE(languageTexts(language).code);
        // The language is set before the scene is built, so that its labels are laid out in it.
        ForceLanguage(language);
        // Each language adds its own set of profiles. Emptying the list keeps ids[i] in step with
        // names[i]; with the old ids left in, the lookups would use the profiles of an earlier
        // round.
        ids.clear();
        for (const std::string& name : names) {
            ids.push_back(addUser(name));
        }
        // The steps of open() are repeated here because open() would name its profiles P1, P2 and
        // so on.
        run(Scene::create);
        push(MultiplayerScene::scene());
        players = h.find<MultiplayerScene>();
        ASSERT_NE(players, nullptr);
        // The text as drawn (letters and outline), in the scene.
        const auto drawn = [](const Label* label) {
            // The bounds are in the label's own space. Two opposite corners are carried over to
            // the scene, which takes the scaling of the parents into account and holds as long as
            // nothing is rotated.
            const Rect r = label->getTextBounds();
            const Vec2 a = label->convertToWorldSpace(r.origin);
            const Vec2 b = label->convertToWorldSpace({r.maxX(), r.maxY()});
            return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        const auto checkName = [&](const Label* label) {
            EXPECT_EQ(label->getLineCount(), 1);
            EXPECT_GE(label->getRenderedFontSize(), 13.0f);
            // Sixteen Ws are the one name allowed to be cut short. The others must fit whole, at a
            // size of 13 or more. The comparison also relies on getString() giving the full name
            // of an elided label.
            EXPECT_EQ(label->isElided(), label->getString() == "WWWWWWWWWWWWWWWW");
        };
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            ScrollItem* card = cardOf(ids[i]);
            ASSERT_NE(card, nullptr);
            const Label* name = nullptr;
            const Sprite* plate = nullptr;
            // A card carries other labels too, so the name is found by its text; a label that does
            // not match leaves the earlier find in place.
            collectLabels(card, [&](const Label* l) { name = l->getString() == names[i] ? l : name; });
            for (Node* child : card->getChildren()) {
                if (auto* s = dynamic_cast<Sprite*>(child);
                    s && s->getSpriteFrame() == SpriteFrameCache::get("card_name.png")) {
                    plate = s;
                }
            }
            // Both are used through their pointers from here on, so a missing one has to end the
            // test.
            ASSERT_TRUE(name && plate);
            checkName(name);
            const Rect text = drawn(name), box = plate->getWorldBoundingBox();
            EXPECT_GE(text.minX(), box.minX() + kPlateEnd);
            EXPECT_LE(text.maxX(), box.maxX() - kPlateEnd);
            EXPECT_GE(text.minY(), box.minY());
            EXPECT_LE(text.maxY(), box.maxY());
        }
        for (int s = 0; s < MultiplayerScene::kSeats; ++s) {
            // Five of the six names get a seat; ANNA stays in the list. Seating works again in
            // each language because the newly opened scene starts with an empty roster.
            seat(ids[static_cast<size_t>(s)], s);
        }
        std::vector<const Label*> seated;
        for (Node* child : players->getSeatLayer()->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) {
                seated.push_back(label);
            }
        }
        ASSERT_EQ(seated.size(), 5u);
        // The layer's labels come in seat order, so label s belongs to seat button s.
        for (size_t s = 0; s < seated.size(); ++s) {
            SCOPED_TRACE(seated[s]->getString());
            checkName(seated[s]);
            const Rect text = drawn(seated[s]);
            const Rect seatBox = players->getSeatButton(static_cast<int>(s))->getWorldBoundingBox();
            // The layer's origin is the band's lower edge. Y grows upwards, so the text has to
            // stay at least kBandRim above this value.
            const float bandEdge = players->getSeatLayer()->convertToWorldSpace({0, 0}).y;
            // Inside its 140 x 40 box under the token (a second line reached the token's badge),
            // above the band's lower rim.
            const Rect box = seated[s]->getWorldBoundingBox();
            EXPECT_EQ(box.size, Size(140, 40));
            // The middle of the name's box may not be higher than the lower edge of the seat
            // button, which keeps the name under the token.
            EXPECT_LE(box.midY(), seatBox.minY());
            EXPECT_GE(text.minX(), box.minX());
            EXPECT_LE(text.maxX(), box.maxX());
            EXPECT_GE(text.minY(), box.minY());
            EXPECT_LE(text.maxY(), box.maxY());
            EXPECT_GE(text.minY(), bandEdge + kBandRim) << "on the band's edge";
        }
    }
    // The loop ends in Hindi. The other tests compare English texts, so the language is put back
    // for those that run later in the same process.
    ForceLanguage(kLanguageEnglish);
}
