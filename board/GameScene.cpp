/*
 * Sets up the board scene for a new match, a saved one or single-player training. build turns the
 * Utils roster into seats, and their number picks the mode: two or more get the map, tokens, bar
 * and input, one gets the training screen. The Match has to exist before tokens, bar and key
 * handler, which all read it, and the first turn starts only when everything else stands. The
 * array tokens follows the match's play order, while tokenRefs_ only keeps the tokens alive.
 */
#include "board/GameScene.hpp"

#include "board/ComputerTurn.hpp"
#include "board/GameBar.hpp"
#include "board/GameSceneLayout.hpp"
#include "board/MinigameAlert.hpp"
#include "board/TokenItem.hpp"
#include "core/AdsHandler.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "engine/text/Label.hpp"
#include "ui/BackgroundAnim.hpp"

#include <algorithm>
#include <string>

using namespace engine;
using namespace board_layout;

namespace {

void playMenuMusic() {
    Utils::sharedUtils()->playMusic(Utils::randVal(1, 2) == 1 ? "music_menu1.mp3" : "music_menu2.mp3", true);
}

} // namespace

// The result of build is not looked at, because only a saved match can make it return false.
Scene* GameScene::scene() {
    auto* board = autoreleased(new GameScene());
    board->build();
    return Scene::createWith(board);
}

// The dialogs' slot watchers find the board gone from here on.
GameScene::~GameScene() = default;

bool GameScene::build(const MatchState* saved) {
    Utils* utils = Utils::sharedUtils();
    // The tokens and the bar come from the menu atlases; loading is a no-op once the menu did it.
    utils->updateTextures(1);
    setContentSize(Director::instance().getWinSize());
    if (saved) {
        // The saved match's board and seats become the set-up, as a replay reads them.
        utils->chosenBoard = saved->board;
        // Clearing first empties the seats the saved match does not use. A player in seat 3 then
        // goes to roster[2].
        utils->roster.fill(0);
        for (const MatchPlayer& player : saved->players) {
            if (player.seat >= 1 && player.seat <= kMaxPlayers) {
                utils->roster[static_cast<size_t>(player.seat - 1)] = player.itemId;
            }
        }
    }

    // Seats keep their roster number even when some are empty: items in places 0 and 2 give seats
    // 1 and 3.
    std::vector<Match::Seat> seats;
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (utils->roster[static_cast<size_t>(i)] != 0) {
            seats.push_back({utils->roster[static_cast<size_t>(i)], i + 1});
        }
    }

    // Made before the mode is chosen, since buildSinglePlayer puts its close button into this
    // menu.
    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);

    if (seats.size() >= 2) {
        buildMultiplayer(seats);
        if (!saved) {
            // The finish index is compared first, so restore is not tried on a map whose path has
            // another length.
            randomizeLevel(0);
        } else if (saved->lastTile != match_->lastTile() || !match_->restore(*saved)) {
            // The map is not the one the match was played on.
            return false;
        } else {
            placeBuildings(saved);
            updatePathMap();
            for (size_t i = 0; i < match_->shortcuts().size(); ++i) {
                if (match_->shortcuts()[i].open) {
                    showShortcutOpen(static_cast<int>(i));
                }
            }
        }
    } else {
        if (seats.size() == 1) {
            buildSinglePlayer();
        }
        // Without a board there is still a match, with no path, because the tokens and the key
        // handler below read it.
        match_ = std::make_unique<Match>(0, seats, 0, 0);
    }
    createTokens();
    // A saved match was restored before createTokens read it, so its tokens only need their
    // places. A new one is shuffled here, and placeTokens then reorders the tokens to follow it.
    if (saved) {
        placeTokensOnTheirTiles();
    } else if (match_->numPlayers() >= 2) {
        match_->shufflePlayOrder(Utils::randVal);
        placeTokens();
    }
    // The match's own dice come from a stream seeded once, here, from the game's random source; a
    // resumed match keeps its own.
    if (!saved) {
        // One draw fills the upper 32 bits and another the lower. The shuffle above used
        // Utils::randVal, so it takes nothing from this stream.
        const uint64_t seed = (static_cast<uint64_t>(Random::next()) << 32) | Random::next();
        match_->seedRandom(seed);
    }

    // The back key, and the pad's Start in a match, ask for the pause dialog.
    setKeyHandler([this](Key key, int) {
        // In training the Start key is left unhandled; the back key is taken in both modes.
        if (key == Key::Back || (key == Key::Menu && match_->numPlayers() >= 2)) {
            menuPressed(kBackKeyTag);
            return true;
        }
        return false;
    });

    if (match_->isTraining()) {
        keepDialog(minigameAlert, MinigameAlert::createMinigameAlert(0, tokens[0], this, -1));
    } else if (match_->numPlayers() >= 2) {
        // Built after the shuffle or restore, because the bar lays out its tokens by match index
        // and does not reorder them later. It cannot be null here, as only a null board makes its
        // creation fail.
        gameBar = GameBar::createGameBar(this);
        clipNode_->addChild(gameBar);
        gameBar->getTurnButton()->setCallback([this](Node*) { nextTurn(); });
        gameBar->getCentralTabItem()->setCallback([this](Node*) { nextTurn(); });
        TouchHandlers handlers;
        handlers.began = [this](const Touch& t) { return touchBegan(t.location); };
        handlers.moved = [this](const Touch& t) { touchMoved(t.location); };
        handlers.ended = [this](const Touch& t) { touchEnded(t.location); };
        // A cancelled touch ends like a lifted one, so a drag does not outlive its touch.
        handlers.cancelled = [this](const Touch& t) { touchEnded(t.location); };
        setTouchHandlers(std::move(handlers));
        cameraTimer_ = 0.0f;
        scheduleUpdate();
        // Computers seated: their turns play themselves.
        const bool computers = std::any_of(seats.begin(), seats.end(), [utils](const Match::Seat& seat) {
            return utils->computerStrength(seat.itemId) > 0;
        });
        if (computers) {
            computerTurn_ = ComputerTurn::create(this);
            addChild(computerTurn_);
        }
        // nextTurn does nothing when the debounce refuses, so the last press is forgotten here;
        // otherwise the press that opened the scene could swallow the first turn.
        utils->lastPressTime = 0;
        if (saved) {
            // Calling nextTurn here would pass the saved player's turn on to the next one.
            resumeTurn();
        } else {
            nextTurn();
        }
    }
    return true;
}

