/*
 * Fills a choice alert with the pictures of one minigame and three difficulty cards, each made by
 * merging two catalog records. A card's callback ends in levelPressed(), which hands the
 * remembered minigame index and a level from 1 to 3 to the board. One helper places the side
 * pictures both at build time and after a change of window size, so the two cannot drift apart.
 */
#include "board/LevelAlert.hpp"

#include "board/AlertPieces.hpp"
#include "board/GameScene.hpp"
#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "ui/ScrollItem.hpp"

using namespace engine;

namespace {
// Catalog ids of EASY (the next two are MEDIUM and HARD) and of minigame 0.
constexpr int kFirstDifficultyItem = 311;
constexpr int kFirstMinigameItem = 400;
} // namespace

LevelAlert* LevelAlert::createLevelAlert(int playerIndex, TokenItem* token, GameScene* board,
                                         int minigameIndex) {
    auto* alert = new LevelAlert();
    alert->initChoiceAlert(playerIndex, token, board, LocalizedString("0064", "CHOOSE MINIGAME DIFFICULTY"));
    alert->build(minigameIndex);
    return alert;
}

void LevelAlert::build(int minigameIndex) {
    minigameIndex_ = minigameIndex;
    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};

    // An index outside the table leaves logo_ and character_ null, while the cards are still
    // built. The one test guards both tables, so kMinigameCharacters needs at least as many
    // entries as kMinigameLogos.
    const bool known = minigameIndex >= 0 && minigameIndex < static_cast<int>(kq::art::kMinigameLogos.size());
    // The minigame's own pictures decode while this dialog is up.
    Utils::sharedUtils()->prefetchMinigamePictures(minigameIndex);
    if (known) {
        const auto i = static_cast<size_t>(minigameIndex);
        logo_ = Sprite::create(kq::art::kMinigameLogos[i]);
        logo_->setAnchorPoint({0.5f, 0});
        container_->addChild(logo_);
        character_ = Sprite::create(kq::art::kMinigameCharacters[i]);
        container_->addChild(character_);
        placeSideColumn(win);
    }

    // Each card: the difficulty's name and dice, with the minigame's picture and name.
    Utils* utils = Utils::sharedUtils();
    ItemRecord minigame = utils->getItem(kFirstMinigameItem + minigameIndex);
    // For minigame 3 the cards combine item 403 with items 311, 312 and 313.
    for (int i = 0; i < 3; ++i) {
        ItemRecord level = utils->getItem(kFirstDifficultyItem + i);
        level["shop_item_icon"] = minigame["shop_item_icon"];
        level["shop_item_desc"] = minigame["shop_item_title"];
        ScrollItem* card = ScrollItem::createScrollItem(i + 1, level);
        if (!card) {
            continue;
        }
        card->setAnchorPoint({0.5f, 0.5f});
        // Cards stand 180 apart around the middle: i = 0 gives centre.y + 180, i = 1 the centre
        // itself, i = 2 centre.y - 180.
        card->setPosition(centre.x, centre.y + 180 - 180 * static_cast<float>(i));
        card->setTag(i);
        if (MenuItemSprite* button = card->getCardButton()) {
            button->setCallback([this, i](Node*) { levelPressed(i + 1); });
        }
        container_->addChild(card);
        cards_[static_cast<size_t>(i)] = card;
    }
}

void LevelAlert::layoutForSize(Size win) {
    ChoiceAlert::layoutForSize(win);
    // placeSideColumn() reads the container's x position, so the base class has to finish its
    // layout first.
    placeSideColumn(win);
}

void LevelAlert::placeSideColumn(Size win) {
    if (logo_ && character_) {
        const float originX = container_->getPositionX();
        alert_pieces::fitLeftColumn(logo_, win.width, originX, win.height / 2 + 150);
        alert_pieces::fitLeftColumn(character_, win.width, originX, win.height / 2);
    }
}

void LevelAlert::levelPressed(int level) {
    // Once only: a second tap during the slide would open the minigame twice.
    if (takeChoice() && board_) {
        board_->openMinigame(minigameIndex_, level);
    }
}
