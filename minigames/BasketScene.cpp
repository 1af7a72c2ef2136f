#include "minigames/BasketScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"

using namespace engine;

namespace {

struct BasketParameters {
    int throws;
};
// By difficulty 1..3; the pause between throws follows from the spread, 25 - 5 x difficulty.
constexpr BasketParameters kParameters[] = {{7}, {10}, {15}};

// Court layout in the court picture's coordinates, for the left side.
constexpr float kShooterOffset = 120; // from the court's middle
constexpr float kShooterY = 260;
constexpr float kBallOffset = 135;
constexpr float kBallY = 440;
constexpr float kBallScale = 0.68f;
// The court layer sits over the court picture and under its nets (z 7).
constexpr int kCourtZ = 2;

// The question dialog: the answers under the text, inside the 400-high box (the buttons are 100
// high, their faces 80), Blue and Red in their balls' colours with the ball beside the word, so
// that a child who cannot read answers by colour; Equal purple.
constexpr int kAnswerKinds[] = {15, 16, 11}; // Blue, Red, Equal
constexpr int kAnswerFontSize = 34;
constexpr float kAnswerY[] = {55, -40, -135}; // from the window's middle
constexpr float kQuestionTextY = 345;         // in the box, where the hidden title would be
// The ball on an answer button: at its face's left end, the label's box starting after it.
constexpr float kAnswerBallScale = 0.7f;
constexpr float kAnswerBallX = 48;
constexpr float kAnswerBallRoom = 62;
constexpr int kHighlightBlinks = 5;

// One leg of a ball's flight towards a left-side point; a jump when height is above 0.
struct Leg {
    float duration;
    Vec2 to;
    float height;
};
// The flight of each outcome draw 1..7 after the ball shows; it fades out afterwards.
struct Flight {
    Leg legs[2];
    int count;
};
constexpr float kFadeTime = 0.3f;
constexpr Flight kMissFirst{{{0.7f, {175, 518}, 150}, {0.3f, {250, 300}, 50}}, 2};
constexpr Flight kMissSecond{{{0.7f, {185, 518}, 150}, {0.3f, {150, 300}, 0}}, 2};
constexpr Flight kMissThird{{{1.0f, {120, 270}, 200}, {}}, 1};
constexpr Flight kBasket{{{0.7f, {150, 500}, 150}, {0.3f, {150, 300}, 0}}, 2};

const Flight& flightOf(int outcome) {
    switch (outcome) {
    case 1:
        return kMissFirst;
    case 2:
        return kMissSecond;
    case 3:
        return kMissThird;
    default:
        return kBasket;
    }
}

std::vector<SpriteFrame*> framesOf(const char* pattern) {
    std::vector<SpriteFrame*> frames;
    for (int n = 1; n <= kq::art::kBasketFrames; ++n) {
        if (SpriteFrame* frame = Sprite::findFrame(kq::art::basketFrame(pattern, n))) {
            frames.push_back(frame);
        }
    }
    return frames;
}

} // namespace

Scene* BasketScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new BasketScene(), index, difficulty, board);
}

void BasketScene::prepareRun() {
    score_ = 0;
    throw_ = -1;
    wrongAnswers_ = 0;
    outcomes_.clear();
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        spread_ = 25 - 5 * difficulty_;
        throws_ = kParameters[difficulty_ - 1].throws;
        allowedWrongAnswers_ = 1;
    }
}

void BasketScene::prepareFirstRound() {
    buildCourt();
}

void BasketScene::buildCourt() {
    Sprite* picture = getBackground()->getMainPicture();
    court_ = Node::create();
    court_->setAnchorPoint({0, 0});
    court_->setPosition(0, 0);
    court_->setContentSize(picture->getContentSize());
    picture->addChild(court_, kCourtZ);
    const float middle = court_->getContentSize().width / 2;

    leftFrames_ = framesOf(kq::art::kBasketLeftFrames);
    rightFrames_ = framesOf(kq::art::kBasketRightFrames);

    leftShooter_ = Sprite::create(kq::art::basketFrame(kq::art::kBasketLeftFrames, 1));
    leftShooter_->setAnchorPoint({0.5f, 0});
    leftShooter_->setPosition(middle - kShooterOffset, kShooterY);
    court_->addChild(leftShooter_);

    // The same throw, mirrored, faces the right hoop.
    rightShooter_ = Sprite::create(kq::art::basketFrame(kq::art::kBasketRightFrames, 1));
    rightShooter_->setAnchorPoint({0.5f, 0});
    rightShooter_->setScale(-1, 1);
    rightShooter_->setPosition(middle + kShooterOffset, kShooterY);
    court_->addChild(rightShooter_);

    for (bool left : {true, false}) {
        Sprite* ball = Sprite::create(left ? "basket_blue.png" : "basket_red.png");
        ball->setScale(kBallScale);
        ball->setAnchorPoint({0.5f, 0.5f});
        ball->setVisible(false);
        ball->setPosition(ballStart(left));
        court_->addChild(ball);
        (left ? blueBall_ : redBall_) = ball;
    }
}

Vec2 BasketScene::ballStart(bool left) const {
    const float middle = court_->getContentSize().width / 2;
    return {left ? middle - kBallOffset : middle + kBallOffset, kBallY};
}

float BasketScene::sideX(bool left, float x) const {
    return left ? x : court_->getContentSize().width - x;
}

void BasketScene::startPlay(int) {
    runAction(Sequence::create({Wait::create(kStartDelay), CallFunc::create([this] { nextRound(); })}));
}

