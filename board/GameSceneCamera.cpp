// The board's camera, the dragging of the map with a finger or panning with the pad or the keys, and
// the back key and close button.
#include "board/GameScene.hpp"

#include "board/GameBar.hpp"
#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/base/Clock.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/InputMap.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float kCameraStep = 0.1f;
constexpr float kFlingSpeed = 300.0f;
constexpr float kFlingTime = 0.3f;
// Units per second the camera pans at with the stick pushed fully.
constexpr float kPanSpeed = 600.0f;
// Under calm motion, a camera move longer than this is a cut.
constexpr float kCutDistance = 120.0f;

Vec2 clampBox(Vec2 p, Vec2 minimum) {
    return {std::clamp(p.x, minimum.x, 0.0f), std::clamp(p.y, minimum.y, 0.0f)};
}

} // namespace

void GameScene::layoutForSize(Size win) {
    setContentSize(win);
    if (titleLabel_) {
        titleLabel_->setDimensions({titleWidth(win), 40});
        titleLabel_->setPosition(win.width / 2, win.height - 10);
        subtitleLabel_->setDimensions({titleWidth(win), 35});
        subtitleLabel_->setPosition(win.width / 2, win.height - 50);
    }
    if (!clipNode_) {
        return;
    }
    clipNode_->setContentSize(win);
    clipNode_->setClipRect({0, 0, win.width, win.height});
    backgroundLayer_->setContentSize({win.width * 2, win.height});
    if (mapLayer_) {
        // The camera keeps its target where the new width puts it, at once; a dragged map stays
        // where it was dragged, within the new bounds.
        mapLayer_->stopAllActions();
        const Vec2 at = dragging_
                            ? mapLayer_->getPosition()
                            : Vec2{win.width * 0.5f - cameraTarget.x, win.height * 0.4f - cameraTarget.y};
        mapLayer_->setPosition(clampBox(at, dragMinimum()));
    }
}

void GameScene::update(float dt) {
    updateBuildings();
    panCamera(dt);
    updateCamera(dt);
}

void GameScene::panCamera(float dt) {
    // The right stick or Shift+arrows look round the board; the view then stays where the player
    // looked, as after a drag, until the next move or turn.
    const Vec2 pan = InputMap::cameraPan();
    if ((pan.x == 0.0f && pan.y == 0.0f) || !mapLayer_) {
        return;
    }
    mapLayer_->stopAllActions();
    mapLayer_->setPosition(clampBox(mapLayer_->getPosition() - pan * (kPanSpeed * dt), dragMinimum()));
    viewHeld_ = true;
}

Vec2 GameScene::dragMinimum() const {
    const Size view = clipNode_ ? clipNode_->getContentSize() : Director::instance().getVisibleSize();
    const Size map = mapLayer_ ? mapLayer_->getContentSize() : Size{};
    return {std::min(view.width - map.width, 0.0f), std::min(view.height - map.height, 0.0f)};
}

void GameScene::followPoint(Vec2 point) {
    cameraTarget = point;
    viewHeld_ = false;
}

Vec2 GameScene::cameraGoal() const {
    const Size visible = Director::instance().getVisibleSize();
    return clampBox({visible.width * 0.5f - cameraTarget.x, visible.height * 0.4f - cameraTarget.y},
                    dragMinimum());
}

void GameScene::centreCamera() {
    if (mapLayer_) {
        mapLayer_->stopAllActions();
        mapLayer_->setPosition(cameraGoal());
    }
}

void GameScene::updateCamera(float dt) {
    cameraTimer_ += dt;
    if (cameraTimer_ <= kCameraStep) {
        return;
    }
    cameraTimer_ = 0;
    if (dragging_ || viewHeld_ || !mapLayer_) {
        return;
    }
    const Vec2 target = cameraGoal();
    const Vec2 at = mapLayer_->getPosition();
    mapLayer_->stopAllActions();
    if (Motion::isCalm() && std::hypot(target.x - at.x, target.y - at.y) > kCutDistance) {
        mapLayer_->setPosition(std::floor(target.x), std::floor(target.y)); // a cut, not a long pan
        return;
    }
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
    // "You can check the map now": the map stays where the player's finger left it.
    viewHeld_ = viewHeld_ || dragging_;
    dragging_ = false;
}

void GameScene::menuPressed(int tag) {
    if (tag == kBackKeyTag) {
        // An open pause, bonus or result dialog owns the back key and never lets it reach here.
        if (match_->numPlayers() >= 2) {
            gameBar->barPressed(91);
        } else if (Utils::sharedUtils()->clickDelayer()) {
            leaveToMenu();
        }
    } else if (tag == kCloseTag && Utils::sharedUtils()->clickDelayer()) {
        leaveToMenu();
    }
}
