/*
 * Builds the standings picture in one pass and keeps a record of what it placed. initChartBox sets
 * up the box, the glow and the podium, then walks the match's ranking and hands each player to
 * addPodiumPlace (ranks 0 to 2) or addBarPlace (later ranks). Both helpers hang their pieces in
 * box_ and measure from its width, so box_ must exist before either runs.
 */
#include "board/ChartBox.hpp"

#include "board/AlertPieces.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

#include <algorithm>
#include <array>
#include <string>

using namespace engine;

namespace {
// Podium places 1 to 3: the winner in the middle and highest, second on the left, third on the right.
constexpr std::array<Vec2, 3> kPodiumOffsets = {{{0, 190}, {-65, 180}, {65, 170}}};
// Heights of the bars of places 4 and 5.
constexpr std::array<float, 2> kBarHeights = {70, 34};
// Seconds for one full turn of the glow, so it moves 120 degrees a second.
constexpr float kGlowTurn = 3.0f;
} // namespace

ChartBox* ChartBox::createChartBox(GameScene* board) {
    auto* chart = autoreleased(new ChartBox());
    return chart->initChartBox(board) ? chart : nullptr;
}

// Without a board there is no match to rank: this returns false before anything is built, and
// createChartBox then hands out nullptr.
bool ChartBox::initChartBox(GameScene* board) {
    if (!board) {
        return false;
    }
    board_ = board;
    const Size win = Director::instance().getWinSize();
    box_ = Sprite::create("box_purple_small.png");
    const Size size = box_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0, 0});
    setPosition((win.width - size.width) / 2, (win.height - size.height) / 2);
    // The box's middle sits on the chart's top edge: the pause dialog and the podium place the chart
    // by its lower-left corner one box height below where the box's middle goes.
    box_->setPosition(size.width / 2, size.height);
    addChild(box_);

    podiumGlow_ = Sprite::create("podium_effect.png");
    podiumGlow_->setPosition(size.width / 2, 190);
    podiumGlow_->runAction(alert_pieces::spin(kGlowTurn));
    box_->addChild(podiumGlow_);
    podium_ = Sprite::create("podium.png");
    podium_->setAnchorPoint({0.5f, 0});
    // The width check avoids a division by zero. The scale leaves 16 units free on each side of
    // the box.
    if (const float w = podium_->getContentSize().width; w > 0) {
        podium_->setScale((size.width - 32) / w);
    }
    podium_->setPosition(size.width / 2, 90);
    box_->addChild(podium_);

    // The match's ranking: more progress first, equal progress in play order.
    const Match& match = board->getMatch();
    // Holds play-order indices, best first: ranking[0] is the winner's index, not a place number.
    const std::vector<int> ranking = match.ranking();
    places_.reserve(ranking.size());
    for (size_t rank = 0; rank < ranking.size(); ++rank) {
        Place place;
        place.itemId = match.player(ranking[rank]).itemId;
        place.playerNumber = match.player(ranking[rank]).seat;
        if (rank < kPodiumOffsets.size()) {
            addPodiumPlace(place, static_cast<int>(rank));
        } else {
            addBarPlace(place, static_cast<int>(rank));
        }
        places_.push_back(place);
    }
    return true;
}

// If no token can be made, the place keeps null token and name pointers but is still stored, so
// places_ stays aligned with the ranking.
void ChartBox::addPodiumPlace(Place& place, int rank) {
    const float mid = box_->getContentSize().width / 2;
    TokenItem* token = TokenItem::createTokenItem(place.itemId, place.playerNumber, TokenItem::kBarMode);
    if (!token) {
        return;
    }
    const Vec2 offset = kPodiumOffsets[static_cast<size_t>(rank)];
    token->setScale(0.5f);
    token->setPosition(mid + offset.x, offset.y);
    box_->addChild(token, 0, rank);

    Label* name =
        alert_pieces::makeLabel(alert_pieces::itemText(place.itemId, "shop_item_title"), 25, {120, 40});
    name->setOverflow(Overflow::Shrink);
    name->setTextDirection(TextDirection::FirstStrong);
    name->setAnchorPoint({0, 1});
    name->setPosition(0, 0);
    // As a child of the token the name shares its 0.5 scale, so the 120 by 40 label covers 60 by
    // 20 units of the box.
    token->addChild(name);
    place.token = token;
    place.name = name;
}

void ChartBox::addBarPlace(Place& place, int rank) {
    const float boxWidth = box_->getContentSize().width;
    Sprite* bar = Sprite::create("bar_podium.png");
    if (const float w = bar->getContentSize().width; w > 0) {
        bar->setScale((boxWidth - 64) / w);
    }
    // Rank 3 gives slot 0 (height 70) and rank 4 slot 1 (height 34). There are only two heights,
    // so rank must be 3 or 4.
    const int slot = rank - static_cast<int>(kPodiumOffsets.size());
    bar->setPosition(boxWidth / 2, kBarHeights[static_cast<size_t>(slot)]);
    box_->addChild(bar);

    Sprite* number = Sprite::create("bar_" + std::to_string(rank + 1) + ".png");
    // Placed in the bar's own units, so number and name scale along with the bar.
    number->setPosition(36, 32);
    bar->addChild(number);

    Label* name = alert_pieces::makeLabel(alert_pieces::itemText(place.itemId, "shop_item_title"), 25,
                                          {280, 42}, HAlign::Left, VAlign::Center);
    name->setOverflow(Overflow::Shrink);
    name->setTextDirection(TextDirection::FirstStrong);
    name->setAnchorPoint({0, 0});
    name->setPosition(70, 10);
    bar->addChild(name);
    place.bar = bar;
    place.name = name;
}
