#include "board/GameScene.hpp"

#include "board/BonusAlert.hpp"
#include "board/GameBar.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/PauseAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/AdsHandler.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/base/Clock.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "engine/text/Label.hpp"
#include "minigames/Minigames.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

constexpr int kFinalGameIndex = 2; // the tie-break is always Memory

// The board's shortcuts: {board, from, to, first blocked (x, y), second blocked (x, y)}.
struct ShortcutRow {
    int board, from, to;
    float x1, y1, x2, y2;
};
constexpr ShortcutRow kShortcutTable[] = {
    {1, 2, 11, 7, 41, 8, 39},    {1, 20, 25, 5, 21, 6, 19},   {1, 27, 32, 12, 26, 13, 24},
    {1, 33, 38, 11, 16, 12, 14}, {2, 6, 10, 10, 36, 11, 34},  {2, 11, 15, 14, 29, 15, 27},
    {2, 18, 23, 12, 14, 11, 16}, {2, 27, 32, 5, 15, 4, 17},   {3, 5, 10, 4, 19, 5, 17},
    {3, 11, 16, 11, 17, 12, 15}, {3, 18, 22, 16, 23, 15, 25}, {3, 27, 32, 15, 36, 14, 38},
    {3, 36, 41, 8, 39, 7, 41},   {4, 3, 8, 6, 20, 7, 18},     {4, 8, 14, 9, 19, 10, 17},
    {5, 3, 10, 5, 27, 6, 25},    {5, 11, 16, 10, 28, 11, 26}, {5, 26, 31, 14, 21, 15, 19},
};

constexpr int kSecondFrameOffset = 32;
constexpr int kLitOffset = 32;
constexpr int kTokenZ = 3;
constexpr int kMenuZ = 2;
constexpr int kDialogZ = 7;
constexpr float kHopTime = 0.45f;
constexpr float kHopPause = 0.05f;
constexpr float kCameraStep = 0.1f;
constexpr float kFlingSpeed = 300.0f;
constexpr float kFlingTime = 0.3f;
constexpr float kSlideTime = 0.5f;

const char* const kBaseLayer = "Base";
const char* const kNumbersLayer = "Numbers";
const char* const kBuildingsLayer = "Buildings";

bool isPlaceholderKind(int kind) {
    return (kind >= 0 && kind <= 8) || (kind >= 18 && kind <= 21);
}

bool isNone(Vec2 v) {
    return v.x < 0 || v.y < 0;
}

Vec2 clampBox(Vec2 p, Vec2 minimum) {
    return {std::clamp(p.x, minimum.x, 0.0f), std::clamp(p.y, minimum.y, 0.0f)};
}

char dumpChar(unsigned char dir) {
    switch (dir) {
    case 0:
        return '.';
    case 3:
        return 'v';
    case 5:
        return '\\';
    case 6:
        return '<';
    case 9:
        return '>';
    case 10:
        return '/';
    case 12:
        return '^';
    default:
        return 'X';
    }
}

