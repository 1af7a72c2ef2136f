#include "minigames/Minigames.hpp"

#include "minigames/BasketScene.hpp"
#include "minigames/DisappearingScene.hpp"
#include "minigames/InoutScene.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/NumbersScene.hpp"
#include "minigames/SequenceScene.hpp"
#include "minigames/WhacamoleScene.hpp"
#include "minigames/WhereisScene.hpp"
#include "minigames/WhoisScene.hpp"

#include <array>

namespace {

using Factory = engine::Scene* (*)(int index, int difficulty, GameScene* board);

// By minigame index, each scene class's createScene; a game without a class opens nothing.
constexpr std::array<Factory, MinigameScene::kCount> kFactories = {
    &InoutScene::createScene,  // 0 In & Out
    &WhacamoleScene::createScene, // 1 Holes
    &MemoryScene::createScene, // 2 Memory
    &BasketScene::createScene, // 3 Basket
    &SequenceScene::createScene, // 4 Sequence
    &NumbersScene::createScene, // 5 Numbers
    &WhoisScene::createScene, // 6 Who Is
    &WhereisScene::createScene, // 7 Where Is
    &DisappearingScene::createScene, // 8 Disappearing
};

} // namespace

bool Minigames::exists(int index) {
    return index >= 0 && index < static_cast<int>(kFactories.size()) &&
           kFactories[static_cast<size_t>(index)];
}

engine::Scene* Minigames::createScene(int index, int difficulty, GameScene* board) {
    if (!exists(index)) {
        return nullptr;
    }
    return kFactories[static_cast<size_t>(index)](index, difficulty, board);
}
