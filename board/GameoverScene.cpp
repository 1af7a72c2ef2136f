#include "board/GameoverScene.hpp"

#include "board/AlertPieces.hpp"
#include "board/ChartBox.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "core/AdsHandler.hpp"
#include "core/LocalizedString.hpp"
#include "core/Motion.hpp"
#include "core/SavedMatch.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/text/Label.hpp"

#include <algorithm>
#include <array>

using namespace engine;

namespace {
constexpr float kStageHeight = 500;
constexpr float kSlideTime = 0.5f;
// The first firework goes off this long after the start; later ones 0 to 2 s apart.
constexpr double kFireworksPeriod = 4.0;

// Where the ranked tokens enter the bottom layer and where they come to rest, relative to the
// middle of the window; rank 0 is the winner.
struct RankPath {
    Vec2 start;
    Vec2 end;
};
constexpr std::array<RankPath, 5> kRankPaths = {{
    {{-120, 300}, {-150, 235}},
    {{80, 350}, {110, 300}},
    {{-50, 400}, {-90, 340}},
    {{35, 420}, {45, 370}},
    {{-10, 440}, {-10, 400}},
}};

// The standings show 7 s after the start: the box (its picture's middle on the chart's top edge)
// centred under the winner's token (H - 190), the ranked tokens in a row on the floor in front of it.
constexpr float kStandingsAt = 7.0f;
constexpr float kStandingsMove = 0.4f;
constexpr float kStandingsY = -30;
constexpr float kLineUpY = 55; // in the window
constexpr float kLineUpStep = 90;

// Rocket and burst pictures by colour: red, yellow, purple.
constexpr std::array<const char*, 3> kRockets = {"win_red.png", "win_yellow.png", "win_purple.png"};
constexpr std::array<const char*, 3> kBursts = {"fire_red.png", "fire_yellow.png", "fire_purple.png"};
} // namespace

Scene* GameoverScene::createScene(GameScene* board, int unused) {
    Scene* scene = Scene::create();
    auto* layer = autoreleased(new GameoverScene());
    layer->build();
    scene->addChild(layer);
    layer->startScene(board, unused);
    return scene;
}

void GameoverScene::build() {
    const Size win = Director::instance().getWinSize();
    setContentSize(win);
    setAnchorPoint({0, 0});
    // The backdrop lives in the menu atlases.
    Utils::sharedUtils()->updateTextures(1);

    addChild(ColorLayer::create({0, 0, 0, 255}, win));
    backdrop_ = Sprite::create("space.png");
    backdrop_->setAnchorPoint({0.5f, 0});
    backdrop_->setPosition(win.width / 2, 0);
    addChild(backdrop_);
    buildStage();

    textLabel_ = alert_pieces::makeLabel("", 36, {win.width, 48}, HAlign::Center, VAlign::Center, 2);
    textLabel_->setScale(0.1f);
    textLabel_->setOpacity(0);
    textLabel_->setPosition(win.width / 2, win.height - 48);
    addChild(textLabel_);
    nameLabel_ = alert_pieces::makeLabel("", 28, {win.width, 74}, HAlign::Center, VAlign::Center, 2);
    nameLabel_->setTextDirection(TextDirection::FirstStrong); // the winner's name reads its own way
    nameLabel_->setPosition(win.width / 2, win.height - 120);
    addChild(nameLabel_);

    const Rect safe = Director::instance().getSafeArea();
    nextButton_ = MenuItemSprite::create("button_next.png", {}, {},
                                         [this](Node* sender) { menuPressed(sender, kNextTag); });
    nextButton_->setAnchorPoint({1, 0});
    nextButton_->setPosition(safe.origin.x + safe.size.width - 10, safe.origin.y + 10);
    menu_ = Menu::create({nextButton_});
    menu_->setPosition(0, 0);
    addChild(menu_, 1);

    setBackKeyHandler([this] { menuPressed(nullptr, 0); });
}

void GameoverScene::layoutForSize(Size win) {
    followWidth(this, win.width,
                [this](const Node* child) { return child == menu_ ? Hold::LeftEdge : Hold::Auto; });
    followWidth(stageLayer_, win.width, {{stageLeft_, Hold::LeftEdge}, {stageRight_, Hold::RightEdge}});
    followWidth(bottomLayer_, win.width);
    for (Label* label : {textLabel_, nameLabel_}) {
        label->setDimensions({win.width, label->getDimensions().height});
    }
    const Rect safe = Director::instance().getSafeArea();
    nextButton_->setPositionX(safe.origin.x + safe.size.width - 10);
}

