/*
 * Puts a player's token together from layered pictures and keeps its two badges in step with the
 * fields copied into it. The factory sets the fields and the base picture before the build, which
 * reads the item id and the content size and ends with a first badge update. Later updates only
 * change children that already exist, so none may run before the build.
 */
#include "board/TokenItem.hpp"

#include "core/Utils.hpp"
#include "engine/text/Label.hpp"

#include <cstdio>
#include <string>

using namespace engine;

namespace {
constexpr float kTokenScale = 0.33f;
constexpr float kBadgeScale = 0.5f;
} // namespace

TokenItem* TokenItem::createTokenItem(int itemId, int playerNumber, int mode) {
    // A seat that does not exist has no token. A seat whose picture is missing (a damaged install)
    // still gets one, drawn empty, so the match can go on: every caller relies on the five tokens.
    if (playerNumber < 1 || playerNumber > 5) {
        return nullptr;
    }
    const std::string base = "token_" + std::to_string(playerNumber) + ".png";
    auto* token = autoreleased(new TokenItem());
    token->itemId = itemId;
    token->playerNumber = playerNumber;
    token->mode = mode;
    token->setSpriteFrame(base);
    token->build();
    return token;
}

void TokenItem::build() {
    const Size size = getContentSize();
    Utils* utils = Utils::sharedUtils();

    face_ = Sprite::create(utils->getItem(itemId)["shop_item_token"]);
    face_->setAnchorPoint({0.5f, 0.5f});
    face_->setPosition(size.width / 2, size.height / 2 + 3);
    addChild(face_);

    // Both badges sit behind the base picture, peeking out at its upper corners.
    modifierBadge_ = Sprite::create("dice_bonus.png");
    // With this anchor, 70% of the badge's width lies left of the corner and 70% of its height
    // above it.
    modifierBadge_->setAnchorPoint({0.7f, 0.3f});
    modifierBadge_->setPosition(size.width, size.height);
    modifierBadge_->setScale(kBadgeScale);
    addChild(modifierBadge_, -1);

    // A child of the badge, so it hides and scales with it; the "+3" is replaced before the badge
    // is shown.
    modifierLabel_ =
        utils->createWithTTF("+3", utils->languageFont(), 50, {92, 58}, HAlign::Center, VAlign::Center);
    modifierLabel_->setAnchorPoint({0, 0});
    modifierLabel_->setTextColor({255, 255, 255, 255});
    modifierLabel_->setPosition(53, 20);
    modifierBadge_->addChild(modifierLabel_);

    bonusBadge_ = Sprite::create("dice_lollipop.png");
    bonusBadge_->setAnchorPoint({0.5f, 0.5f});
    bonusBadge_->setPosition(0, size.height);
    bonusBadge_->setScale(kBadgeScale);
    bonusBadge_->setVisible(false);
    addChild(bonusBadge_, -1);

    // Children shrink too: a badge ends at 0.33 × 0.5 = 0.165 of its picture's size. A caller's
    // later setScale replaces the 0.33.
    setScale(kTokenScale);
    updateItem();
}

void TokenItem::updateItem() {
    // Both start hidden, so a value gone back to 0 or a changed mode leaves no old badge behind.
    modifierBadge_->setVisible(false);
    bonusBadge_->setVisible(false);
    if (mode != kBarMode) {
        return;
    }
    if (modifier != 0) {
        char text[16];
        // The sign is forced: 3 gives "+3", -1 gives "-1".
        std::snprintf(text, sizeof text, "%+d", modifier);
        modifierLabel_->setString(text);
        modifierBadge_->setSpriteFrame(modifier > 0 ? "dice_bonus.png" : "dice_malus.png");
        modifierBadge_->setVisible(true);
    }
    // Any other kind, 0 included, gives null and the badge stays hidden.
    const char* bonusPicture = bonus == 20   ? "dice_tv.png"
                               : bonus == 21 ? "dice_lollipop.png"
                               : bonus == 19 ? "dice_shield.png"
                                             : nullptr;
    if (bonusPicture) {
        bonusBadge_->setSpriteFrame(bonusPicture);
        bonusBadge_->setVisible(true);
    }
}
