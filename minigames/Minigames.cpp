#include "minigames/Minigames.hpp"

#include "minigames/InoutScene.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/NumbersScene.hpp"
#include "minigames/SequenceScene.hpp"
#include "minigames/WhereisScene.hpp"

#include <array>

namespace {

using Factory = engine::Scene* (*)(int index, int difficulty, GameScene* board);

// By minigame index, each scene class's createScene; a game without a class opens nothing.
constexpr std::array<Factory, MinigameScene::kCount> kFactories = {
    &InoutScene::createScene,  // 0 In & Out
    nullptr,                   // 1 Holes: WhacamoleScene::createScene
    &MemoryScene::createScene, // 2 Memory
    nullptr,                   // 3 Basket: BasketScene::createScene
    &SequenceScene::createScene, // 4 Sequence
    &NumbersScene::createScene, // 5 Numbers
    nullptr,                   // 6 Who Is: WhoisScene::createScene
    &WhereisScene::createScene, // 7 Where Is
    nullptr,                   // 8 Disappearing: DisappearingScene::createScene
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