void GameoverScene::buildStage() {
    const Size win = Director::instance().getWinSize();
    // Both layers start one window below and rise when the scene starts.
    stageLayer_ = Node::create();
    stageLayer_->setContentSize({win.width, kStageHeight});
    stageLayer_->setAnchorPoint({0, 0});
    stageLayer_->setPosition(0, -win.height);
    addChild(stageLayer_);
    stageLeft_ = Sprite::create("win_left.png");
    const float curtain = stageLeft_->getContentSize().height;
    stageLayer_->addChild(
        ColorLayer::create({60, 202, 188, 255}, {win.width, std::max(kStageHeight - curtain, 0.0f)}));
    stageLeft_->setAnchorPoint({0, 1});
    stageLeft_->setPosition(0, kStageHeight);
    stageLayer_->addChild(stageLeft_);
    stageRight_ = Sprite::create("win_right.png");
    stageRight_->setAnchorPoint({1, 1});
    stageRight_->setPosition(win.width, kStageHeight);
    stageLayer_->addChild(stageRight_);
    stageCentre_ = Sprite::create("win_center.png");
    stageCentre_->setPosition(win.width / 2 + 60, win.height - 100);
    stageLayer_->addChild(stageCentre_);

    bottomPicture_ = Sprite::create("win_bottom.png");
    bottomLayer_ = Node::create();
    bottomLayer_->setContentSize({win.width, bottomPicture_->getContentSize().height});
    bottomLayer_->setAnchorPoint({0, 0});
    bottomLayer_->setPosition(0, -win.height);
    addChild(bottomLayer_);
    bottomPicture_->setAnchorPoint({0.5f, 0});
    bottomPicture_->setPosition(win.width / 2, 0);
    bottomLayer_->addChild(bottomPicture_);
}

void GameoverScene::startScene(GameScene* board, int) {
    nextButton_->setVisible(true);
    board_ = board;
    // The match ranks the players; profiles count in play order.
    std::vector<MatchPlayer> ranking;
    std::vector<MatchPlayer> playOrder;
    if (board) {
        const Match& match = board->getMatch();
        playOrder = match.state().players;
        for (const int index : match.ranking()) {
            ranking.push_back(match.player(index));
        }
    }
    winnerId_ = ranking.empty() ? -1 : ranking.front().itemId;
    countProfiles(playOrder);
    startTexts();

    const Size win = Director::instance().getWinSize();
    if (!ranking.empty()) {
        const MatchPlayer& winner = ranking.front();
        winnerToken_ = TokenItem::createTokenItem(winner.itemId, winner.seat, TokenItem::kPlainMode);
    }
    if (winnerToken_) {
        winnerToken_->setScale(1);
        winnerToken_->setPosition(win.width / 2, win.height - 190);
        winnerToken_->setOpacity(0);
        addChild(winnerToken_);
        if (Sprite* face = winnerToken_->getFace()) {
            face->setOpacity(0);
            face->runAction(Sequence::create({Wait::create(4.5f), FadeIn::create(0.5f)}));
        }
        winnerToken_->runAction(Sequence::create({Wait::create(4.5f), FadeIn::create(0.5f)}));
    }

    chartBox_ = ChartBox::createChartBox(board);
    if (chartBox_) {
        chartBox_->setAnchorPoint({0, 0});
        chartBox_->setPosition(50, 0);
        chartBox_->setVisible(false);
        addChild(chartBox_, 2);
    }
    runAction(Sequence::create({Wait::create(kStandingsAt), CallFunc::create([this] { showStandings(); })}));

    Utils::sharedUtils()->playMusic("music_gameover.mp3", false);
    placeRankedTokens(ranking);
    stageLayer_->runAction(MoveTo::create(3.0f, {0, 0}));
    bottomLayer_->runAction(MoveTo::create(4.0f, {0, -200}));
    scheduleUpdate();
}

void GameoverScene::countProfiles(const std::vector<MatchPlayer>& playOrder) {
    // Saved before any animation, so that leaving early keeps the counts; the saved match goes in
    // the same transaction, so the match is counted exactly once whatever happens after.
    std::vector<int> ids;
    for (const MatchPlayer& player : playOrder) {
        ids.push_back(player.itemId);
    }
    SavedMatch::countFinished(ids, winnerId_);
}

void GameoverScene::startTexts() {
    textLabel_->setString(LocalizedString("0085", "and the winner is ..."));
    textLabel_->runAction(Sequence::create({
        Wait::create(1.0f),
        Spawn::create({FadeIn::create(1.0f), ScaleTo::create(1.0f, 1.5f)}),
        ScaleTo::create(1.0f, 0.5f),
        ScaleTo::create(1.0f, 1.5f),
        ScaleTo::create(1.0f, 0.5f),
        ScaleTo::create(1.0f, 1.0f),
    }));
    const User* winner = Utils::sharedUtils()->getUser(winnerId_);
    nameLabel_->setString(winner ? winner->name : alert_pieces::itemText(winnerId_, "shop_item_title"));
    nameLabel_->setOpacity(0);
    nameLabel_->runAction(Sequence::create({Wait::create(4.5f), FadeIn::create(0.5f)}));
}

