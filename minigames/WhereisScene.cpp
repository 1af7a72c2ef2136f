#include "minigames/WhereisScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Menu.hpp"
#include "minigames/GameCard.hpp"

using namespace engine;

namespace {

// A step along one axis of a grid side long from a position, turned back where it would leave.
int stepInside(int position, int step, int side) {
    if (step == 0) {
        return 0;
    }
    if (position + step < 0) {
        return 1;
    }
    if (position + step >= side) {
        return -1;
    }
    return step;
}

} // namespace

WhereisScene::WhereisScene()
    : InoutGridScene({kq::art::kWhereisMungo, kq::art::kWhereisTibbs, kq::art::kWhereisPolice, kSwapInterval,
                      "0365", "Find Mungo and Tibbs", "0366", "Find one more Mungo or Tibbs", "0374",
                      "Find Mungo in the cards and follow him. Select him after the card swapping ends.",
                      "0375", "Find Mungo"}) {}

Scene* WhereisScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new WhereisScene(), index, difficulty, board);
}

int WhereisScene::dealTag(int cell) {
    cellOfCard_[static_cast<size_t>(cell)] = cell;
    return cell;
}

void WhereisScene::swapCards(int tag, int columnStep, int rowStep) {
    const int n = rows_ * columns_;
    auto* card = static_cast<GameCard*>(getGameMenu()->getChildByTag(tag));
    if (!card || tag >= n) {
        return;
    }
    const int from = cellOf(tag);
    const int c = columnOf(from);
    const int r = rowOf(from);
    // One neighbour along one axis: a column step makes it horizontal.
    const int dc = stepInside(c, columnStep, columns_);
    const int dr = dc != 0 ? 0 : stepInside(r, rowStep, rows_);
    const int to = cellIndex(c + dc, r + dr);
    if (to == from) {
        return;
    }
    int otherTag = -1;
    for (int t = 0; t < n; ++t) {
        if (cellOfCard_[static_cast<size_t>(t)] == to) {
            otherTag = t;
        }
    }
    auto* other = static_cast<GameCard*>(getGameMenu()->getChildByTag(otherTag));
    if (!other) {
        return;
    }
    cellOfCard_[static_cast<size_t>(tag)] = to;
    cellOfCard_[static_cast<size_t>(otherTag)] = from;

    // The two cards pass each other: across a horizontal swap one bends up and the other down, across
    // a vertical one right and left.
    const Vec2 start = cellPosition(c, r);
    const Vec2 end = cellPosition(columnOf(to), rowOf(to));
    const Vec2 bend = dc != 0 ? Vec2{0, kBend} : Vec2{kBend, 0};
    auto curve = [](Vec2 a, Vec2 b, Vec2 off) { return BezierTo::create(kMoveTime, {a + off, b + off, b}); };
    card->runAction(curve(start, end, bend));
    other->runAction(curve(end, start, -bend));
    Utils::sharedUtils()->playSound("sfx_basket.mp3");
}
