// The turn entry points of the board: each asks the match for one rule and shows what it returned
// (the dice dialog, the walk of the token, the dialog of the tile, the result, the turn button).
#include "board/GameScene.hpp"

#include "board/BonusAlert.hpp"
#include "board/ComputerTurn.hpp"
#include "board/GameBar.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/ToastAlert.hpp"

#include <string>
#include <vector>

using namespace engine;
using namespace board_layout;

namespace {

// One hop and its pause add up to 0.5 seconds, and movePlayer's delay before opening the tile
// counts 0.5 per hop. Change them together.
constexpr float kHopTime = 0.45f;
constexpr float kHopPause = 0.05f;

} // namespace

// Passes the turn on, or ends the match. It goes through the press debounce, so code that calls it
// without a press, such as openBuilding and closeMinigame, first sets lastPressTime to 0;
// otherwise the call could be dropped and the match would stand still.
void GameScene::nextTurn() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    utils->playSound("sfx_push_button.mp3");
    // The accepted press has just started the debounce; clearing it lets the steps that follow,
    // and the next real press, through at once.
    utils->lastPressTime = 0;
    if (ToastAlert* toast = ToastAlert::getInstance()) {
        toast->closeAlert(0);
    }
    if (match_->startTurn().matchOver) {
        // The podium counts the match and drops its saved document in one go.
        endMatch();
        return;
    }
    saveMatch();
    showTurn();
}

// Shows the current player's turn without changing the match, which is why resumeTurn can use it
// for a restored turn as well. The current player must be valid, since it indexes tokens
// unchecked.
void GameScene::showTurn() {
    const int current = match_->currentPlayer();
    TokenItem* token = tokens[static_cast<size_t>(current)];
    const MatchPlayer& player = match_->player(current);
    gameBar->updateBar();
    holdTurnButton();
    followPoint(token->getPosition());
    keepDialog(turnAlert, TurnAlert::createTurnAlert(current, token, this, player.modifier, player.bonus));
}

// The counterpart of showTurnEnded. The blink may be cut off while the picture is half faded, so
// the opacity is put back to full for the next time the button shows.
void GameScene::holdTurnButton() {
    gameBar->getCentralTabItem()->setEnabled(false);
    MenuItemSprite* turnButton = gameBar->getTurnButton();
    turnButton->setVisible(false);
    turnButton->getNormalImage()->stopAllActions();
    turnButton->getNormalImage()->setOpacity(255);
}

void GameScene::endMatch() {
    Director::instance().pushScene(GameoverScene::createScene(this, 0),
                                   Transition::slideFromRight(kSlideTime));
}

// The match decides the throw and the board only shows it. Saving before returning keeps the
// throw, so a match resumed at this point moves by the same steps instead of throwing again.
Match::Throw GameScene::throwDice() {
    const Match::Throw thrown = match_->throwDice();
    if (thrown.shortcutOpened) {
        showShortcutOpen(thrown.offeredShortcut);
    }
    saveMatch();
    return thrown;
}

// Safe to call again: the pointer is cleared on closing, so movePlayer and openBuilding can both
// call it without knowing whether the dialog is still open.
void GameScene::closeDiceDialog() {
    if (!turnAlert) {
        return;
    }
    // Closing the dialog is the board's own step, not a press: the debounce must not refuse it.
    Utils::sharedUtils()->lastPressTime = 0;
    turnAlert->closeAlert(0);
    turnAlert = nullptr;
}

// The spot where a token stands with k tokens below it: 4 units higher for each, so the third
// token (k = 2) stands 53 above the tile's position instead of 45. fixTokensPos lowers tokens by
// the same 4.
Vec2 GameScene::standPoint(int pathIndex, int k) const {
    return tilePositions[static_cast<size_t>(pathIndex)] + Vec2{32, 45 + 4.0f * static_cast<float>(k)};
}

