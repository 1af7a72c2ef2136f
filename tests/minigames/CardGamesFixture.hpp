#pragma once
// What the suites of the card games (Sequence, Numbers, In & Out, Where Is) share: opening a game
// straight into play, tapping its cards through the real input path, reading marks, and pictures.
#include "core/LocalizedString.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "minigames/GameCard.hpp"
#include "tests/minigames/MinigamesFixture.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace kqtest {

struct CardGamesTest : MinigamesTest {
    // A language forced by a picture tour must not reach the next test through the loaded texts.
    void TearDown() override {
        MinigamesTest::TearDown();
        PurgeLocalizedStringCache();
    }
    // Opens a game (without the how-to-play box) for the board, if any, and runs the countdown out;
    // play has just begun.
    template <typename Game> Game* play(int index, int difficulty) {
        setOpenings(index, LoadingAnim::kBoxedOpenings);
        open(Game::createScene(index, difficulty, board));
        auto* game = h.find<Game>();
        EXPECT_NE(game, nullptr);
        skipIntro();
        EXPECT_TRUE(game && game->isPlaying());
        return game;
    }
    // Leaves the game without a report (the next case opens a fresh one).
    void close() {
        engine::Director::instance().popScene();
        h.step();
    }
    // Taps a card as a player would, past the click debounce.
    void tapCard(const engine::Node* card) {
        freshPress();
        h.tap(card);
    }
    // The cards in a game's menu.
    static std::vector<GameCard*> cards(const MinigameScene* game) {
        std::vector<GameCard*> out;
        for (engine::Node* node : game->getGameMenu()->getChildren()) {
            out.push_back(static_cast<GameCard*>(node));
        }
        return out;
    }
    static GameCard* cardByTag(const MinigameScene* game, int tag) {
        return static_cast<GameCard*>(game->getGameMenu()->getChildByTag(tag));
    }
    // True when a sprite shows the named frame.
    static bool shows(const engine::Sprite* sprite, const char* frame) {
        return sprite && sprite->getSpriteFrame() == engine::SpriteFrameCache::get(frame);
    }
    // The answer mark a card shows: "yes", "no", or "" when none is shown.
    static std::string markOf(const GameCard* card) {
        const engine::Sprite* mark = card->getFrontMark();
        if (!mark->isVisible()) {
            return "";
        }
        return shows(mark, "card_yes.png") ? "yes" : shows(mark, "card_no.png") ? "no" : "?";
    }
    // True while the game's scene is still up (it has not reported).
    template <typename Game> bool stillShown() const { return h.find<Game>() != nullptr; }
    // Writes a picture of the current frame to the build's shots folder.
    void shoot(const std::string& name) {
        std::filesystem::create_directories(KQ_SHOTS_DIR);
        h.step();
        EXPECT_TRUE(h.screenshot(std::string(KQ_SHOTS_DIR) + "/" + name + ".png")) << name;
    }
};

} // namespace kqtest
