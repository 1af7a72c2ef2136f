#include "board/GameScene.hpp"

engine::Scene* GameScene::resumeScene(const MatchState&) {
    return nullptr; // INTERIM until the board is built on the match model
}
