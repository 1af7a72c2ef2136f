// A board rebuilt from a saved match: the same buildings, the same open shortcuts, every token on
// its tile, the camera on the current player, the turn where it stood; and a window closed in the
// middle of a match leaves it saved, without a question.
#include "board/BonusAlert.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MatchDocument.hpp"
#include "board/MinigameAlert.hpp"
#include "board/ResultAlert.hpp"
#include "core/SavedMatch.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "engine/services/Settings.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/board/BoardFixture.hpp"
#include "ui/GenericAlert.hpp"

#include <SDL.h>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// These tests stage a match state, hand it to resumeScene and compare the rebuilt board with what
// the state says. resume() points the fixture's board at the new scene, so helpers such as
// match(), player() and standPoint() speak of the resumed board afterwards. Whatever must be
// compared with the old board has to be copied before that call.
struct ResumedBoard : kqtest::BoardTest {
    // Every GID of a layer of the board's map, row by row.
    static std::vector<uint32_t> layerOf(const GameScene* scene, const char* name) {
        // Filled in a fixed order, so two lists are equal only if the layers have the same number
        // of cells and the same GID in each of them.
        std::vector<uint32_t> gids;
        const TileLayerNode* layer = scene->getMap()->getLayer(name);
        for (int y = 0; y < layer->getLayerHeight(); ++y) {
            for (int x = 0; x < layer->getLayerWidth(); ++x) {
                gids.push_back(layer->getTileGIDAt(x, y));
            }
        }
        return gids;
    }
    // Runs the board of a saved match as the only scene.
    GameScene* resume(const MatchState& state) {
        // This drops the running scenes, among them the board that the fixture still points to, so
        // the state passed in should be a copy and not a reference into the old match.
        Director::instance().reset();
        Scene* scene = GameScene::resumeScene(state);
        // A refused state gives null, and nothing is run; a caller has to check the result before
        // it touches the board.
        if (!scene) {
            return nullptr;
        }
        Director::instance().runWithScene(scene);
        // resumeScene returns an enclosing scene whose first child is the board itself.
        board = dynamic_cast<GameScene*>(scene->getChildren().front());
        // One step only, so that a test can look at the very first frame before any dialog or
        // camera movement has had time to go on.
        h.step();
        return board;
    }
};

} // namespace

TEST_F(ResumedBoard, ShowsTheBuildingsShortcutsTokensAndStandingsAsTheyStood) {
    startMatch(3, 4);
    freezeBuildings();
    board->openShortcut(1);
    editMatch([](MatchState& s) {
        // Tokens 0 and 2 are put on the same tile to test stacking, and the current player, 2, is
        // one of that pair.
        const int tiles[] = {12, 7, 12, 30};
        for (size_t i = 0; i < s.players.size(); ++i) {
            s.players[i].tile = tiles[i];
        }
        s.players[1].modifier = -2;
        s.players[3].bonus = 21;
        s.currentPlayer = 2;
        s.round = 6;
        s.phase = TurnPhase::AwaitingThrow;
    });
    // A copy, because the match it comes from goes away with the old board inside resume().
    const MatchState saved = match().state();
    // Both layers are read while the old board is still there. The shortcut was opened before
    // this, so its changed tiles are part of what has to come back.
    const std::vector<uint32_t> buildings = layerOf(board, "Buildings");
    const std::vector<uint32_t> numbers = layerOf(board, "Numbers");

    ASSERT_NE(resume(saved), nullptr);
    // Comparing the whole state also covers what has no check of its own here, such as the
    // modifier of player 1, the bonus of player 3 and the round.
    EXPECT_EQ(match().state(), saved);
    EXPECT_EQ(layerOf(board, "Buildings"), buildings) << "the same buildings on the same tiles";
    EXPECT_EQ(layerOf(board, "Numbers"), numbers) << "the opened shortcut lost its barriers again";
    // Two tokens share tile 12: they stack, in play order.
    const Vec2 expected[] = {standPoint(12, 0), standPoint(7, 0), standPoint(12, 1), standPoint(30, 0)};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(board->tokens[static_cast<size_t>(p)]->getPosition(), expected[p]) << "token " << p;
    }
    // On a shared tile the later player must also have the higher z order, so that the stack
    // overlaps in the right order.
    EXPECT_GT(board->tokens[2]->getLocalZOrder(), board->tokens[0]->getLocalZOrder());
    // The bar shows the current player with the others' badges; the turn has not ended.
    EXPECT_EQ(board->gameBar->getNameLabel()->getString(),
              utils->getItem(player(2).itemId)["shop_item_title"]);
    EXPECT_FALSE(board->gameBar->getTurnButton()->isVisible());
    // The first frame already shows the current player: the camera does not travel from the start.
    EXPECT_EQ(board->cameraTarget, board->tokens[2]->getPosition());
    // The map's position after one frame is compared with the one a second later; if they are
    // equal, the camera was on its target from the beginning.
    const Vec2 onTarget = board->getMapLayer()->getPosition();
    h.advance(1.0);
    EXPECT_EQ(board->getMapLayer()->getPosition(), onTarget);
    ASSERT_NE(board->turnAlert, nullptr) << "the dice dialog of the current player";
    EXPECT_EQ(board->turnAlert->getPlayerIndex(), 2);
}