void BasketScene::nextRound() {
    ++throw_;
    if (throw_ >= throws_) {
        showQuestion();
        return;
    }
    const int outcome = Utils::randVal(1, kOutcomes);
    outcomes_.push_back(outcome);
    shoot(throw_ % 2 == 0, outcome);

    // The next shooter may start while this ball is still in the air.
    const int k = Utils::randVal(spread_ / 2, spread_);
    float pause = static_cast<float>(k) / 10.0f + 1.0f;
    if (throw_ == throws_ - 1) {
        pause += kLastThrowExtra;
    }
    runAction(Sequence::create(
        {Wait::create(kBallDelay), CallFunc::create([this] { playSound("sfx_basket.mp3"); })}));
    runAction(Sequence::create({Wait::create(pause), CallFunc::create([this] { nextRound(); })}));
}

void BasketScene::shoot(bool left, int outcome) {
    Sprite* ball = left ? blueBall_ : redBall_;
    Sprite* shooter = left ? leftShooter_ : rightShooter_;
    ball->stopAllActions();
    ball->setOpacity(255);
    ball->setVisible(false);
    ball->setPosition(ballStart(left));

    Animation throwing;
    throwing.frames = left ? leftFrames_ : rightFrames_;
    throwing.delayPerFrame = kFrameTime;
    shooter->stopAllActions();
    shooter->runAction(Animate::create(throwing));

    std::vector<FiniteAction*> steps{Wait::create(kBallDelay), Show::create()};
    const Flight& flight = flightOf(outcome);
    for (int i = 0; i < flight.count; ++i) {
        const Leg& leg = flight.legs[i];
        const Vec2 to{sideX(left, leg.to.x), leg.to.y};
        if (leg.height > 0) {
            steps.push_back(JumpTo::create(leg.duration, to, leg.height, 1));
        } else {
            steps.push_back(MoveTo::create(leg.duration, to));
        }
    }
    steps.push_back(FadeOut::create(kFadeTime));
    ball->runAction(Sequence::create(steps));

    // The score counts baskets as they are decided; the player sees them land.
    if (outcome >= kFirstBasket) {
        score_ += left ? 1 : -1;
    }
}

void BasketScene::showQuestion() {
    const Size win = Director::instance().getWinSize();
    question_ = GenericAlert::createGenericAlert(LocalizedString("0304", "BASKET"),
                                                 LocalizedString("0356", "Who scored more points?"), "");
    question_->getTitleLabel()->setVisible(false);
    question_->getCloseButton()->setVisible(false);
    // Only an answer leaves the question; a tap beside it does nothing, and the back key goes on
    // to the game (which ends as lost).
    question_->getBackdropItem()->setCallback({});

    struct Answer {
        int answer;
        const char* key;
        const char* text;
        const char* ball; // none for Equal
    };
    const Answer answers[] = {{kBlue, "0357", "Blue", "basket_blue.png"},
                              {kRed, "0358", "Red", "basket_red.png"},
                              {kEqual, "0359", "Equal", nullptr}};
    for (size_t i = 0; i < answerButtons_.size(); ++i) {
        const Answer& a = answers[i];
        GameButton* button =
            GameButton::createGameButton(kAnswerKinds[i], LocalizedString(a.key, a.text), kAnswerFontSize);
        if (a.ball) {
            Sprite* ball = Sprite::create(a.ball);
            ball->setScale(kAnswerBallScale);
            ball->setAnchorPoint({0.5f, 0.5f});
            Label* label = button->getLabel();
            ball->setPosition(kAnswerBallX, label->getPositionY() + label->getDimensions().height / 2);
            button->addChild(ball, 1); // over the right answer's green highlight, as the label
            const Size box = label->getDimensions();
            label->setDimensions({box.width - kAnswerBallRoom, box.height});
            label->setPositionX(label->getPositionX() + kAnswerBallRoom);
        }
        button->setCallback([this, button, answer = a.answer](Node*) { gamePressed(button, answer); });
        button->setPosition(win.width / 2, win.height / 2 + kAnswerY[i]);
        question_->getButtonMenu()->addChild(button);
        answerButtons_[i] = button;
    }
    question_->getTextLabel()->setPosition(question_->getBox()->getContentSize().width / 2, kQuestionTextY);
    // Under the system menu: the close button stays in reach while the question is open.
    addChild(question_);
}

GameButton* BasketScene::getAnswerButton(int answer) const {
    if (answer < kBlue || answer > kEqual) {
        return nullptr;
    }
    return answerButtons_[static_cast<size_t>(answer - kBlue)];
}

int BasketScene::rightAnswer() const {
    return score_ == 0 ? kEqual : score_ > 0 ? kBlue : kRed;
}

void BasketScene::gamePressed(GameButton*, int answer) {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    question_->getButtonMenu()->setEnabled(false);
    const int right = rightAnswer();
    if (answer == right) {
        wrongAnswers_ = 0;
        playSound("sfx_yes.mp3");
    } else {
        ++wrongAnswers_;
        playSound("sfx_no.mp3");
    }

    // Green over the purple picture, under the button's label (z 1).
    highlight_ = Sprite::create("button_green.png");
    highlight_->setAnchorPoint({0, 0});
    highlight_->setPosition(0, 0);
    getAnswerButton(right)->addChild(highlight_);
    if (!Motion::isCalm()) {
        highlight_->runAction(Blink::create(kAnswerTime, kHighlightBlinks));
    }

    runAction(Sequence::create({Wait::create(kAnswerTime), CallFunc::create([this] {
                                    endGame(wrongAnswers_ < allowedWrongAnswers_ ? 1 : 0);
                                })}));
}