// Moves the player in the match at once, then plays the walk as one list of actions. During the
// walk the match already has the player on the final tile while the picture is still behind, so
// the callbacks must not take the player's tile for the token's place. The landing is opened by a
// separate timer on the board.
void GameScene::movePlayer(int playerIndex, int steps) {
    closeDiceDialog();
    if (!match_->isPlayer(playerIndex)) {
        return;
    }
    // No walk is needed, but the tile still opens. Wait(0) puts that off until this call has
    // returned.
    if (steps == 0) {
        runAction(Sequence::create({Wait::create(0), CallFunc::create([this] { openBuilding(); })}));
        return;
    }
    const Match::MovePlan plan = match_->planMove(playerIndex, steps);
    // The pictures of the minigame the token is heading for decode while it walks.
    Utils::sharedUtils()->prefetchMinigamePictures(match_->isFinalRound() ? Match::kFinalGameIndex
                                                                          : match_->buildingAt(plan.to));
    saveMatch();
    TokenItem* token = tokens[static_cast<size_t>(playerIndex)];
    std::vector<FiniteAction*> hops;
    hops.push_back(Wait::create(1.0f));
    hops.push_back(
        CallFunc::create([this, from = plan.from, playerIndex] { fixTokensPos(from, -1, playerIndex); }));
    // The list is built before any hop runs, so the start of each hop is carried along here; the
    // token's own position would still be that of the old tile.
    int at = plan.from;
    Vec2 previous = token->getPosition();
    for (const int next : plan.hops) {
        hops.push_back(CallFunc::create([this, at, next] { lightPath(at, next); }));
        // Each landing point stacks on the tokens standing there before the move.
        const Vec2 landing = standPoint(next, othersOnTile(next, playerIndex));
        // This runs while the list is built, not during the hops, so after the loop the camera's
        // target is the last landing point.
        followPoint(landing);
        // The two control points lie 100 above the start and the landing, which makes the hop an
        // arc.
        hops.push_back(BezierTo::create(
            kHopTime, {{previous.x, previous.y + 100}, {landing.x, landing.y + 100}, landing}));
        const std::string step = "sfx_step" + std::to_string(Utils::randVal(1, 5)) + ".mp3";
        hops.push_back(CallFunc::create([this, step] { playSound(step); }));
        hops.push_back(CallFunc::create([this, next, playerIndex] { fixTokensPos(next, playerIndex, -1); }));
        hops.push_back(Wait::create(kHopPause));
        previous = landing;
        at = next;
    }
    hops.push_back(
        CallFunc::create([this, to = plan.to, playerIndex] { fixTokensPos(to, playerIndex, -1); }));

    const int taken = static_cast<int>(plan.hops.size());
    // A token that cannot take a single step stays where it stands: leaving and arriving again
    // would lower the tokens above it while it keeps its own height.
    if (taken > 0) {
        token->runAction(Sequence::create(hops));
    }
    gameBar->updateBar();
    // The walk takes 1 second of waiting plus 0.5 per hop, and the tile opens a second after it
    // ends. With 4 hops the token is down at 3.0 and the tile opens at 4.0.
    const float delay = taken > 0 ? 2.0f + 0.5f * static_cast<float>(taken) : 1.0f;
    runAction(Sequence::create({Wait::create(delay), CallFunc::create([this] { openBuilding(); })}));
}

// Keeps the stack on a tile tidy; -1 means nobody arrives or leaves. When the lowest of three
// tokens at z-orders 3, 4 and 5 leaves, the other two drop 4 units and go to 3 and 4. An arriving
// token only gets its z-order here, as its hop already ended at the right height.
void GameScene::fixTokensPos(int pathIndex, int arriving, int leaving) {
    if (numPlayersOnTile(pathIndex) == 0) {
        return;
    }
    const int n = match_->numPlayers();
    if (leaving >= 0 && leaving < n) {
        // The leaver's z-order still tells its old place in the stack, so this must run before its
        // first landing changes it.
        const int z = tokens[static_cast<size_t>(leaving)]->getLocalZOrder();
        for (int i = 0; i < n; ++i) {
            TokenItem* other = tokens[static_cast<size_t>(i)];
            if (i != leaving && match_->player(i).tile == pathIndex && other->getLocalZOrder() > z) {
                other->setPositionY(other->getPositionY() - 4);
                other->setLocalZOrder(other->getLocalZOrder() - 1);
            }
        }
    }
    if (arriving >= 0 && arriving < n) {
        tokens[static_cast<size_t>(arriving)]->setLocalZOrder(kTokenZ + othersOnTile(pathIndex, arriving));
    }
}

int GameScene::numPlayersOnTile(int pathIndex) const {
    return match_->playersOnTile(pathIndex);
}

// The player is subtracted only if the match has them on this tile. A token hopping across a tile
// on its way isn't counted there, so nothing is taken off.
int GameScene::othersOnTile(int pathIndex, int except) const {
    const bool there = match_->isPlayer(except) && match_->player(except).tile == pathIndex;
    return match_->playersOnTile(pathIndex) - (there ? 1 : 0);
}