// Each place in a turn comes back as it was shown: the dialog, the landing of a throw already made,
// or the game that was being played, started again.
TEST_F(ResumedBoard, TheTurnGoesOnWhereItStood) {
    // stand turns a fresh match into the saved moment, and shows checks the board that was built
    // from it. The lambdas capture nothing, so the fixture is handed to shows as an argument.
    struct Case {
        const char* name;
        std::function<void(MatchState&)> stand;
        std::function<void(ResumedBoard&)> shows;
    };
    const Case cases[] = {
        {"a throw made, the token not set off yet",
         [](MatchState& s) {
             // Tile 3 plus a throw of 5 lands on tile 8, whose building is set to 4; the
             // difficulty dialog must therefore come up for minigame 4.
             s.players[0].tile = 3;
             s.buildings[8] = 4;
             s.phase = TurnPhase::Thrown;
             s.face = 5;
             s.moveFrom = 3;
             s.moveSteps = 5;
         },
         [](ResumedBoard& t) {
             EXPECT_EQ(t.player(0).tile, 8) << "the throw is kept";
             EXPECT_EQ(t.board->tokens[0]->getPosition(), t.standPoint(8, 0))
                 << "on the landing tile at once";
             EXPECT_EQ(t.board->turnAlert, nullptr) << "no second throw";
             // The token already stands on tile 8, but the dialog of the tile opens only after a
             // pause.
             t.h.advance(1.2);
             // An ASSERT inside one of these lambdas leaves only the lambda, so the remaining
             // cases still run.
             ASSERT_NE(t.board->levelAlert, nullptr) << "the landing tile opens";
             EXPECT_EQ(t.board->levelAlert->getMinigameIndex(), 4);
         }},
        {"the difficulty to choose",
         [](MatchState& s) {
             s.phase = TurnPhase::ChoosingDifficulty;
             s.minigame = 6;
         },
         [](ResumedBoard& t) {
             ASSERT_NE(t.board->levelAlert, nullptr);
             EXPECT_EQ(t.board->levelAlert->getMinigameIndex(), 6);
         }},
        {"JOLLY's choice", [](MatchState& s) { s.phase = TurnPhase::ChoosingMinigame; },
         [](ResumedBoard& t) { EXPECT_NE(t.board->minigameAlert, nullptr); }},
        {"in a minigame",
         [](MatchState& s) {
             s.phase = TurnPhase::InMinigame;
             s.minigame = 2;
             s.difficulty = 3;
         },
         [](ResumedBoard& t) {
             t.h.advance(1.3);
             auto* game = t.h.find<MinigameScene>();
             ASSERT_NE(game, nullptr) << "the game is played again";
             EXPECT_EQ(game->getIndex(), 2);
             EXPECT_EQ(game->getDifficulty(), 3) << "at the difficulty chosen";
         }},
        {"a lost game under a SHIELD",
         [](MatchState& s) {
             s.phase = TurnPhase::ShowingResult;
             s.minigame = 1;
             s.difficulty = 2;
             // No bonus of 19 is set in this case: a loss of -2 that left the player's modifier at
             // 0 is what tells the dialog that a shield took the malus.
             s.lastResult = -2;
             s.players[0].modifier = 0;
         },
         [](ResumedBoard& t) {
             ASSERT_NE(t.board->resultAlert, nullptr);
             EXPECT_EQ(t.board->resultAlert->getResult(), -2);
             EXPECT_TRUE(t.board->resultAlert->isShielded());
         }},
        {"a bonus taken",
         [](MatchState& s) {
             s.phase = TurnPhase::ShowingBonus;
             s.players[0].bonus = 20;
         },
         [](ResumedBoard& t) {
             ASSERT_NE(t.board->bonusAlert, nullptr);
             EXPECT_EQ(t.board->bonusAlert->getKind(), 20);
         }},
        {"the turn ended", [](MatchState& s) { s.phase = TurnPhase::TurnEnded; },
         [](ResumedBoard& t) {
             EXPECT_TRUE(t.turnEnded());
             EXPECT_EQ(t.h.find<GenericAlert>(), nullptr);
         }},
        {"in the final game",
         [](MatchState& s) {
             // The final game is staged with every player on the last tile and the final round
             // equal to the current one.
             for (MatchPlayer& p : s.players) {
                 p.tile = s.lastTile;
             }
             s.round = 9;
             s.finalRound = 9;
             s.phase = TurnPhase::InFinalGame;
             s.minigame = 2;
             // Difficulty 4 lies above the 1 to 3 that the difficulty cards offer, so a resumed
             // final game must not be cut back to that range.
             s.difficulty = 4;
         },
         [](ResumedBoard& t) {
             t.h.advance(1.3);
             auto* game = t.h.find<MinigameScene>();
             ASSERT_NE(game, nullptr);
             EXPECT_EQ(game->getDifficulty(), 4);
         }},
        {"the match over, its podium not counted yet",
         [](MatchState& s) {
             // The winner is player 1 although the turn is player 0's, so a podium that simply
             // took the current player would fail.
             s.players[1].tile = s.lastTile;
             s.phase = TurnPhase::Over;
         },
         [](ResumedBoard& t) {
             t.h.advance(1.0);
             auto* podium = t.h.find<GameoverScene>();
             ASSERT_NE(podium, nullptr) << "the podium comes over the board";
             EXPECT_EQ(podium->getWinnerId(), t.player(1).itemId);
             // The win is counted when the podium appears, since the match was saved before that;
             // a count of 2 would mean that resuming added it again.
             EXPECT_EQ(t.utils->getUser(t.player(1).itemId)->wins, 1) << "counted once";
         }},
    };
    startMatch(1, 3);
    // Copied once and used as the base of every case, because each resume replaces the match and
    // the edits of one case must not leak into the next.
    const MatchState start = match().state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchState state = start;
        state.currentPlayer = 0;
        state.round = 2;
        state.phase = TurnPhase::AwaitingThrow;
        c.stand(state);
        // An empty string means the state is consistent. Checking it first tells a badly staged
        // case apart from a board that fails to resume.
        ASSERT_EQ(checkMatchState(state), "");
        ASSERT_NE(resume(state), nullptr);
        c.shows(*this);
    }
}

