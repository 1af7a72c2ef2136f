// The saved form of a match: every field comes back as it was, and damaged, cut, newer or impossible
// documents are refused with a sentence instead of a half-read match.
#include "board/MatchDocument.hpp"
#include "tests/board/model/MatchFixture.hpp"

#include <functional>

namespace {

using MatchDocument = kqtest::MatchTest;

// A match in the middle of play: three players on board 2, buildings, an open shortcut, a held bonus.
MatchState midMatch() {
    // makeMatch passes fixed arguments, so this state and its text come out the same each time.
    // The replacements in the tests below search for exact pieces of that text.
    Match match = kqtest::MatchTest::makeMatch(3, 2, 40);
    // The loop ends at 39 because tile 40 is the finish, which a new match has already built. Tile
    // 6 gets a shield, since 6 % 3 is 0, while tile 4 gets 4 % kMinigames, so both sorts of
    // building go through the document.
    for (int i = 1; i < 40; ++i) {
        match.setBuilding(i, i % 3 == 0 ? building::kShield : i % building::kMinigames);
    }
    // This puts player 0 on turn in round 1, waiting for the throw. The damaged documents look for
    // exactly those values, so stopping the match at another point would break their search
    // strings.
    match.startTurn();
    return match.state();
}

// Only the first occurrence changes, and in a copy: of the three players with "tile":0, one is
// altered. If the piece is absent, the expectation fails without ending the test and the text
// comes back as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

// A new field of MatchState needs a case here. The round trip compares whole states, but a field
// that keeps its default in all cases would compare equal even if the document never carried it.
TEST_F(MatchDocument, EveryFieldComesBackAsItWas) {
    struct Case {
        const char* field;
        std::function<void(MatchState&)> change;
    };
    const Case cases[] = {
        {"board and its shortcuts",
         [](MatchState& s) {
             // The board can't change alone, because its shortcuts have to be those of that board.
             // A whole new match brings both along, with two players and a finish on tile 30.
             s = Match(4, {{3, 2}, {9, 5}}, 30, 2).state();
         }},
        {"lastTile and buildings",
         [](MatchState& s) {
             // Tiles count from 0, so a finish on 44 needs 45 buildings, and the last of them has
             // to be the finish. Changing lastTile alone would be refused as an impossible state.
             s.lastTile = 44;
             s.buildings.assign(45, 20);
             s.buildings.back() = building::kFinish;
         }},
        {"a building", [](MatchState& s) { s.buildings[5] = building::kLollipop; }},
        {"a shortcut opened", [](MatchState& s) { s.shortcuts[2].open = true; }},
        {"players' items", [](MatchState& s) { s.players[1].itemId = 77; }},
        {"players' seats", [](MatchState& s) { std::swap(s.players[0].seat, s.players[2].seat); }},
        {"a tile", [](MatchState& s) { s.players[2].tile = 40; }},
        {"a modifier", [](MatchState& s) { s.players[0].modifier = -3; }},
        {"a bonus", [](MatchState& s) { s.players[1].bonus = building::kTv; }},
        {"a final score", [](MatchState& s) { s.players[2].finalScore = 251; }},
        {"players in play order", [](MatchState& s) { std::swap(s.players[0], s.players[1]); }},
        {"a player fewer",
         [](MatchState& s) {
             // The hints go to 4, the number a new match of two players starts with. Player 0 is
             // on turn in the base state, so currentPlayer still names a player after the last one
             // is removed.
             s.players.pop_back();
             s.hintsLeft = 4;
         }},
        {"currentPlayer", [](MatchState& s) { s.currentPlayer = 2; }},
        {"round", [](MatchState& s) { s.round = 9; }},
        {"finalRound",
         [](MatchState& s) {
             // The base state is in round 1, and a final round ahead of the current round is
             // impossible, so both numbers move together.
             s.round = 6;
             s.finalRound = 6;
         }},
        {"hintsLeft", [](MatchState& s) { s.hintsLeft = -12; }},
        {"phase", [](MatchState& s) { s.phase = TurnPhase::ShowingBonus; }},
        {"face", [](MatchState& s) { s.face = 6; }},
        {"moveFrom", [](MatchState& s) { s.moveFrom = 13; }},
        {"moveSteps", [](MatchState& s) { s.moveSteps = -2; }},
        {"minigame", [](MatchState& s) { s.minigame = 8; }},
        {"difficulty", [](MatchState& s) { s.difficulty = 4; }},
        {"lastResult", [](MatchState& s) { s.lastResult = -3; }},
        {"random",
         [](MatchState& s) {
             // These words reach the ends of the unsigned 64-bit range. A reader that went through
             // a double or a signed integer would lose bits here, and the resumed dice would
             // differ.
             s.random = {~0ull, 1, 0, 0x8000000000000000ull};
         }},
    };
    const MatchState base = midMatch();
    const std::string baseText = writeMatchDocument(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        MatchState changed = base;
        c.change(changed);
        // A case has to be a possible state and differ from the base before it proves anything;
        // otherwise a refusal or an equal result would come from the case and not from the
        // document.
        ASSERT_EQ(checkMatchState(changed), "");
        ASSERT_NE(changed, base);
        const std::string text = writeMatchDocument(changed);
        EXPECT_NE(text, baseText);
        const MatchDocumentRead read = readMatchDocument(text);
        ASSERT_TRUE(read.state) << read.error;
        EXPECT_EQ(*read.state, changed);
    }
    // Every phase by its name.
    for (int p = 0; p <= static_cast<int>(TurnPhase::Over); ++p) {
        // The loop relies on the phases being numbered without gaps from 0 up to Over, so a phase
        // added after Over would not be covered.
        MatchState s = base;
        s.phase = static_cast<TurnPhase>(p);
        // Before the first turn nobody is current, and the check refuses a state that says
        // otherwise.
        if (s.phase == TurnPhase::BeforeFirstTurn) {
            s.currentPlayer = -1;
        }
        const MatchDocumentRead read = readMatchDocument(writeMatchDocument(s));
        ASSERT_TRUE(read.state) << turnPhaseName(s.phase) << ": " << read.error;
        EXPECT_EQ(read.state->phase, s.phase);
    }
}

TEST_F(MatchDocument, AResumedMatchThrowsTheSameDiceAsTheOneSaved) {
    Match saved = makeMatch(2);
    saved.startTurn();
    const MatchDocumentRead read = readMatchDocument(writeMatchDocument(saved.state()));
    ASSERT_TRUE(read.state);
    Match resumed = makeMatch(2);
    ASSERT_TRUE(resumed.restore(*read.state));
    // The turns are never planned or landed, so the tokens stay put and only the dice and the turn
    // order advance, twelve times in both matches.
    for (int turn = 0; turn < 12; ++turn) {
        EXPECT_EQ(resumed.throwDice().face, saved.throwDice().face);
        resumed.startTurn();
        saved.startTurn();
    }
    // The state includes the random stream, so this also shows that both matches have drawn
    // equally often, which equal faces alone would not.
    EXPECT_EQ(resumed.state(), saved.state());
}

TEST_F(MatchDocument, EveryCutOfADocumentIsRefused) {
    const std::string text = writeMatchDocument(midMatch());
    // The length stops one short of the whole text. This requires the last character to matter: if
    // the writer ended with a line break, the text without it would still be complete and would be
    // accepted.
    for (size_t length = 0; length < text.size(); ++length) {
        const MatchDocumentRead read = readMatchDocument(std::string_view(text).substr(0, length));
        ASSERT_FALSE(read.state) << "cut at " << length;
        ASSERT_FALSE(read.error.empty());
    }
}

TEST_F(MatchDocument, DamagedNewerAndImpossibleDocumentsAreRefusedSayingWhy) {
    const std::string good = writeMatchDocument(midMatch());
    struct Case {
        std::string text;
        const char* says;
    };
    // Each replacement breaks one rule of an otherwise good document. Seat 1 in place of 2 gives
    // two players the same seat, lastTile 41 needs 42 buildings where 41 are saved, and the -1 put
    // into random also makes the list one longer.
    const Case cases[] = {
        {"", "damaged or cut short"},
        {"not json at all", "damaged or cut short"},
        {"[1, 2, 3]", "not a match document"},
        {"{\"format\": \"something else\", \"version\": 1}", "not a match document"},
        {replaced(good, "\"version\":1", "\"version\":2"), "newer version"},
        {replaced(good, "\"version\":1", "\"version\":\"1\""), "no version"},
        {replaced(good, "\"round\":", "\"rounds\":"), "\"round\" is missing"},
        {replaced(good, "\"round\":1", "\"round\":1.5"), "\"round\" is not a whole number"},
        {replaced(good, "\"players\":[", "\"players\":[7,"), "wrong form"},
        {replaced(good, "\"open\":false", "\"open\":0"), "true or false"},
        {replaced(good, "\"phase\":\"awaitingThrow\"", "\"phase\":\"dancing\""), "no phase"},
        {replaced(good, "\"seat\":2", "\"seat\":1"), "seat"},
        {replaced(good, "\"tile\":0", "\"tile\":99"), "off the path"},
        {replaced(good, "\"currentPlayer\":0", "\"currentPlayer\":3"), "not a player"},
        {replaced(good, "\"bonus\":0", "\"bonus\":5"), "no bonus"},
        {replaced(good, "\"lastTile\":40", "\"lastTile\":41"), "buildings for"},
        {replaced(good, "\"board\":2", "\"board\":3"), "shortcuts"},
        {replaced(good, "\"random\":[", "\"random\":[-1,"), "random"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const MatchDocumentRead read = readMatchDocument(c.text);
        EXPECT_FALSE(read.state);
        // Only a fragment of the sentence is compared, so the wording may change around it, but
        // the reason given has to be the one the case was built for.
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
}

TEST_F(MatchDocument, RestoringAnImpossibleStateChangesNothing) {
    Match match = makeMatch(2);
    const MatchState before = match.state();
    struct Case {
        const char* what;
        std::function<void(MatchState&)> change;
    };
    // The base is a new match: round 1, nobody current. A final round of 3 is therefore ahead of
    // the round, and a current player of 0 contradicts the phase. Modifiers reach 3 either way, so
    // 4 is the first impossible one.
    const Case cases[] = {
        {"no players", [](MatchState& s) { s.players.clear(); }},
        {"six players", [](MatchState& s) { s.players.resize(6); }},
        {"a zero random stream", [](MatchState& s) { s.random = {}; }},
        {"a current player before the first turn", [](MatchState& s) { s.currentPlayer = 0; }},
        {"a final round ahead of the round", [](MatchState& s) { s.finalRound = 3; }},
        {"a modifier beyond any result", [](MatchState& s) { s.players[0].modifier = 4; }},
        {"an unknown building", [](MatchState& s) { s.buildings[3] = 12; }},
        {"a minigame that does not exist", [](MatchState& s) { s.minigame = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s = before;
        c.change(s);
        EXPECT_NE(checkMatchState(s), "");
        EXPECT_FALSE(match.restore(s));
        // One match serves all the cases, so a restore that copied some fields before refusing
        // would show here and not leak into the next case.
        EXPECT_EQ(match.state(), before);
    }
}
