/*
 * Slides whole rows or columns of the grid by one cell and replaces the card pushed out with a new
 * one of the same mark. cellTable_ maps each cell to a card's tag, and swapCards finds the cards
 * to move through it, so every deal and slide has to keep table and tags in step. The base class
 * deals through dealTag and calls swapCards at its timed moves.
 */
#include "minigames/InoutScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Menu.hpp"
#include "minigames/GameCard.hpp"

#include <vector>

using namespace engine;

// The texts and pictures fill Look by position, so their order must follow its fields.
InoutScene::InoutScene()
    : InoutGridScene({kq::art::kInoutHeroines[0], kq::art::kInoutHeroines[1], kq::art::kInoutVillain,
                      kSlideInterval, "0371", "Find the Glimmerjet Girl", "0372",
                      "Find one more Glimmerjet Girl", "0373", "Follow the Glimmerjet Girl as she moves.",
                      "0371", "Find the Glimmerjet Girl"}) {}

Scene* InoutScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new InoutScene(), index, difficulty, board);
}

void InoutScene::prepareRun() {
    InoutGridScene::prepareRun();
    // Restarting the tags before the deal makes each dealt tag equal its cell index; on a 3 x 3
    // grid the first entering card then gets 9.
    nextTag_ = 0;
}

// The table is indexed by column first, then row: cell 5 of a 3 x 3 grid goes to column 2, row 1.
int InoutScene::dealTag(int cell) {
    const int tag = nextTag_++;
    cellTable_[static_cast<size_t>(columnOf(cell))][static_cast<size_t>(rowOf(cell))] = tag;
    return tag;
}

void InoutScene::swapCards(int cell, int columnStep, int rowStep) {
    if (cell < 0 || cell >= rows_ * columns_ || (columnStep == 0 && rowStep == 0)) {
        return;
    }
    // A column step slides the cell's row, a row step its column.
    const bool horizontal = columnStep != 0;
    const int dc = horizontal ? columnStep : 0;
    const int dr = horizontal ? 0 : rowStep;
    const Vec2 step{static_cast<float>(dc) * kCell, static_cast<float>(dr) * kCell};
    const int length = horizontal ? columns_ : rows_;

    // Read from the table as it was, so a card's new cell never hides the next card's old one.
    const auto before = cellTable_;
    // A step of one cell pushes exactly one card of the line over the edge, so the loop sets the
    // entry cell once. A longer step would push out several and replace just one.
    int leavingMark = 0;
    int entryColumn = -1;
    int entryRow = -1;
    for (int k = 0; k < length; ++k) {
        const int c = horizontal ? k : columnOf(cell);
        const int r = horizontal ? rowOf(cell) : k;
        const int tag = before[static_cast<size_t>(c)][static_cast<size_t>(r)];
        auto* card = static_cast<GameCard*>(getGameMenu()->getChildByTag(tag));
        const int nc = c + dc;
        const int nr = r + dr;
        if (nc >= 0 && nc < columns_ && nr >= 0 && nr < rows_) {
            cellTable_[static_cast<size_t>(nc)][static_cast<size_t>(nr)] = tag;
            if (card) {
                card->runAction(MoveBy::create(kMoveTime, step));
            }
            continue;
        }
        // Pushed out: it shows what it was, moves on out and fades (its picture with it).
        entryColumn = (nc + columns_) % columns_;
        entryRow = (nr + rows_) % rows_;
        if (card) {
            leavingMark = card->mark;
            // Dropping the tag takes the card out of the numbering while it is still a child of
            // the menu. Its move, wait and fade last 0.45 + 0.5 + 0.45 = 1.4 s, so it is removed
            // before the next slide, or openRound, comes at 1.5 s.
            card->setTag(kNoTag);
            card->setEnabled(false);
            card->flipCard(GameCard::kFaceUp);
            card->runAction(Sequence::create({MoveBy::create(kMoveTime, step), Wait::create(kLeaveWait),
                                              FadeOut::create(kLeaveFade), RemoveSelf::create()}));
        }
    }

    // The new heroine's picture is drawn at random and may differ from the one that left; the mark
    // passed on is what keeps the number of sought cards.
    const char* picture = leavingMark == 1 ? kq::art::kInoutHeroines[static_cast<size_t>(Utils::randVal(
                                                 0, static_cast<int>(kq::art::kInoutHeroines.size()) - 1))]
                                           : kq::art::kInoutVillain;
    const int tag = nextTag_++;
    cellTable_[static_cast<size_t>(entryColumn)][static_cast<size_t>(entryRow)] = tag;
    GameCard* entering = addCard(picture, GameCard::kFaceUp, tag, leavingMark);
    const Vec2 entry = cellPosition(entryColumn, entryRow);
    // Starts one cell outside the grid, so the same step as the rest of the line brings it into
    // the entry cell.
    entering->setPosition(entry - step);
    entering->runAction(Sequence::create({MoveBy::create(kMoveTime, step), CallFunc::create([entering] {
                                              entering->flipCard(GameCard::kFaceDown);
                                          })}));
}