// Fills the clip from back to front: space strip, planets, map layer; build adds the bar last. The
// match comes at the end because it needs the path read from the map.
void GameScene::buildMultiplayer(const std::vector<Match::Seat>& seats) {
    Utils* utils = Utils::sharedUtils();
    const Size win = Director::instance().getWinSize();

    clipNode_ = ClipNode::create(win);
    clipNode_->setAnchorPoint({0, 0});
    clipNode_->setClipRect({0, 0, win.width, win.height});
    clipNode_->setPosition(0, 0);
    addChild(clipNode_);

    // Two copies of the space picture side by side drift left and wrap without a seam.
    backgroundLayer_ = Node::create();
    backgroundLayer_->setContentSize({win.width * 2, win.height});
    Sprite* first = Sprite::create("space.png");
    const float spaceWidth = first->getContentSize().width;
    first->setAnchorPoint({0, 0});
    first->setPosition(0, 0);
    backgroundLayer_->addChild(first);
    Sprite* second = Sprite::create("space.png");
    second->setAnchorPoint({0, 0});
    second->setPosition(spaceWidth, 0);
    backgroundLayer_->addChild(second);
    // With a picture 1000 wide the strip moves 20 units a second. After 50 seconds the second copy
    // stands where the first began, so the jump back to 0 shows the same view.
    backgroundLayer_->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(50, {-spaceWidth, 0}), Place::create({0, 0})})));
    clipNode_->addChild(backgroundLayer_);

    for (int i = 1; i <= 5; ++i) {
        Sprite* planet = Sprite::create("planet" + std::to_string(i) + ".png");
        planet->setAnchorPoint({0.5f, 0.5f});
        clipNode_->addChild(planet);
        randomPlanet(planet);
    }

    map_ = TileMapNode::create("board" + std::to_string(utils->chosenBoard) + ".tmx");
    mapLayer_ = Node::create();
    mapLayer_->setPosition(0, 0);
    if (map_) {
        const Size tile = map_->getTileSize();
        // Rows are staggered: alternate ones shift by half a tile, and each lies half a tile
        // height from the last. A map of 10 by 20 tiles of 64 x 32 gets 640 + 32 = 672 by 32 + 320
        // = 352.
        mapLayer_->setContentSize({map_->getMapWidth() * tile.width + tile.width / 2,
                                   tile.height + map_->getMapHeight() * tile.height / 2});
        mapLayer_->addChild(map_);
    }
    clipNode_->addChild(mapLayer_);

    // buildPathTable returns the finish's path index and fills the tile positions that
    // createTokens uses next.
    match_ = std::make_unique<Match>(utils->chosenBoard, seats, buildPathTable(), 0);
}

