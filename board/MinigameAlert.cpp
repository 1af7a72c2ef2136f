#include "board/MinigameAlert.hpp"

#include "board/GameScene.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "ui/ScrollItem.hpp"

#include <cstdlib>
#include <string>

using namespace engine;

namespace {
constexpr int kFirstMinigameItem = 400;
constexpr int kColumns = 3;
constexpr float kCardPitch = 160;
// Single-player mode: the grid (two pitches and a 156-high card) with the band's rims 8 around it,
// lowered so that the band ends under the close button (88 high, 10 under the top).
constexpr float kSingleBandHeight = 2 * kCardPitch + 156 + 16;
constexpr float kSingleDrop = 24;
} // namespace

MinigameAlert* MinigameAlert::createMinigameAlert(int playerIndex, TokenItem* token, GameScene* board,
                                                  int kind) {
    auto* alert = new MinigameAlert();
    alert->initChoiceAlert(playerIndex, token, board, LocalizedString("0063", "CHOOSE A MINIGAME"));
    alert->build(kind);
    return alert;
}

void MinigameAlert::build(int kind) {
    kind_ = kind;
    // Single-player mode: the screen is not dimmed and the board's close button takes taps.
    if (kind < 0) {
        backdropItem_->setVisible(false);
        setFocusScope(false); // not modal: the board's close button is in reach
    }
    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // Single-player mode: the screen's title, subtitle and close button stand above the dialog, so the
    // grid and a band just around it move down clear of them.
    const float gridY = kind < 0 ? centre.y - kSingleDrop : centre.y;
    if (kind < 0 && band_ && band_->getContentSize().height > 0) {
        band_->setPositionY(gridY);
        band_->setScaleY(kSingleBandHeight / band_->getContentSize().height);
    }
    Utils* utils = Utils::sharedUtils();
    for (int i = 0; i < kMinigames; ++i) {
        const ItemRecord item = utils->getItem(kFirstMinigameItem + i);
        ScrollItem* card = ScrollItem::createScrollItem(i + 1, item);
        if (!card) {
            continue;
        }
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition(centre.x - 280 + kCardPitch * column, gridY + 160 - kCardPitch * row);
        card->setTag(i);
        const auto value = item.find("shop_item_value");
        const int index =
            value == item.end() ? -1 : static_cast<int>(std::strtol(value->second.c_str(), nullptr, 10));
        if (MenuItemSprite* button = card->getCardButton()) {
            button->setCallback([this, index](Node*) { minigamePressed(index); });
        }
        container_->addChild(card);
        cards_[static_cast<size_t>(i)] = card;
    }
}

void MinigameAlert::minigamePressed(int index) {
    // Once only: a second tap during the slide would open a second difficulty dialog.
    if (chosen_) {
        return;
    }
    Utils::sendFlurry("Star", {{"value", std::to_string(index)}});
    if (board_) {
        board_->chooseMinigame(index);
    }
    takeChoice();
}