TEST_F(ResumedBoard, AMapThatNoLongerFitsTheMatchBuildsNoBoard) {
    startMatch(2, 2);
    MatchState state = match().state();
    // This match is in order by itself, but its track ends two tiles before the last tile of the
    // map for the same board, and that mismatch alone must make resumeScene return null.
    Match shorter(2, {{player(0).itemId, 1}, {player(1).itemId, 2}}, state.lastTile - 2, 1);
    EXPECT_EQ(GameScene::resumeScene(shorter.state()), nullptr);
}

TEST_F(ResumedBoard, ClosingTheWindowMidTurnQuitsAtOnceAndKeepsTheMatch) {
    startMatch(1, 2);
    freezeBuildings();
    h.advance(0.6);
    throwDice(3);
    const MatchState thrown = match().state();
    // Read before the window is closed, which shows that the throw itself saves the match and that
    // nothing depends on an orderly exit.
    EXPECT_EQ(readMatchDocument(SavedMatch::document()).state, thrown) << "the throw is saved at once";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event only waits in SDL's queue here; it takes effect in the step that follows.
    SDL_PushEvent(&quit);
    h.step();
    EXPECT_TRUE(Director::instance().hasEnded()) << "the window closes without a question";
    // Another connection sees what a new start will: the match as it stood.
    engine::Settings other;
    ASSERT_TRUE(other.open(h.dataDir()));
    EXPECT_EQ(readMatchDocument(other.getString("saved_match")).state, thrown);
}
