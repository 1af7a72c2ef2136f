// The board's saved match: the match written after every step of a turn, and a board rebuilt from
// a saved match that picks the turn up where it stood.
#include "board/GameScene.hpp"

#include "board/BonusAlert.hpp"
#include "board/GameBar.hpp"
#include "board/GameSceneLayout.hpp"
#include "board/LevelAlert.hpp"
#include "board/MatchDocument.hpp"
#include "board/MinigameAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/TokenItem.hpp"
#include "core/SavedMatch.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TileMapNode.hpp"

using namespace engine;
using namespace board_layout;

namespace {
// A resumed throw lands and opens its tile this long after the board shows.
constexpr float kResumedLandingDelay = 1.0f;
// A resumed minigame starts again once the board has slid in.
constexpr float kResumedMinigameDelay = 0.6f;
} // namespace

Scene* GameScene::resumeScene(const MatchState& match) {
    auto* board = autoreleased(new GameScene());
    if (!board->build(&match)) {
        return nullptr;
    }
    return Scene::createWith(board);
}

void GameScene::saveMatch() {
    if (match_->numPlayers() < 2 || match_->isOver()) {
        return;
    }
    // A store that cannot keep it (a full disk) has said so in the log; the match goes on.
    SavedMatch::store(writeMatchDocument(match_->state()));
}

void GameScene::placeTokensOnTheirTiles() {
    for (int i = 0; i < match_->numPlayers(); ++i) {
        TokenItem* token = tokens[static_cast<size_t>(i)];
        if (!token) {
            continue;
        }
        // Tokens sharing a tile stack in play order.
        const int tile = match_->player(i).tile;
        int below = 0;
        for (int j = 0; j < i; ++j) {
            below += match_->player(j).tile == tile ? 1 : 0;
        }
        token->setPosition(standPoint(tile, below));
        token->setLocalZOrder(kTokenZ + below);
    }
}

void GameScene::resumeTurn() {
    const int current = match_->currentPlayer();
    TokenItem* token = match_->isPlayer(current) ? tokens[static_cast<size_t>(current)] : nullptr;
    followPoint((token ? token : tokens[0])->getPosition());
    centreCamera();
    gameBar->updateBar();
    // The bar starts with its turn button showing: only an ended turn may pass on.
    holdTurnButton();
    const MatchState& state = match_->state();
    switch (state.phase) {
    case TurnPhase::BeforeFirstTurn:
        nextTurn();
        break;
    case TurnPhase::AwaitingThrow:
    case TurnPhase::AwaitingFinalGame:
        showTurn();
        break;
    case TurnPhase::Thrown:
        // The throw is kept: the move it gives is made at once, and the token stands on its landing
        // tile when the board shows.
        match_->planMove(current, state.moveSteps);
        placeTokensOnTheirTiles();
        followPoint(token->getPosition());
        centreCamera();
        saveMatch();
        gameBar->updateBar();
        [[fallthrough]];
    case TurnPhase::Moving:
        // The token has reached its tile: the tile opens again.
        runAction(Sequence::create(
            {Wait::create(kResumedLandingDelay), CallFunc::create([this] { openBuilding(); })}));
        break;
    case TurnPhase::ChoosingMinigame:
        keepDialog(minigameAlert, MinigameAlert::createMinigameAlert(current, token, this, kJolly));
        break;
    case TurnPhase::ChoosingDifficulty:
        keepDialog(levelAlert, LevelAlert::createLevelAlert(current, token, this, state.minigame));
        break;
    case TurnPhase::InMinigame:
    case TurnPhase::InFinalGame:
        // An interrupted game is played again from its start, at the difficulty chosen.
        runAction(Sequence::create({Wait::create(kResumedMinigameDelay), CallFunc::create([this] {
                                        const MatchState& s = match_->state();
                                        openMinigame(s.minigame, s.difficulty);
                                    })}));
        break;
    case TurnPhase::ShowingResult: {
        // A lost game under a SHIELD left the modifier at 0: that is how the result was shielded.
        const bool shielded = state.lastResult < 0 && match_->player(current).modifier == 0;
        keepDialog(resultAlert, ResultAlert::createResultAlert(current, token, this, state.minigame,
                                                               state.lastResult, shielded));
        break;
    }
    case TurnPhase::ShowingBonus:
        keepDialog(bonusAlert,
                   BonusAlert::createBonusAlert(current, token, this, match_->player(current).bonus));
        break;
    case TurnPhase::TurnEnded:
        showTurnEnded();
        break;
    case TurnPhase::Over:
        // The podium goes over the board once the board runs.
        runAction(Sequence::create({Wait::create(0), CallFunc::create([this] { endMatch(); })}));
        break;
    }
}