void GameScene::createTokens() {
    // In seat order first; placeTokens puts them in the match's play order.
    for (int i = 0; i < match_->numPlayers(); ++i) {
        const MatchPlayer& player = match_->player(i);
        TokenItem* token = TokenItem::createTokenItem(player.itemId, player.seat, TokenItem::kBoardMode);
        // This reference keeps its creation index for good; placeTokens reorders only the plain
        // pointers, so afterwards the two arrays need not match by index.
        tokenRefs_[static_cast<size_t>(i)] = token;
        tokens[static_cast<size_t>(i)] = token;
        if (map_ && token) {
            token->setPosition(tilePositions[0]);
            map_->addChild(token, kTokenZ);
        }
    }
}

void GameScene::placeTokens() {
    // Searching a copy is needed because tokens is overwritten on the way. If seats 1, 3, 4 are
    // shuffled to 4, 1, 3, the first step writes seat 4 over seat 1's pointer, which the second
    // step still has to find.
    const std::array<TokenItem*, kMaxPlayers> bySeatOrder = tokens;
    for (int k = 0; k < match_->numPlayers(); ++k) {
        const int seat = match_->player(k).seat;
        const auto token = std::find_if(bySeatOrder.begin(), bySeatOrder.end(),
                                        [seat](const TokenItem* t) { return t && t->playerNumber == seat; });
        tokens[static_cast<size_t>(k)] = token != bySeatOrder.end() ? *token : nullptr;
        if (tokens[static_cast<size_t>(k)]) {
            // Token k is placed as if k others already stood on the start tile, so the stack
            // follows the play order.
            tokens[static_cast<size_t>(k)]->setPosition(standPoint(0, k));
        }
    }
}

void GameScene::buildSinglePlayer() {
    Utils* utils = Utils::sharedUtils();
    const Size win = Director::instance().getWinSize();
    const Rect safe = Director::instance().getSafeArea();

    addChild(BackgroundAnim::createBackgroundAnim(2));

    closeButton_ =
        MenuItemSprite::create("button_close.png", {}, {}, [this](Node*) { menuPressed(kCloseTag); });
    closeButton_->setTag(kCloseTag);
    closeButton_->setAnchorPoint({0, 1});
    closeButton_->setPosition(2 * safe.origin.x, win.height - 10);
    menu_->addChild(closeButton_);

    // The close button must exist by now, as titleWidth measures it.
    const float boxWidth = titleWidth(win);
    titleLabel_ = utils->createWithTTF(LocalizedString("0060", "SINGLE PLAYER"), utils->languageFont(), 30,
                                       {boxWidth, 40}, HAlign::Center, VAlign::Center);
    titleLabel_->setAnchorPoint({0.5f, 1});
    titleLabel_->setTextColor({255, 255, 255, 255});
    titleLabel_->enableOutline({0, 0, 0, 255}, 2);
    addChild(titleLabel_);

    subtitleLabel_ =
        utils->createWithTTF(LocalizedString("0071", "Train yourself on the minigame you prefer"),
                             utils->languageFont(), 20, {boxWidth, 35}, HAlign::Center, VAlign::Center);
    subtitleLabel_->setAnchorPoint({0.5f, 1});
    subtitleLabel_->setTextColor({255, 255, 255, 255});
    subtitleLabel_->enableOutline({0, 0, 0, 255}, 1);
    addChild(subtitleLabel_);
    // The labels get their positions here rather than above, so the first layout and later window
    // changes share one path.
    layoutForSize(win);
}

// Room is taken on both sides, though the button is only on the left, to keep centred titles clear
// of it: a window of 800 and a button of 60 leave 800 - 120 - 20 = 660.
float GameScene::titleWidth(Size win) const {
    // The labels use the width the close button leaves free on both sides.
    return win.width - 2 * closeButton_->getContentSize().width - 20;
}

void GameScene::leaveToMenu() {
    Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
    playMenuMusic();
    // Nothing after the pop touches a member of the board, so it does not matter if the scene is
    // released by it.
    Director::instance().popScene();
    AdsHandler::getShared()->showInterstitial();
}
