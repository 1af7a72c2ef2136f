// Player tokens: pictures, layout and which badges each use of a token shows.
#include "board/TokenItem.hpp"
#include "core/Utils.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "tests/support/Harness.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The shared Utils outlives a single test, so it is purged on both sides of each one and nothing
// set through it carries over. The tests then look at single tokens created directly, without a
// board or a match.
struct TokenTest : ::testing::Test {
    kqtest::Harness h;
    void SetUp() override {
        Utils::purgeSharedUtils();
        Utils::sharedUtils()->updateTextures(1);
    }
    void TearDown() override { Utils::purgeSharedUtils(); }
};

// Compares with the frame the cache returns for the name, so an equal-looking picture from
// elsewhere does not count.
bool showsFrame(const Sprite* s, const char* name) {
    return s->getSpriteFrame() == SpriteFrameCache::get(name);
}

} // namespace

TEST_F(TokenTest, IsTheSeatPictureWithTheCharacterFaceAtAThird) {
    TokenItem* token = TokenItem::createTokenItem(150, 3, TokenItem::kBoardMode);
    ASSERT_NE(token, nullptr);
    // The token is never added to a parent, so this reference keeps it alive for the checks below.
    RefPtr<TokenItem> keep(token);
    EXPECT_TRUE(showsFrame(token, "token_3.png"));
    // The scale is 0.33 itself: 1/3 would fail, as it is much further off than the few rounding
    // steps EXPECT_FLOAT_EQ forgives.
    EXPECT_FLOAT_EQ(token->getScale(), 0.33f);
    EXPECT_EQ(token->itemId, 150);
    EXPECT_EQ(token->playerNumber, 3);
    EXPECT_EQ(token->modifier, 0);
    EXPECT_EQ(token->bonus, 0);
    // The single player's face is character 115's token face.
    EXPECT_TRUE(showsFrame(token->getFace(), Utils::sharedUtils()->getItem(150)["shop_item_token"].c_str()));
    const Size size = token->getContentSize();
    // The face is centred sideways and sits 3 units above the middle: a 60 by 80 token would have
    // it at (30, 43).
    EXPECT_EQ(token->getFace()->getPosition(), Vec2(size.width / 2, size.height / 2 + 3));
    // Badges hang behind the base at its upper corners.
    EXPECT_EQ(token->getModifierBadge()->getPosition(), Vec2(size.width, size.height));
    EXPECT_EQ(token->getModifierBadge()->getLocalZOrder(), -1);
    EXPECT_EQ(token->getBonusBadge()->getPosition(), Vec2(0, size.height));
    EXPECT_EQ(token->getBonusBadge()->getLocalZOrder(), -1);
}

TEST_F(TokenTest, AnUnknownSeatHasNoToken) {
    // A player number outside the seats gives null instead of a token without a picture, so
    // callers have to check the result.
    EXPECT_EQ(TokenItem::createTokenItem(150, 0, TokenItem::kBarMode), nullptr);
    EXPECT_EQ(TokenItem::createTokenItem(150, 6, TokenItem::kBarMode), nullptr);
}

TEST_F(TokenTest, OnlyBarTokensShowTheirBadges) {
    struct Case {
        int mode, modifier, bonus;
        const char* modifierPicture; // nullptr = no modifier badge
        const char* label;
        const char* bonusPicture; // nullptr = no bonus badge
    };
    // The sign of the modifier picks the picture and is written out in the label: 3 gives "+3", -2
    // gives "-2". The last two rows use values that do show on a bar token, so only the mode can
    // be what hides them.
    const Case cases[] = {
        {TokenItem::kBarMode, -2, 21, "dice_malus.png", "-2", "dice_lollipop.png"},
        {TokenItem::kBarMode, 3, 19, "dice_bonus.png", "+3", "dice_shield.png"},
        {TokenItem::kBarMode, 1, 20, "dice_bonus.png", "+1", "dice_tv.png"},
        {TokenItem::kBarMode, 0, 0, nullptr, nullptr, nullptr},
        {TokenItem::kBarMode, 0, 18, nullptr, nullptr, nullptr}, // JOLLY is never held
        {TokenItem::kBoardMode, -2, 21, nullptr, nullptr, nullptr},
        {TokenItem::kPlainMode, 2, 19, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " modifier " << c.modifier << " bonus " << c.bonus);
        RefPtr<TokenItem> token(TokenItem::createTokenItem(150, 1, c.mode));
        token->modifier = c.modifier;
        token->bonus = c.bonus;
        token->updateItem();
        EXPECT_EQ(token->getModifierBadge()->isVisible(), c.modifierPicture != nullptr);
        // The label is compared only for a visible badge, because the rows without one hold a null
        // label.
        if (c.modifierPicture) {
            EXPECT_TRUE(showsFrame(token->getModifierBadge(), c.modifierPicture));
            EXPECT_EQ(token->getModifierLabel()->getString(), c.label);
        }
        EXPECT_EQ(token->getBonusBadge()->isVisible(), c.bonusPicture != nullptr);
        if (c.bonusPicture) {
            EXPECT_TRUE(showsFrame(token->getBonusBadge(), c.bonusPicture));
        }
    }
}

TEST_F(TokenTest, BadgesFollowLaterChanges) {
    RefPtr<TokenItem> token(TokenItem::createTokenItem(150, 2, TokenItem::kBarMode));
    token->modifier = 2;
    token->bonus = 21;
    token->updateItem();
    // Going back to zero after both badges were up catches an updateItem that only ever switches
    // badges on, which a new token with zeros would not reveal.
    token->modifier = 0;
    token->bonus = 0;
    token->updateItem();
    EXPECT_FALSE(token->getModifierBadge()->isVisible());
    EXPECT_FALSE(token->getBonusBadge()->isVisible());
}