void GameoverScene::placeRankedTokens(const std::vector<MatchPlayer>& ranking) {
    const float b = Director::instance().getWinSize().width / 2;
    const size_t count = std::min(ranking.size(), kRankPaths.size());
    for (size_t j = 0; j < count; ++j) {
        TokenItem* token =
            TokenItem::createTokenItem(ranking[j].itemId, ranking[j].seat, TokenItem::kPlainMode);
        if (!token) {
            continue;
        }
        const auto rank = static_cast<float>(j);
        const RankPath& path = kRankPaths[j];
        token->setScale(0.6f - 0.05f * rank);
        token->setPosition(b + path.start.x, path.start.y);
        bottomLayer_->addChild(token, 0, static_cast<int>(j));
        token->runAction(Sequence::create(
            {Wait::create(4.0f + 0.1f * rank), MoveTo::create(0.5f, {b + path.end.x, path.end.y})}));
        rankedTokens_.push_back(token);
    }
}

void GameoverScene::showStandings() {
    // One picture: "and the winner is ..." on the sign with the winner and the name under it, the
    // standings in the middle, the ranked tokens lined up in rank order in front. The box stands
    // below the sign, so the text stays where its pulses left it.
    const Size win = Director::instance().getWinSize();
    if (chartBox_) {
        chartBox_->setPosition((win.width - chartBox_->getContentSize().width) / 2, kStandingsY);
        chartBox_->setVisible(true);
    }
    const float n = static_cast<float>(rankedTokens_.size());
    for (size_t j = 0; j < rankedTokens_.size(); ++j) {
        TokenItem* token = rankedTokens_[j];
        const float x = win.width / 2 + (static_cast<float>(j) - (n - 1) / 2) * kLineUpStep;
        token->stopAllActions();
        token->runAction(MoveTo::create(kStandingsMove, {x, kLineUpY - bottomLayer_->getPositionY()}));
    }
}

void GameoverScene::update(float dt) {
    fireworksTimer_ += dt;
    if (fireworksTimer_ > kFireworksPeriod) {
        fireworksTimer_ = Utils::randVal(20, 40) / 10.0;
        launchFirework();
    }
}

void GameoverScene::launchFirework() {
    const Size win = Director::instance().getWinSize();
    const auto colour = static_cast<size_t>(Utils::randVal(0, 2));
    const auto x = static_cast<float>(Utils::randVal(50, static_cast<int>(win.width) - 50));
    const float y = win.height - static_cast<float>(Utils::randVal(100, 200));

    Sprite* rocket = Sprite::create(kRockets[colour]);
    rocket->setAnchorPoint({0.5f, 1});
    rocket->setPosition(x, -10);
    addChild(rocket, 1);
    // Calm motion: the rocket rises slowly and the burst opens softly, smaller, with no flash.
    const bool gentle = Motion::isCalm();
    const float rise = gentle ? 0.9f : 0.3f;
    rocket->runAction(
        Sequence::create({MoveTo::create(rise, {x, y}), FadeOut::create(0.1f), RemoveSelf::create()}));

    Sprite* burst = Sprite::create(kBursts[colour]);
    burst->setPosition(x, y);
    burst->setScale(0.1f);
    burst->setOpacity(0);
    addChild(burst, 1);
    playSound("sfx_launch.mp3");
    burst->runAction(Sequence::create({
        Wait::create(rise),
        CallFunc::create([this] { playSound("sfx_explosion.mp3"); }),
        Spawn::create({ScaleTo::create(gentle ? 1.0f : 0.2f, gentle ? 0.7f : 1.0f),
                       FadeTo::create(gentle ? 0.6f : 0.1f, gentle ? 190 : 255)}),
        Wait::create(0.1f),
        FadeOut::create(gentle ? 1.2f : 0.5f),
        RemoveSelf::create(),
    }));
}

void GameoverScene::playSound(const std::string& file) {
    Utils::sharedUtils()->playSound(file);
}

void GameoverScene::menuPressed(Node*, int) {
    // Only the first accepted press leaves: a second would replace the new menu as well.
    if (leaving_ || !Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    leaving_ = true;
    unscheduleUpdate();
    Utils::sharedUtils()->stopMusic();
    alert_pieces::playMenuMusic();
    // The whole stack goes: the finished match and the set-up screens below the podium.
    Director::instance().replaceSceneStack(alert_pieces::mainMenuScene(),
                                           Transition::slideFromLeft(kSlideTime));
    AdsHandler::getShared()->showInterstitial();
}
