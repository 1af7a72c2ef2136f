/*
 * Keeps one fixed table of shortcuts, each row tagged with its board, and copies out the rows of
 * one board. Match and checkMatchState both rely on the row order, because a shortcut is known by
 * its position.
 */
#include "board/model/BoardShortcuts.hpp"

namespace {

struct Row {
    int board;
    BoardShortcut shortcut;
};

// The first row reads: on board 1, tile 2 leads to tile 11, with barriers at (7, 41) and (8, 39).
constexpr Row kRows[] = {
    {1, {2, 11, 7, 41, 8, 39}},    {1, {20, 25, 5, 21, 6, 19}},   {1, {27, 32, 12, 26, 13, 24}},
    {1, {33, 38, 11, 16, 12, 14}}, {2, {6, 10, 10, 36, 11, 34}},  {2, {11, 15, 14, 29, 15, 27}},
    {2, {18, 23, 12, 14, 11, 16}}, {2, {27, 32, 5, 15, 4, 17}},   {3, {5, 10, 4, 19, 5, 17}},
    {3, {11, 16, 11, 17, 12, 15}}, {3, {18, 22, 16, 23, 15, 25}}, {3, {27, 32, 15, 36, 14, 38}},
    {3, {36, 41, 8, 39, 7, 41}},   {4, {3, 8, 6, 20, 7, 18}},     {4, {8, 14, 9, 19, 10, 17}},
    {5, {3, 10, 5, 27, 6, 25}},    {5, {11, 16, 10, 28, 11, 26}}, {5, {26, 31, 14, 21, 15, 19}},
};

} // namespace

std::vector<BoardShortcut> shortcutsOfBoard(int board) {
    std::vector<BoardShortcut> out;
    for (const Row& row : kRows) {
        if (row.board == board) {
            out.push_back(row.shortcut);
        }
    }
    return out;
}
