#include "minigames/GameCard.hpp"

#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Sprite.hpp"

using namespace engine;

namespace {

struct CardLook {
    const char* front;
    const char* back;
    Size frame; // the picture frame inside the front
};
constexpr CardLook kLooks[] = {
    {"card_front.png", "card_back.png", {195, 346}},
    {"card_front_small.png", "card_back_small.png", {195, 196}},
};
// Lower-left corner of the picture frame in the front face.
constexpr Vec2 kFrameOrigin{8, 8};
// An answer mark: 176 at 0.4 is 70, about a third of the 195-wide frame, 6 in from its corner.
constexpr float kAnswerMarkScale = 0.4f;
constexpr float kAnswerMarkInset = 6;

} // namespace

void GameCard::uncoverInTurn(Menu* menu, int firstAnswerTag,
                             const std::function<void(GameCard*, int)>& uncover) {
    for (Node* node : menu->getChildren()) {
        if (node->getTag() >= firstAnswerTag) {
            continue;
        }
        auto* card = static_cast<GameCard*>(node);
        const int position = card->getTag();
        card->runAction(
            Sequence::create({Wait::create(static_cast<float>(position + 1)),
                              CallFunc::create([uncover, card, position] { uncover(card, position); })}));
    }
}

GameCard* GameCard::createGameCard(int kind, const std::string& picture, int side) {
    if (kind != kBig && kind != kSmall) {
        return nullptr;
    }
    auto* card = autoreleased(new GameCard());
    card->build(kind, picture, side);
    return card;
}

void GameCard::build(int cardKind, const std::string& pictureName, int cardSide) {
    const CardLook& look = kLooks[cardKind];
    kind = cardKind;
    front_ = Sprite::create(look.front);
    back_ = Sprite::create(look.back);
    const Size size = front_->getContentSize();

    // The tap area: an invisible layer the size of the front (it sets the item's size).
    setNormalImage(ColorLayer::create({0, 0, 0, 0}, size));
    setAnchorPoint({0.5f, 0.5f});
    setScale(1);
    for (Sprite* face : {front_, back_}) {
        face->setAnchorPoint({0.5f, 0.5f});
        face->setPosition(size.width / 2, size.height / 2);
        addChild(face);
    }

    const Size frame = look.frame;
    pictureFrame_ = ClipNode::create(frame);
    pictureFrame_->setAnchorPoint({0, 0});
    pictureFrame_->setPosition(kFrameOrigin);
    pictureFrame_->setClipRect({0, 0, frame.width, frame.height});
    front_->addChild(pictureFrame_);

    // Only loaded frames make a picture: an empty or unknown name is a card without one (Numbers
    // draws its own), not a missing asset.
    if (SpriteFrame* frameOfPicture = SpriteFrameCache::get(pictureName)) {
        picture_ = Sprite::createWithSpriteFrame(frameOfPicture);
        const Size pictureSize = picture_->getContentSize();
        const float scale = pictureSize.width > 0 ? frame.width / pictureSize.width : 1.0f;
        picture_->setScale(scale);
        if (pictureSize.height * scale >= frame.height) {
            // Too tall: the top shows, the bottom is cut.
            picture_->setAnchorPoint({0.5f, 1});
            picture_->setPosition(frame.width / 2, frame.height);
        } else {
            picture_->setAnchorPoint({0.5f, 0.5f});
            picture_->setPosition(frame.width / 2, frame.height / 2);
        }
        pictureFrame_->addChild(picture_, 1);
    }

    frontMark_ = Sprite::create("card_question.png");
    frontMark_->setPosition(frame.width / 2, frame.height / 2);
    frontMark_->setVisible(false);
    pictureFrame_->addChild(frontMark_, 2);

    backMark_ = Sprite::create("card_question.png");
    backMark_->setPosition(back_->getContentSize().width / 2, back_->getContentSize().height / 2);
    backMark_->setVisible(false);
    back_->addChild(backMark_);

    side = cardSide;
    front_->setVisible(cardSide != kFaceDown);
    back_->setVisible(cardSide != kFaceUp);
}

void GameCard::showAnswerMark(bool right) {
    const Size frame = pictureFrame_->getContentSize();
    frontMark_->setSpriteFrame(right ? "card_yes.png" : "card_no.png");
    frontMark_->setScale(kAnswerMarkScale);
    frontMark_->setAnchorPoint({1, 1});
    frontMark_->setPosition(frame.width - kAnswerMarkInset, frame.height - kAnswerMarkInset);
    frontMark_->setVisible(true);
}

void GameCard::flipCard(int newSide) {
    if (newSide == side) {
        return;
    }
    Utils::sharedUtils()->playSound("sfx_card_flip.mp3");
    side = newSide;
    Sprite* leaving = newSide == kFaceUp ? back_ : front_;
    Sprite* showing = newSide == kFaceUp ? front_ : back_;
    // Each flip starts both faces afresh, so a flip during a flip ends on the right face.
    leaving->stopAllActions();
    leaving->setScale(1, 1);
    leaving->setVisible(true);
    leaving->runAction(Sequence::create({ScaleTo::create(kHalfFlipTime, 0, 1), Hide::create()}));
    showing->stopAllActions();
    showing->setScale(0, 1);
    showing->setVisible(false);
    showing->runAction(Sequence::create(
        {Wait::create(kHalfFlipTime), Show::create(), ScaleTo::create(kHalfFlipTime, 1, 1)}));
}

void GameCard::removePicture() {
    if (picture_) {
        picture_->removeFromParent();
        picture_ = nullptr;
    }
}
