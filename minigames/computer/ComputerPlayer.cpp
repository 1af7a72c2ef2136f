#include "minigames/computer/ComputerPlayer.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MinigameScene.hpp"
#include "ui/GameButton.hpp"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

constexpr int kFinalGame = 4;
// The skip button, smaller than a dialog's main button, in the bottom right corner.
constexpr float kSkipScale = 0.55f;
constexpr float kMargin = 10;

} // namespace

ComputerPlayer::ComputerPlayer(MinigameScene* game, ComputerMind mind)
    : game_(game), mind_(std::move(mind)), strategy_(MinigameStrategy::forGame(game)) {}

ComputerPlayer* ComputerPlayer::takeOver(MinigameScene* game, ComputerMind mind, const std::string& name) {
    return attach(game, std::move(mind), true, name);
}

ComputerPlayer* ComputerPlayer::standIn(MinigameScene* game, ComputerMind mind, Hands hands) {
    ComputerPlayer* player = attach(game, std::move(mind), false, {});
    if (player) {
        player->hands_ = std::move(hands);
    }
    return player;
}

ComputerPlayer* ComputerPlayer::attach(MinigameScene* game, ComputerMind mind, bool own,
                                       const std::string& name) {
    if (!game || !MinigameStrategy::forGame(game)) {
        return nullptr;
    }
    auto* player = autoreleased(new ComputerPlayer(game, std::move(mind)));
    player->setContentSize(Director::instance().getWinSize());
    if (own) {
        player->buildCover(name);
    }
    game->addChild(player, kZ);
    player->scheduleUpdate();
    return player;
}

void ComputerPlayer::buildCover(const std::string& name) {
    // Every touch of the people ends here, except on the skip button; the computer's own pass.
    TouchHandlers cover;
    cover.began = [this](const Touch&) { return !tapping_; };
    setTouchHandlers(cover);
    game_->setBackAction([this] { skip(); });
    // Its close button would be a loss for the computer: the people have the skip button instead.
    game_->getCloseButton()->setVisible(false);

    const Size win = getContentSize();
    char text[256];
    std::snprintf(text, sizeof text, LocalizedString("0138", "%s is playing"), name.c_str());
    Utils* utils = Utils::sharedUtils();
    Label* playing = utils->createWithTTF(text, utils->languageFont(), 24, {win.width / 2, 40}, HAlign::Left,
                                          VAlign::Center);
    playing->setOverflow(Overflow::Shrink);
    playing->setTextColor({255, 255, 255, 255});
    playing->enableOutline({0, 0, 0, 255}, 2);
    playing->setAnchorPoint({0, 0});
    playing->setPosition(Director::instance().getSafeArea().origin.x + kMargin, kMargin);
    addChild(playing);

    if (game_->getDifficulty() == kFinalGame) {
        return; // the final game decides the match: it is played out on screen
    }
    skipButton_ = GameButton::createGameButton(11, LocalizedString("0137", "SKIP"), 34);
    skipButton_->setCallback([this](Node*) {
        if (Utils::sharedUtils()->clickDelayer()) {
            skip();
        }
    });
    skipButton_->setScale(kSkipScale);
    skipButton_->setAnchorPoint({1, 0});
    skipButton_->setPosition(win.width - kMargin, kMargin);
    skipButton_->setVisible(false);
    Menu* menu = Menu::create({skipButton_});
    menu->setPosition(0, 0);
    addChild(menu, 1);
}

void ComputerPlayer::skip() {
    if (!game_->isPlaying() || game_->getDifficulty() == kFinalGame) {
        return;
    }
    pending_.clear();
    game_->endGame(mind_.skippedWin() ? 1 : 0);
}

void ComputerPlayer::update(float dt) {
    now_ += dt;
    if (skipButton_) {
        skipButton_->setVisible(game_->isPlaying());
    }
    if (Director::instance().getRunningScene() != game_->getScene()) {
        return; // sliding in, or over: nothing to see yet
    }
    lookAtIntro();
    if (!game_->isPlaying() && pending_.empty()) {
        return;
    }
    if (game_->isPlaying()) {
        std::vector<PlannedTap> planned;
        strategy_->look(mind_, !pending_.empty(), planned);
        for (const PlannedTap& p : planned) {
            pending_.push_back({RefPtr<Node>(p.target), now_ + p.delay});
        }
    }
    // The earliest tap that is due, once the last one is far enough behind and no finger is down.
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending& a, const Pending& b) { return a.due < b.due; });
    if (next == pending_.end() || next->due > now_ || now_ - lastTap_ < kTapGap ||
        EventDispatcher::hasClaimedTouch()) {
        return;
    }
    RefPtr<Node> target = next->target;
    pending_.erase(next);
    // Nothing more once the game has ended; before it starts only the intro's GO.
    if (target && target->isRunning() && (game_->isPlaying() || game_->getIntro())) {
        tap(target.get());
    }
}

void ComputerPlayer::lookAtIntro() {
    LoadingAnim* intro = game_->getIntro();
    if (introGo_ || !intro || !intro->getGoButton()) {
        return;
    }
    introGo_ = true;
    pending_.push_back({RefPtr<Node>(intro->getGoButton()), now_ + mind_.reaction()});
}

void ComputerPlayer::tap(Node* target) {
    if (hands_) {
        hands_(target);
    } else {
        const Rect box = target->getWorldBoundingBox();
        const Vec2 at{box.midX(), box.midY()};
        tapping_ = true;
        EventDispatcher::touchBegan(at);
        EventDispatcher::touchEnded(at);
        tapping_ = false;
    }
    lastTap_ = now_;
    ++taps_;
}
