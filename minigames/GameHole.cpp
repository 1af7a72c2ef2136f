#include "minigames/GameHole.hpp"

#include "core/ArtCatalog.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Sprite.hpp"

using namespace engine;

namespace {
// The hole back sits this far above the front's lower edge, so the rim overlaps it.
constexpr float kBackRaise = 15;
} // namespace

GameHole* GameHole::createGameHole() {
    auto* hole = autoreleased(new GameHole());
    hole->build();
    return hole;
}

void GameHole::build() {
    Node* area = Node::create();
    area->setContentSize({kSize, kSize});

    holeBack_ = Sprite::create("hole_back.png");
    holeBack_->setAnchorPoint({0, 0});
    holeBack_->setPosition(0, kBackRaise);
    area->addChild(holeBack_);

    window_ = ClipNode::create({kWindowWidth, kWindowHeight});
    window_->setAnchorPoint({0, 0});
    window_->setPosition(kWindowX, kWindowY);
    window_->setClipRect({0, 0, kWindowWidth, kWindowHeight});
    area->addChild(window_);

    // Drawn over the window: the character seems to come out from behind the rim.
    holeFront_ = Sprite::create("hole_front.png");
    holeFront_->setAnchorPoint({0, 0});
    holeFront_->setPosition(0, 0);
    area->addChild(holeFront_);

    // Any Holes picture sets the scale: they all share one width, and startHole sets the real one.
    character_ = Sprite::create(kq::art::kHolesPlaceholder);
    const float width = character_->getContentSize().width;
    character_->setScale(width > 0 ? kWindowWidth / width : 1.0f);
    character_->setAnchorPoint({0.5f, 1});
    character_->setPosition(kWindowWidth / 2, kWindowHeight);
    character_->setVisible(false);
    window_->addChild(character_);

    mark_ = Sprite::create("card_question.png");
    mark_->setScale(0.5f);
    mark_->setPosition(kWindowWidth / 2, kWindowHeight / 2);
    mark_->setVisible(false);
    window_->addChild(mark_);

    setNormalImage(area);
    setAnchorPoint({0.5f, 0.5f});
    setScale(1);
    setEnabled(false);
    kind = 0;
}

void GameHole::startHole(const std::string& picture, float seconds, int appearanceKind) {
    kind = appearanceKind;
    setEnabled(true);
    character_->setSpriteFrame(picture);
    character_->setPosition(kWindowWidth / 2, 0);
    character_->setVisible(true);
    // A new appearance replaces whatever the character was doing, so an earlier one's end cannot close it.
    character_->stopAllActions();
    character_->runAction(Sequence::create({
        MoveTo::create(kMoveTime, {kWindowWidth / 2, kWindowHeight}),
        Wait::create(seconds),
        MoveTo::create(kMoveTime, {kWindowWidth / 2, 0}),
        CallFunc::create([this] { closeHole(); }),
    }));
}

void GameHole::closeHole() {
    kind = 0;
    setEnabled(false);
    character_->setVisible(false);
    mark_->setVisible(false);
}
