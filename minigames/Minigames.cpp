#include "minigames/Minigames.hpp"

#include "minigames/MemoryScene.hpp"

#include <array>

namespace {

using Factory = engine::Scene* (*)(int index, int difficulty, GameScene* board);

// By minigame index, each scene class's createScene; a game without a class opens nothing.
constexpr std::array<Factory, MinigameScene::kCount> kFactories = {
    nullptr,                   // 0 In & Out: InoutScene::createScene
    nullptr,                   // 1 Holes: WhacamoleScene::createScene
    &MemoryScene::createScene, // 2 Memory
    nullptr,                   // 3 Basket: BasketScene::createScene
    nullptr,                   // 4 Sequence: SequenceScene::createScene
    nullptr,                   // 5 Numbers: NumbersScene::createScene
    nullptr,                   // 6 Who Is: WhoisScene::createScene
    nullptr,                   // 7 Where Is: WhereisScene::createScene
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
