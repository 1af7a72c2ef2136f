#pragma once
// The one place where a minigame index (0 In & Out, 1 Holes, 2 Memory, 3 Basket, 4 Sequence,
// 5 Numbers, 6 Who Is, 7 Where Is, 8 Disappearing) meets the scene class that plays it. The board
// opens every minigame through here, in a match and in single-player mode.
namespace engine {
class Scene;
} // namespace engine

class GameScene;

namespace Minigames {

// True when index has a scene class.
bool exists(int index);
// A new engine scene playing minigame index at a difficulty (1..3, 4 = the final game of Memory) for
// the board, ready to be pushed; nullptr for an index without a scene class.
engine::Scene* createScene(int index, int difficulty, GameScene* board);

} // namespace Minigames