void playMenuMusic() {
    Utils::sharedUtils()->playMusic(Utils::randVal(1, 2) == 1 ? "music_menu1.mp3" : "music_menu2.mp3", true);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation

Scene* GameScene::scene() {
    auto* board = autoreleased(new GameScene());
    board->build();
    return Scene::createWith(board);
}

GameScene::~GameScene() = default;

void GameScene::build() {
    Utils* utils = Utils::sharedUtils();
    // The tokens and the bar come from the menu atlases; loading is a no-op once the menu did it.
    utils->updateTextures(1);
    setContentSize(Director::instance().getWinSize());

    numPlayers = static_cast<int>(
        std::count_if(utils->roster.begin(), utils->roster.end(), [](int id) { return id != 0; }));

    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);

    if (numPlayers >= 2) {
        buildMultiplayer();
    } else if (numPlayers == 1) {
        buildSinglePlayer();
    }

    finalRound = -1;
    currentPlayer = -1;
    round = 1;
    hintsLeft = 2 * numPlayers;

    int count = 0;
    for (int i = 0; i < kMaxPlayers; ++i) {
        const int id = utils->roster[i];
        if (id == 0) {
            continue;
        }
        TokenItem* token = TokenItem::createTokenItem(id, i + 1, TokenItem::kBoardMode);
        tokenRefs_[count] = token;
        tokens[count++] = token;
        if (map_ && token) {
            token->setPosition(tilePositions[0]);
            map_->addChild(token, kTokenZ);
        }
    }

    if (numPlayers >= 2) {
        placeTokens();
    }

    setBackKeyHandler([this] { menuPressed(kBackKeyTag); });

    if (numPlayers == 1) {
        currentPlayer = 0;
        minigameAlert = MinigameAlert::createMinigameAlert(0, tokens[0], this, -1);
        addChild(minigameAlert, kDialogZ);
    } else if (numPlayers >= 2) {
        gameBar = GameBar::createGameBar(this);
        clipNode_->addChild(gameBar);
        gameBar->getTurnButton()->setCallback([this](Node*) { nextTurn(); });
        gameBar->getCentralTabItem()->setCallback([this](Node*) { nextTurn(); });
        TouchHandlers handlers;
        handlers.began = [this](const Touch& t) { return touchBegan(t.location); };
        handlers.moved = [this](const Touch& t) { touchMoved(t.location); };
        handlers.ended = [this](const Touch& t) { touchEnded(t.location); };
        handlers.cancelled = [this](const Touch& t) { touchEnded(t.location); };
        setTouchHandlers(std::move(handlers));
        cameraTimer_ = 0.0f;
        scheduleUpdate();
        utils->lastPressTime = 0;
        nextTurn();
    }
}

void GameScene::buildMultiplayer() {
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
        mapLayer_->setContentSize({map_->getMapWidth() * tile.width + tile.width / 2,
                                   tile.height + map_->getMapHeight() * tile.height / 2});
        mapLayer_->addChild(map_);
    }
    clipNode_->addChild(mapLayer_);

    buildPathTable();
    randomizeLevel(0);
}

void GameScene::buildPathTable() {
    // The scan starts at the highest number the tables can hold, so lastTile stays inside them.
    lastTile = kTableSize - 2;
    while (lastTile > 0 && isNone(getTilePos(lastTile + kNumberGidBase))) {
        --lastTile;
    }
    if (!isNone(getTilePos(lastTile + kNumberGidBase))) {
        ++lastTile;
    }
    for (int j = 0; j <= lastTile; ++j) {
        int gid = j == 0 ? kStartGid : j + kNumberGidBase;
        if (isNone(getTilePos(gid)) && j == lastTile) {
            gid = kFinishGid;
        }
        const Vec2 pos = getTilePos(gid);
        if (!isNone(pos)) {
            tilePositions[j] = pos;
            tileCoords[j] = getTileCoord(gid);
        }
    }
}