// Asks the match what the landing means and shows the matching dialog or step. When the match
// answers None, nothing is saved or shown. The save comes before the dialogs, so a resumed match
// can bring the right one back.
void GameScene::openBuilding() {
    const Match::Landing landing = match_->land();
    if (landing.what == Match::LandingKind::None) {
        return;
    }
    const int current = match_->currentPlayer();
    TokenItem* token = tokens[static_cast<size_t>(current)];
    Utils::DebugFile("aaa building %d", landing.kind);
    saveMatch();
    gameBar->updateBar();
    unlightPath();

    switch (landing.what) {
    case Match::LandingKind::FinalGame:
        closeDiceDialog();
        openMinigame(Match::kFinalGameIndex, Match::kFinalDifficulty);
        break;
    case Match::LandingKind::ChooseMinigame:
        keepDialog(minigameAlert, MinigameAlert::createMinigameAlert(current, token, this, kJolly));
        break;
    case Match::LandingKind::Bonus:
        keepDialog(bonusAlert, BonusAlert::createBonusAlert(current, token, this, landing.kind));
        break;
    case Match::LandingKind::FinishedLastOfRound:
        // The round ends now. This is no press, so the debounce must let it through.
        Utils::sharedUtils()->lastPressTime = 0;
        nextTurn();
        break;
    case Match::LandingKind::Finished:
        addChild(GenericAlert::createGenericAlert(
                     LocalizedString("0088", "CONGRATULATIONS!"),
                     LocalizedString("0089", "You crossed the finish line! You need to wait if any of your "
                                             "opponents cross the line before the end of the turn."),
                     LocalizedString("0035", "OK")),
                 kDialogZ);
        // The message doesn't hold the turn up: it ends right away underneath the dialog.
        closeBonus();
        break;
    case Match::LandingKind::ChooseDifficulty:
        keepDialog(levelAlert, LevelAlert::createLevelAlert(current, token, this, landing.kind));
        break;
    case Match::LandingKind::Nothing:
    case Match::LandingKind::None:
        // A tile without a building: the turn simply ends.
        closeBonus();
        break;
    }
}

// Ends the turn without passing it on; that waits for the turn button. In training there is no
// next player to wait for, so the board goes back to the menu and the turn is neither ended nor
// saved here.
void GameScene::closeBonus() {
    if (match_->isTraining()) {
        leaveToMenu();
        return;
    }
    if (match_->endTurn().showHint) {
        ToastAlert::showOn(this,
                           LocalizedString("0092", "Your turn has completed. You can check the map now. When "
                                                   "you are done, tap the green button on the top left to "
                                                   "pass to next player."));
    }
    saveMatch();
    showTurnEnded();
}

void GameScene::showTurnEnded() {
    gameBar->getCentralTabItem()->setEnabled(true);
    MenuItemSprite* turnButton = gameBar->getTurnButton();
    turnButton->setVisible(true);
    // Its picture blinks, not the button: a button faded out would drop the keyboard focus
    // mid-blink, and the next Return would press whatever the focus fell to.
    Node* picture = turnButton->getNormalImage();
    picture->stopAllActions();
    picture->setOpacity(255);
    // Four blinks of 0.4 seconds each, 1.6 in all. Each cycle finishes with the fade in, so the
    // picture is left visible.
    picture->runAction(Repeat::create(Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f)}), 4));
}

// Records the choice and asks for the difficulty. Saving in between means a resumed match returns
// to the difficulty dialog with this game still chosen.
void GameScene::chooseMinigame(int index) {
    const int current = match_->currentPlayer();
    match_->chooseMinigame(index);
    saveMatch();
    TokenItem* token = match_->isPlayer(current) ? tokens[static_cast<size_t>(current)] : nullptr;
    keepDialog(levelAlert, LevelAlert::createLevelAlert(current, token, this, index));
}

// The scene is created before the match is told, so an index that opens nothing leaves the match
// and its saved document unchanged. Once started, the game is saved before it is shown, and an
// interrupted one is played again from its start.
void GameScene::openMinigame(int index, int difficulty) {
    // Indices without a scene class (and games not written yet) open nothing.
    if (Scene* game = Minigames::createScene(index, difficulty, this)) {
        match_->startMinigame(index, difficulty);
        if (computerTurn_) {
            // The cast gives null for children that are not a MinigameScene, and these are passed
            // on too.
            for (Node* child : game->getChildren()) {
                computerTurn_->takeOver(dynamic_cast<MinigameScene*>(child));
            }
        }
        saveMatch();
        Director::instance().pushScene(game, Transition::slideFromRight(kSlideTime));
    }
}

// Takes the result back into the turn. In the final round there is no result dialog: the result is
// applied and the next turn follows directly. Otherwise the order matters, because applying the
// result can change the modifier the dialog has to show.
void GameScene::closeMinigame(int index, int result) {
    const int current = match_->currentPlayer();
    if (!match_->isPlayer(current)) {
        return;
    }
    if (match_->isFinalRound()) {
        match_->applyMinigameResult(result);
        saveMatch();
        Utils::sharedUtils()->lastPressTime = 0;
        nextTurn();
        return;
    }
    // The dialog shows the result against the bonus the player held while playing: it opens first.
    keepDialog(resultAlert, ResultAlert::createResultAlert(current, tokens[static_cast<size_t>(current)],
                                                           this, index, result));
    match_->applyMinigameResult(result);
    saveMatch();
    if (gameBar) {
        gameBar->updateBar();
    }
}

int GameScene::checkShortcut(int playerIndex) const {
    return match_->shortcutOfferFor(playerIndex);
}

// The match may refuse, and then neither the map nor the saved match changes. It marks the
// shortcut open first, as showShortcutOpen rebuilds the grid from that flag.
void GameScene::openShortcut(int shortcut) {
    if (match_->openShortcut(shortcut)) {
        showShortcutOpen(shortcut);
        saveMatch();
    }
}