void GameScene::placeTokens() {
    // Ten random swaps decide the play order.
    for (int j = 0; j < 10; ++j) {
        const int h = Utils::randVal(0, numPlayers - 1);
        const int c = j % numPlayers;
        if (c != h) {
            std::swap(tokens[c], tokens[h]);
        }
    }
    for (int k = 0; k < numPlayers; ++k) {
        if (tokens[k]) {
            tokens[k]->setPosition(standPoint(0, k));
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

    const float boxWidth = win.width - 2 * closeButton_->getContentSize().width - 20;
    titleLabel_ = utils->createWithTTF(LocalizedString("0060", "SINGLE PLAYER"), utils->languageFont(), 30,
                                       {boxWidth, 40}, HAlign::Center, VAlign::Center);
    titleLabel_->setAnchorPoint({0.5f, 1});
    titleLabel_->setTextColor({255, 255, 255, 255});
    titleLabel_->enableOutline({0, 0, 0, 255}, 2);
    titleLabel_->setPosition(win.width / 2, win.height - 10);
    addChild(titleLabel_);

    subtitleLabel_ =
        utils->createWithTTF(LocalizedString("0071", "Train yourself on the minigame you prefer"),
                             utils->languageFont(), 20, {boxWidth, 35}, HAlign::Center, VAlign::Center);
    subtitleLabel_->setAnchorPoint({0.5f, 1});
    subtitleLabel_->setTextColor({255, 255, 255, 255});
    subtitleLabel_->enableOutline({0, 0, 0, 255}, 1);
    subtitleLabel_->setPosition(win.width / 2, win.height - 50);
    addChild(subtitleLabel_);
}

// ---------------------------------------------------------------------------------------------
// Board geometry and set-up

Vec2 GameScene::getTilePos(int gid) const {
    TileLayerNode* layer = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    const Vec2 coord = getTileCoord(gid);
    if (!layer || isNone(coord)) {
        return {-1, -1};
    }
    return layer->getPositionAt(static_cast<int>(coord.x), static_cast<int>(coord.y));
}

Vec2 GameScene::getTileCoord(int gid) const {
    TileLayerNode* layer = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    if (!layer || gid <= 0) {
        return {-1, -1};
    }
    for (int x = 0; x < layer->getLayerWidth(); ++x) {
        for (int y = 0; y < layer->getLayerHeight(); ++y) {
            if (layer->getTileGIDAt(x, y) == static_cast<uint32_t>(gid)) {
                return {static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    return {-1, -1};
}

int GameScene::getTileAtPos(Vec2 coord) const {
    TileLayerNode* layer = map_ ? map_->getLayer(kNumbersLayer) : nullptr;
    if (!layer) {
        return -1;
    }
    const int n =
        static_cast<int>(layer->getTileGIDAt(static_cast<int>(coord.x), static_cast<int>(coord.y))) -
        kNumberGidBase;
    return n >= 0 && n < kTableSize ? n : -1;
}

void GameScene::randomizeLevel(int) {
    shortcuts.clear();
    const int board = Utils::sharedUtils()->chosenBoard;
    for (const ShortcutRow& row : kShortcutTable) {
        if (row.board == board) {
            shortcuts.push_back({row.from, row.to, 0, {row.x1, row.y1}, {row.x2, row.y2}});
        }
    }
    updatePathMap();

    for (int i = 0; i < lastTile; ++i) {
        buildings[i].kind = kNoBuilding;
    }
    buildings[lastTile].kind = kFinish;

    TileLayerNode* layer = map_ ? map_->getLayer(kBuildingsLayer) : nullptr;
    if (!layer) {
        return;
    }
    for (int x = 0; x < layer->getLayerWidth(); ++x) {
        for (int y = 0; y < layer->getLayerHeight(); ++y) {
            if (!isPlaceholderKind(fromGID(static_cast<int>(layer->getTileGIDAt(x, y))))) {
                continue;
            }
            // Three in ten tiles become a bonus or malus, the rest a minigame.
            const int kind =
                Utils::randVal(1, 100) <= 30 ? kJolly + Utils::randVal(0, 3) : Utils::randVal(0, 8);
            layer->setTileGID(static_cast<uint32_t>(toGID(kind)), x, y);
            // A building stands just behind its path tile: the one below it, or below to the left.
            int index = getTileAtPos({static_cast<float>(x), static_cast<float>(y + 1)});
            if (index < 0) {
                index = getTileAtPos({static_cast<float>(x - 1), static_cast<float>(y + 1)});
            }
            if (index < 0 || index >= kTableSize) {
                Utils::DebugFile("aaa stop not found %.0f,%.0f or %.0f,%.0f", double(x), double(y + 1),
                                 double(x - 1), double(y + 1));
                continue;
            }
            BuildingSlot& slot = buildings[index];
            slot.kind = kind;
            slot.frames = {kind, kind + kSecondFrameOffset, -1, -1, -1};
            slot.frameCount = 2;
            slot.frameIndex = 0;
            slot.nextFrameTime = Utils::hiresTime() + 5 + Utils::randVal(10, 50) / 10.0;
            slot.coord = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
}

void GameScene::updatePathMap() {
    for (auto& row : pathMap_) {
        row.fill(0);
    }
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (base) {
        for (int x = 0; x < base->getLayerWidth(); ++x) {
            for (int y = 0; y < base->getLayerHeight(); ++y) {
                const TmxProperties props = map_->getPropertiesForGID(base->getTileGIDAt(x, y));
                if (props.empty()) {
                    continue;
                }
                const auto dir = props.find("dir");
                // A path tile without its direction is a map error; it stays unwalkable.
                if (dir == props.end() || !std::holds_alternative<int>(dir->second)) {
                    Utils::DebugFile("aaa tile %d,%d has no dir", x, y);
                    continue;
                }
                const PathFinder::Cell cell = tileToCell({static_cast<float>(x), static_cast<float>(y)});
                const int r = static_cast<int>(cell.first), c = static_cast<int>(cell.second);
                if (r < kGridSize && c < kGridSize) {
                    pathMap_[r][c] = static_cast<unsigned char>(std::get<int>(dir->second));
                }
            }
        }
    }
    for (const Shortcut& s : shortcuts) {
        if (s.open) {
            continue;
        }
        for (Vec2 blocked : {s.firstBlocked, s.secondBlocked}) {
            if (isNone(blocked)) {
                continue;
            }
            const PathFinder::Cell cell = tileToCell(blocked);
            const int r = static_cast<int>(cell.first), c = static_cast<int>(cell.second);
            if (r < kGridSize && c < kGridSize) {
                pathMap_[r][c] = 0;
            }
        }
    }
    for (int c = 0; c < kGridSize; ++c) {
        std::string line(kGridSize, '.');
        for (int r = 0; r < kGridSize; ++r) {
            line[r] = dumpChar(pathMap_[r][c]);
        }
        Utils::DebugFile("%s", line.c_str());
    }
    pathFinder_.setMap(pathMap_);
}

PathFinder::Cell GameScene::tileToCell(Vec2 coord) {
    const int x = static_cast<int>(coord.x), y = static_cast<int>(coord.y);
    return {static_cast<float>(2 * x + (y & 1)), static_cast<float>(y)};
}

Vec2 GameScene::cellToTile(PathFinder::Cell cell) {
    const int r = static_cast<int>(cell.first), c = static_cast<int>(cell.second);
    return {static_cast<float>((r - (c & 1)) / 2), static_cast<float>(c)};
}

std::vector<PathFinder::Cell> GameScene::findPath(Vec2 a, Vec2 b) {
    return pathFinder_.findBestWay(tileToCell(a), tileToCell(b));
}

void GameScene::lightTile(Vec2 coord) {
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (!base || coord.x < 0 || coord.y < 0 || coord.x >= base->getLayerWidth() ||
        coord.y >= base->getLayerHeight()) {
        return;
    }
    const int x = static_cast<int>(coord.x), y = static_cast<int>(coord.y);
    const uint32_t gid = base->getTileGIDAt(x, y);
    if (gid >= 1 && gid < kLitOffset) {
        base->setTileGID(gid + kLitOffset, x, y);
    }
}

void GameScene::unlightTile(Vec2 coord) {
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (!base || coord.x < 0 || coord.y < 0 || coord.x >= base->getLayerWidth() ||
        coord.y >= base->getLayerHeight()) {
        return;
    }
    const int x = static_cast<int>(coord.x), y = static_cast<int>(coord.y);
    const uint32_t gid = base->getTileGIDAt(x, y);
    if (gid >= kLitOffset && gid < 2 * kLitOffset) {
        base->setTileGID(gid - kLitOffset, x, y);
    }
}

void GameScene::updateBuildings() {
    TileLayerNode* layer = map_ ? map_->getLayer(kBuildingsLayer) : nullptr;
    if (!layer) {
        return;
    }
    const double now = Utils::hiresTime();
    for (int i = 0; i < lastTile; ++i) {
        BuildingSlot& slot = buildings[i];
        if (slot.kind < 0 || slot.nextFrameTime > now || slot.frameCount <= 0) {
            continue;
        }
        layer->setTileGID(static_cast<uint32_t>(toGID(slot.frames[slot.frameIndex])),
                          static_cast<int>(slot.coord.x), static_cast<int>(slot.coord.y));
        slot.frameIndex = (slot.frameIndex + 1) % slot.frameCount;
        slot.nextFrameTime = now + Utils::randVal(10, 100) / 10.0;
    }
}

void GameScene::randomPlanet(Node* planet) {
    const float distance = static_cast<float>(Utils::randVal(300, 5000));
    const float height = static_cast<float>(Utils::randVal(40, 600));
    const float duration = static_cast<float>(Utils::randVal(40, 90));
    planet->setPosition(Director::instance().getVisibleSize().width + distance, height);
    planet->runAction(Sequence::create({MoveTo::create(duration, {-300, height}),
                                        CallFunc::create([this, planet] { randomPlanet(planet); })}));
}

void GameScene::playSound(const std::string& file) {
    Utils::sharedUtils()->playSound(file);
}

// ---------------------------------------------------------------------------------------------
// Turn engine

void GameScene::nextTurn() {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    utils->playSound("sfx_push_button.mp3");
    utils->lastPressTime = 0;
    if (ToastAlert* toast = ToastAlert::getInstance()) {
        toast->closeAlert(0);
    }

    for (int examined = 0; examined < numPlayers; ++examined) {
        ++currentPlayer;
        if (currentPlayer >= numPlayers) {
            ++round;
            currentPlayer = 0;
            if (numPlayers > 1) {
                if (finalRound >= 0 && round >= finalRound) {
                    ++round;
                    endMatch();
                    return;
                }
                const int finished =
                    static_cast<int>(std::count_if(tokens.begin(), tokens.begin() + numPlayers,
                                                   [this](TokenItem* t) { return t->tile >= lastTile; }));
                if (finished == 1) {
                    endMatch();
                    return;
                }
                if (finished > 1) {
                    finalRound = round;
                }
            }
        }
        TokenItem* candidate = tokens[currentPlayer];
        if (finalRound >= 1) {
            // Only the finishers play the final game.
            if (candidate->tile >= lastTile) {
                break;
            }
        } else if (candidate->bonus == kTv) {
            candidate->bonus = 0;
        } else {
            break;
        }
    }

    TokenItem* token = tokens[currentPlayer];
    gameBar->updateBar();
    gameBar->getCentralTabItem()->setEnabled(false);
    gameBar->getTurnButton()->setVisible(false);
    gameBar->getTurnButton()->stopAllActions();
    cameraTarget = token->getPosition();
    turnAlert = TurnAlert::createTurnAlert(currentPlayer, token, this, token->modifier, token->bonus);
    addChild(turnAlert, kDialogZ);
}

void GameScene::endMatch() {
    Director::instance().pushScene(GameoverScene::createScene(this, 0),
                                   Transition::slideFromRight(kSlideTime));
}

void GameScene::closeDiceDialog() {
    if (!turnAlert) {
        return;
    }
    // Closing the dialog is the board's own step, not a press: the debounce must not refuse it.
    Utils::sharedUtils()->lastPressTime = 0;
    turnAlert->closeAlert(0);
    turnAlert = nullptr;
}

Vec2 GameScene::standPoint(int pathIndex, int k) const {
    return tilePositions[pathIndex] + Vec2{32, 45 + 4.0f * k};
}

void GameScene::movePlayer(int playerIndex, int steps) {
    closeDiceDialog();
    if (playerIndex < 0 || playerIndex >= numPlayers) {
        return;
    }
    if (steps == 0) {
        runAction(Sequence::create({Wait::create(0), CallFunc::create([this] { openBuilding(); })}));
        return;
    }
    TokenItem* token = tokens[playerIndex];
    const int start = token->tile;
    std::vector<FiniteAction*> hops;
    hops.push_back(Wait::create(1.0f));
    hops.push_back(CallFunc::create([this, start, playerIndex] { fixTokensPos(start, -1, playerIndex); }));

    int at = start;
    int taken = 0;
    Vec2 previous = token->getPosition();
    for (int s = 0; s < std::abs(steps); ++s) {
        int next = at + 1;
        if (steps < 0) {
            next = at - 1;
        } else {
            const auto shortcut = std::find_if(shortcuts.begin(), shortcuts.end(),
                                               [at](const Shortcut& sc) { return sc.open && sc.from == at; });
            if (shortcut != shortcuts.end()) {
                next = shortcut->to;
            }
        }
        // Never back onto the start tile, never past the finish.
        if (next < 1 || next > lastTile) {
            break;
        }
        hops.push_back(CallFunc::create([this, at, next] { lightPath(at, next); }));
        const Vec2 landing = standPoint(next, numPlayersOnTile(next));
        cameraTarget = landing;
        hops.push_back(BezierTo::create(
            kHopTime, {{previous.x, previous.y + 100}, {landing.x, landing.y + 100}, landing}));
        const std::string step = "sfx_step" + std::to_string(Utils::randVal(1, 5)) + ".mp3";
        hops.push_back(CallFunc::create([this, step] { playSound(step); }));
        hops.push_back(CallFunc::create([this, next, playerIndex] { fixTokensPos(next, playerIndex, -1); }));
        hops.push_back(Wait::create(kHopPause));
        previous = landing;
        at = next;
        ++taken;
    }
    hops.push_back(CallFunc::create([this, at, playerIndex] { fixTokensPos(at, playerIndex, -1); }));

    token->tile = std::min(at, lastTile);
    // A token that cannot take a single step stays where it stands: leaving and arriving again
    // would lower the tokens above it while it keeps its own height.
    if (taken > 0) {
        token->runAction(Sequence::create(hops));
    }
    gameBar->updateBar();
    const float delay = taken > 0 ? 2.0f + 0.5f * taken : 1.0f;
    runAction(Sequence::create({Wait::create(delay), CallFunc::create([this] { openBuilding(); })}));
}

void GameScene::fixTokensPos(int pathIndex, int arriving, int leaving) {
    if (numPlayersOnTile(pathIndex) == 0) {
        return;
    }
    if (leaving >= 0 && leaving < numPlayers) {
        const int z = tokens[leaving]->getLocalZOrder();
        for (int i = 0; i < numPlayers; ++i) {
            TokenItem* other = tokens[i];
            if (i != leaving && other->tile == pathIndex && other->getLocalZOrder() > z) {
                other->setPositionY(other->getPositionY() - 4);
                other->setLocalZOrder(other->getLocalZOrder() - 1);
            }
        }
    }
    if (arriving >= 0 && arriving < numPlayers) {
        int others = 0;
        for (int i = 0; i < numPlayers; ++i) {
            if (i != arriving && tokens[i]->tile == pathIndex) {
                ++others;
            }
        }
        tokens[arriving]->setLocalZOrder(kTokenZ + others);
    }
}

int GameScene::numPlayersOnTile(int pathIndex) const {
    return static_cast<int>(std::count_if(tokens.begin(), tokens.begin() + numPlayers,
                                          [pathIndex](TokenItem* t) { return t && t->tile == pathIndex; }));
}

void GameScene::lightPath(int from, int to) {
    from = std::clamp(from, 0, lastTile);
    to = std::clamp(to, 0, lastTile);
    for (const PathFinder::Cell& cell : findPath(tileCoords[from], tileCoords[to])) {
        lightTile(cellToTile(cell));
    }
}

void GameScene::unlightPath() {
    TileLayerNode* base = map_ ? map_->getLayer(kBaseLayer) : nullptr;
    if (!base) {
        return;
    }
    for (int x = 0; x < base->getLayerWidth(); ++x) {
        for (int y = 0; y < base->getLayerHeight(); ++y) {
            unlightTile({static_cast<float>(x), static_cast<float>(y)});
        }
    }
}

void GameScene::openBuilding() {
    if (currentPlayer < 0 || currentPlayer >= numPlayers) {
        return;
    }
    TokenItem* token = tokens[currentPlayer];
    const int kind = buildings[std::clamp(token->tile, 0, kTableSize - 1)].kind;
    Utils::DebugFile("aaa building %d", kind);

    token->modifier = 0;
    if (token->bonus != kShield) {
        token->bonus = 0;
    }
    token->updateItem();
    gameBar->updateBar();
    unlightPath();

    if (finalRound >= 1) {
        closeDiceDialog();
        openMinigame(kFinalGameIndex, kFinalDifficulty);
        return;
    }
    switch (kind) {
    case kJolly:
        minigameAlert = MinigameAlert::createMinigameAlert(currentPlayer, token, this, kJolly);
        addChild(minigameAlert, kDialogZ);
        break;
    case kShield:
    case kTv:
    case kLollipop:
        token->bonus = kind;
        token->updateItem();
        gameBar->updateBar();
        bonusAlert = BonusAlert::createBonusAlert(currentPlayer, token, this, kind);
        addChild(bonusAlert, kDialogZ);
        break;
    case kFinish:
        if (currentPlayer >= numPlayers - 1) {
            // The last player of the round: the round ends now. This is no press, so the debounce
            // must let it through.
            Utils::sharedUtils()->lastPressTime = 0;
            nextTurn();
        } else {
            addChild(
                GenericAlert::createGenericAlert(
                    LocalizedString("0088", "CONGRATULATIONS!"),
                    LocalizedString("0089", "You crossed the finish line! You need to wait if any of your "
                                            "opponents cross the line before the end of the turn."),
                    LocalizedString("0035", "OK")),
                kDialogZ);
            closeBonus();
        }
        break;
    default:
        if (kind >= 0 && kind <= 8) {
            levelAlert = LevelAlert::createLevelAlert(currentPlayer, token, this, kind);
            addChild(levelAlert, kDialogZ);
        } else {
            // A tile without a building: the turn simply ends.
            closeBonus();
        }
        break;
    }
}

void GameScene::closeBonus() {
    if (numPlayers == 1) {
        leaveToMenu();
        return;
    }
    if (hintsLeft-- >= 2) {
        ToastAlert::showOn(this,
                           LocalizedString("0092", "Your turn has completed. You can check the map now. When "
                                                   "you are done, tap the green button on the top left to "
                                                   "pass to next player."));
    }
    gameBar->getCentralTabItem()->setEnabled(true);
    MenuItem* turnButton = gameBar->getTurnButton();
    turnButton->setVisible(true);
    turnButton->stopAllActions();
    turnButton->runAction(Repeat::create(Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f)}), 4));
}

void GameScene::openMinigame(int index, int difficulty) {
    // Indices without a scene class (and games not written yet) open nothing.
    if (Scene* game = Minigames::createScene(index, difficulty, this)) {
        Director::instance().pushScene(game, Transition::slideFromRight(kSlideTime));
    }
}

void GameScene::closeMinigame(int index, int result) {
    if (currentPlayer < 0 || currentPlayer >= numPlayers) {
        return;
    }
    TokenItem* token = tokens[currentPlayer];
    if (finalRound < 1) {
        resultAlert = ResultAlert::createResultAlert(currentPlayer, token, this, index, result);
        addChild(resultAlert, kDialogZ);
        if (numPlayers >= 2) {
            token->modifier = token->bonus == kShield && result < 0 ? 0 : result;
            token->bonus = 0;
            token->updateItem();
            gameBar->updateBar();
        }
        return;
    }
    token->tile += result;
    Utils::sharedUtils()->lastPressTime = 0;
    nextTurn();
}

int GameScene::checkShortcut(int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= numPlayers) {
        return -1;
    }
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        const Shortcut& s = shortcuts[i];
        if (s.open || tokens[playerIndex]->tile > s.from) {
            continue;
        }
        bool othersPassed = true;
        for (int p = 0; p < numPlayers; ++p) {
            if (p != playerIndex && tokens[p]->tile <= s.from) {
                othersPassed = false;
            }
        }
        if (othersPassed) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameScene::openShortcut(int shortcut) {
    if (shortcut < 0 || shortcut >= static_cast<int>(shortcuts.size())) {
        return;
    }
    Shortcut& s = shortcuts[shortcut];
    s.open = 1;
    if (TileLayerNode* numbers = map_ ? map_->getLayer(kNumbersLayer) : nullptr) {
        for (Vec2 blocked : {s.firstBlocked, s.secondBlocked}) {
            if (!isNone(blocked)) {
                numbers->removeTileAt(static_cast<int>(blocked.x), static_cast<int>(blocked.y));
            }
        }
    }
    updatePathMap();
}

// ---------------------------------------------------------------------------------------------
// Camera and input

void GameScene::update(float dt) {
    updateBuildings();
    updateCamera(dt);
}

Vec2 GameScene::dragMinimum() const {
    const Size view = clipNode_ ? clipNode_->getContentSize() : Director::instance().getVisibleSize();
    const Size map = mapLayer_ ? mapLayer_->getContentSize() : Size{};
    return {std::min(view.width - map.width, 0.0f), std::min(view.height - map.height, 0.0f)};
}

void GameScene::updateCamera(float dt) {
    cameraTimer_ += dt;
    if (cameraTimer_ <= kCameraStep) {
        return;
    }
    cameraTimer_ = 0;
    if (dragging_ || !mapLayer_) {
        return;
    }
    const Size visible = Director::instance().getVisibleSize();
    const Vec2 target = clampBox(
        {visible.width * 0.5f - cameraTarget.x, visible.height * 0.4f - cameraTarget.y}, dragMinimum());
    const Vec2 at = mapLayer_->getPosition();
    mapLayer_->stopAllActions();
    // Each step covers half of the remaining distance.
    mapLayer_->runAction(MoveTo::create(kCameraStep, {std::floor(at.x + (target.x - at.x) * 0.5f),
                                                      std::floor(at.y + (target.y - at.y) * 0.5f)}));
}

bool GameScene::touchBegan(Vec2 point) {
    if (mapLayer_) {
        mapLayer_->stopAllActions();
    }
    dragging_ = false;
    touchDown_ = point;
    samplePoint_ = point;
    lastTouch_ = point;
    sampleTime_ = Clock::monotonicSeconds();
    mapAtTouchDown_ = mapLayer_ ? mapLayer_->getPosition() : Vec2{};
    return true;
}

void GameScene::touchMoved(Vec2 point) {
    const Size view = clipNode_->getContentSize();
    const Size map = mapLayer_->getContentSize();
    if (map.width <= view.width && map.height <= view.height) {
        dragging_ = false;
        return;
    }
    // A finger that turns back starts a new velocity sample, so a fling follows its last stroke.
    const Vec2 step = point - lastTouch_;
    const Vec2 stroke = lastTouch_ - samplePoint_;
    if (step.x * stroke.x < 0 || step.y * stroke.y < 0) {
        samplePoint_ = point;
        sampleTime_ = Clock::monotonicSeconds();
    }
    mapLayer_->setPosition(clampBox(mapAtTouchDown_ + (point - touchDown_), dragMinimum()));
    lastTouch_ = point;
    dragging_ = true;
}

void GameScene::touchEnded(Vec2 point) {
    const double dt = Clock::monotonicSeconds() - sampleTime_;
    if (dt > 0 && dragging_) {
        const Vec2 velocity = (point - samplePoint_) / static_cast<float>(dt);
        if (std::abs(velocity.x) > kFlingSpeed || std::abs(velocity.y) > kFlingSpeed) {
            mapLayer_->runAction(MoveTo::create(
                kFlingTime, clampBox(mapLayer_->getPosition() + velocity * 0.1f, dragMinimum())));
        }
    }
    dragging_ = false;
}

void GameScene::menuPressed(int tag) {
    if (tag == kBackKeyTag) {
        for (Node* child : std::vector<Node*>(getChildren())) {
            if (auto* pause = dynamic_cast<PauseAlert*>(child)) {
                pause->closeAlert(PauseAlert::kContinue);
                return;
            }
            if (auto* bonus = dynamic_cast<BonusAlert*>(child)) {
                bonus->continuePressed();
                return;
            }
            if (auto* result = dynamic_cast<ResultAlert*>(child)) {
                result->continuePressed(2);
                return;
            }
        }
        if (numPlayers >= 2) {
            gameBar->barPressed(91);
        } else if (Utils::sharedUtils()->clickDelayer()) {
            leaveToMenu();
        }
    } else if (tag == kCloseTag && Utils::sharedUtils()->clickDelayer()) {
        leaveToMenu();
    }
}

void GameScene::leaveToMenu() {
    Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
    playMenuMusic();
    Director::instance().popScene();
    AdsHandler::getShared()->showInterstitial();
}
