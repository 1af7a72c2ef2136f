// List cards: the picture and parts each item type shows, the dice of a difficulty, and names that
// shrink into their plates.
#include "ui/ScrollItem.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "tests/menus/MenusFixture.hpp"

#include <cmath>
#include <set>
#include <vector>

using namespace engine;

namespace {

// The items are written out by hand, each naming a picture of the atlases as its icon: the cards are
// under test here, not the catalog.
struct Cards : kqtest::MenusTest {
    // The title ROSA is part of the item but is not drawn: the table below expects a character
    // card to have no labels at all.
    static ScrollItem::Item character() {
        return {{"shop_item_id", "112"},
                {"shop_item_title", "ROSA"},
                {"shop_item_icon", "char_112.png"},
                {"shop_item_token", "token_face_112.png"},
                {"shop_item_type", "911"}};
    }
    // The name is a parameter so that a short and a long one can be compared. Games and wins are
    // fixed, and the card shows them as the labels "12" and "5".
    static ScrollItem::Item user(const std::string& name) {
        return {{"shop_item_id", "3"},     {"shop_item_title", name}, {"shop_item_icon", "char_106.png"},
                {"shop_item_games", "12"}, {"shop_item_wins", "5"},   {"shop_item_type", "912"}};
    }
    // The tile count is drawn as it stands, so the card is expected to show "42" beside the title.
    static ScrollItem::Item board() {
        return {{"shop_item_id", "301"},
                {"shop_item_title", "MARS"},
                {"shop_item_icon", "planet3.png"},
                {"shop_item_tiles", "42"},
                {"shop_item_type", "913"}};
    }
    // The value is given without a sign, and the card adds one for each die: "2" is drawn as "-2"
    // and "+2".
    static ScrollItem::Item difficulty(const std::string& value) {
        return {{"shop_item_id", "312"},
                {"shop_item_title", "MEDIUM"},
                {"shop_item_icon", "dice_shield.png"},
                {"shop_item_desc", "MEMORY"},
                {"shop_item_value", value},
                {"shop_item_type", "914"}};
    }
    // The item has a value of 2, like a difficulty, but for this type the card is expected to show
    // the title alone.
    static ScrollItem::Item minigame() {
        return {{"shop_item_id", "402"},
                {"shop_item_title", "MEMORY"},
                {"shop_item_icon", "dice_shield.png"},
                {"shop_item_value", "2"},
                {"shop_item_type", "915"}};
    }
    // Title and icon are both given, yet nothing is drawn over the card picture for this type.
    static ScrollItem::Item bonus() {
        return {{"shop_item_id", "419"},
                {"shop_item_title", "SHIELD"},
                {"shop_item_icon", "dice_tv.png"},
                {"shop_item_type", "916"}};
    }

    // Every label's text on the card, in tree order.
    static std::vector<std::string> texts(Node* node) {
        std::vector<std::string> out;
        collectTexts(node, out);
        return out;
    }
    // Adds a node's own text before those of its children and appends to out without clearing it.
    // This fixed order lets the difficulty test compare a plain list. Hidden labels are collected
    // too, because visibility is not looked at.
    static void collectTexts(Node* node, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<Label*>(node)) {
            out.push_back(label->getString());
        }
        for (Node* c : node->getChildren()) {
            collectTexts(c, out);
        }
    }
    // Searches depth first for an exact match and returns the first one in tree order, or nullptr.
    // When two labels read the same, as both dice do for a value of 0, the earlier one is
    // returned.
    static Label* labelWithText(Node* node, const std::string& text) {
        if (auto* label = dynamic_cast<Label*>(node); label && label->getString() == text) {
            return label;
        }
        for (Node* c : node->getChildren()) {
            if (Label* found = labelWithText(c, text)) {
                return found;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(Cards, EachTypeShowsItsCardPictureAndItsParts) {
    // One row for each item type. The flags tell which parts must exist, and a false flag requires
    // the getter to return nullptr, so a part too many fails as well as a missing one.
    struct Case {
        const char* what;
        ScrollItem::Item item;
        const char* card;
        bool picture, cardButton, select, edit, remove;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"character", character(), "card_char.png", true, true, false, false, false, {}},
        {"user", user("ANNA"), "card_player.png", true, true, true, true, true, {"ANNA", "12", "5"}},
        {"board", board(), "card_map.png", true, false, true, false, false, {"MARS", "42"}},
        {"difficulty",
         difficulty("2"),
         "card_player.png",
         true,
         true,
         false,
         false,
         false,
         {"MEDIUM", "-2", "+2", "MEMORY"}},
        {"minigame", minigame(), "card_char.png", true, true, false, false, false, {"MEMORY"}},
        {"bonus", bonus(), "box_small.png", false, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index 4 has no meaning of its own here; it only has to come back from getIndex().
        ScrollItem* card = ScrollItem::createScrollItem(4, c.item);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getSpriteFrame(), SpriteFrameCache::get(c.card));
        EXPECT_EQ(card->getIndex(), 4);
        // The middle of the left edge. Tests that want a card centred on a point therefore set the
        // anchor to (0.5, 0.5) first.
        EXPECT_EQ(card->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(card->getItem(), c.item) << "the card keeps its own copy";
        EXPECT_EQ(card->getPicture() != nullptr, c.picture);
        EXPECT_EQ(card->getCardButton() != nullptr, c.cardButton);
        EXPECT_EQ(card->getSelectButton() != nullptr, c.select);
        EXPECT_EQ(card->getEditButton() != nullptr, c.edit);
        EXPECT_EQ(card->getDeleteButton() != nullptr, c.remove);
        std::vector<std::string> shown = texts(card);
        // Multisets ignore the order of the labels but count repeats, so a "12" drawn twice would
        // fail.
        EXPECT_EQ(std::multiset<std::string>(shown.begin(), shown.end()),
                  std::multiset<std::string>(c.labels.begin(), c.labels.end()));
        if (c.cardButton) {
            // The button covers the full card, so a tap on any part that no other button takes
            // counts as a tap on the card.
            EXPECT_EQ(card->getCardButton()->getContentSize(), card->getContentSize());
        }
        if (!c.picture && !c.cardButton) {
            EXPECT_EQ(card->getChildrenCount(), 0u) << "the card picture alone";
        }
    }
}

TEST_F(Cards, AMissingCardPictureGivesNoCardAndAMissingIconGivesACardWithoutPicture) {
    // With texture set 2 the character's card picture is not found and no card is made. Set 1 has
    // to be back before the second half, whose card needs its own picture.
    utils->updateTextures(2);
    EXPECT_EQ(ScrollItem::createScrollItem(1, character()), nullptr);
    utils->updateTextures(1);

    ScrollItem::Item item = user("ANNA");
    // The icon name alone is wrong here. The card picture can still be found, so the card is built
    // with its buttons and labels but without a picture.
    item["shop_item_icon"] = "no_such_picture.png";
    ScrollItem* card = ScrollItem::createScrollItem(1, item);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPicture(), nullptr);
    EXPECT_NE(card->getEditButton(), nullptr);
    EXPECT_EQ(texts(card).size(), 3u) << "name, games and wins are still drawn";
}

TEST_F(Cards, ADifficultyShowsItsValueWithASignOnBothDice) {
    // The 0 row fixes the sign of nothing: both dice read "+0", and the malus die must not show
    // "-0".
    for (const auto& [value, malus, bonus] :
         {std::tuple{"2", "-2", "+2"}, std::tuple{"0", "+0", "+0"}, std::tuple{"3", "-3", "+3"}}) {
        SCOPED_TRACE(value);
        ScrollItem* card = ScrollItem::createScrollItem(1, difficulty(value));
        ASSERT_NE(card, nullptr);
        const std::vector<std::string> shown = texts(card);
        // Compared as an ordered list: title, malus, bonus, then description.
        EXPECT_EQ(shown, (std::vector<std::string>{"MEDIUM", malus, bonus, "MEMORY"}));
        // The malus die is above the bonus die, both on the right half of the card.
        Label* top = labelWithText(card, malus);
        ASSERT_NE(top, nullptr);
        // The position read is that of the label's parent, since the label's own position is
        // relative to that parent and says nothing about the place on the card.
        EXPECT_GT(top->getParent()->getPositionX(), card->getContentSize().width / 2);
    }
}

TEST_F(Cards, ALongUserNameShrinksToFitItsPlate) {
    ScrollItem* shortName = ScrollItem::createScrollItem(1, user("ANNA"));
    ScrollItem* longName = ScrollItem::createScrollItem(2, user("MAXIMILIANOPOLOUS"));
    ASSERT_NE(shortName, nullptr);
    ASSERT_NE(longName, nullptr);
    Label* fits = labelWithText(shortName, "ANNA");
    Label* shrunk = labelWithText(longName, "MAXIMILIANOPOLOUS");
    ASSERT_NE(fits, nullptr);
    ASSERT_NE(shrunk, nullptr);
    scene->addChild(shortName);
    scene->addChild(longName);
    // The sizes are read after one step with both cards in the scene, so that the text has been
    // laid out and drawn by then.
    h.step();
    EXPECT_FLOAT_EQ(fits->getRenderedFontSize(), 20.0f);
    EXPECT_LT(shrunk->getRenderedFontSize(), 20.0f);
    // The plate's straight part: its round ends leave no room for letters.
    EXPECT_EQ(shrunk->getDimensions(), Size(117, 38));
    // A long name has to get smaller, not wrap: two lines could also keep within the width checked
    // below.
    EXPECT_EQ(shrunk->getLineCount(), 1);
    EXPECT_LE(shrunk->getTextBounds().size.width, 117.0f);
}

TEST_F(Cards, ButtonsDoNothingUntilTheBuilderGivesThemActions) {
    ScrollItem* card = ScrollItem::createScrollItem(1, user("ANNA"));
    ASSERT_NE(card, nullptr);
    card->setAnchorPoint({0.5f, 0.5f});
    // Placed 60 units above the middle, which leaves room in the window for the buttons that hang
    // below the card.
    card->setPosition(win.width / 2, win.height / 2 + 60);
    scene->addChild(card);
    h.tap(card->getEditButton()); // no action yet: nothing happens
    std::vector<std::string> log;
    // The callback reads the title from the card at the moment of the tap, so the log also shows
    // that the card still holds its item then.
    card->getEditButton()->setCallback(
        [&](Node*) { log.push_back("edit " + card->getItem().at("shop_item_title")); });
    card->getDeleteButton()->setCallback([&](Node*) { log.push_back("delete"); });
    card->getCardButton()->setCallback([&](Node*) { log.push_back("card"); });
    h.tap(card->getEditButton());
    h.tap(card->getDeleteButton());
    // A point 20 units in from the top left corner; y grows upwards, so maxY() is the top edge.
    // The edit and delete buttons hang below the card and do not reach it, so the card button gets
    // the tap.
    h.tapAt({card->getWorldBoundingBox().minX() + 20, card->getWorldBoundingBox().maxY() - 20});
    EXPECT_EQ(log, (std::vector<std::string>{"edit ANNA", "delete", "card"}));
    // The edit and delete buttons hang side by side under the card's middle.
    const Rect edit = card->getEditButton()->getBoundingBox(),
               del = card->getDeleteButton()->getBoundingBox();
    // The buttons keep 5 units each from the middle line, a gap of 10: on a card 200 wide, edit
    // ends at 95 and delete starts at 105.
    EXPECT_FLOAT_EQ(edit.maxX(), card->getContentSize().width / 2 - 5);
    EXPECT_FLOAT_EQ(del.minX(), card->getContentSize().width / 2 + 5);
    // In the card's own space its bottom edge is y 0, so the tops of the buttons are 10 units
    // below the card.
    EXPECT_FLOAT_EQ(edit.maxY(), -10);
}

TEST_F(Cards, TheBoardPictureShowsThroughTheCardWindow) {
    ScrollItem* card = ScrollItem::createScrollItem(1, board());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getPicture(), nullptr);
    // The picture's parent must be the clip node, which cuts off whatever reaches beyond the
    // window in the card.
    auto* clip = dynamic_cast<ClipNode*>(card->getPicture()->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(clip->getLocalZOrder(), 0) << "behind the card picture";
    // The bounding box includes the picture's scale, so 196 is the width as drawn and not the size
    // of the image file.
    EXPECT_NEAR(card->getPicture()->getBoundingBox().size.width, 196.0f, 0.01f);
    EXPECT_EQ(card->getSelectButton()->getAnchorPoint(), Vec2(0.5f, 0));
}

TEST_F(Cards, EveryMinigameNameHasADarkGroundForItsWhiteLetters) {
    // The nine cards of the single-player grid, from the catalog, drawn: right around the letters the
    // ground must give white text a contrast of at least 4.5 to 1 (a light pedestal gives about 1.5).
    const auto luminance = [](uint32_t argb) {
        const auto linear = [](uint32_t channel) {
            // The mask keeps the low byte, so callers can pass a shifted colour as it is: argb >>
            // 16 still carries alpha above the red, and it is dropped here.
            const double c = static_cast<double>(channel & 0xff) / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
    };
    for (int i = 0; i < 9; ++i) {
        // Catalog ids 400 to 408, one for each of the nine cards.
        const ScrollItem::Item item = utils->getItem(400 + i);
        SCOPED_TRACE(item.at("shop_item_title"));
        ScrollItem* card = ScrollItem::createScrollItem(i + 1, item);
        ASSERT_NE(card, nullptr);
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition(win.width / 2, win.height / 2);
        scene->addChild(card);
        const Label* name = labelWithText(card, item.at("shop_item_title"));
        ASSERT_NE(name, nullptr);
        h.step();
        const Rect r = name->getTextBounds();
        // The text bounds are in the label's own space. Converting two opposite corners brings in
        // the position and scale of the card and gives window points to probe.
        const Vec2 low = name->convertToWorldSpace(r.origin);
        const Vec2 high = name->convertToWorldSpace({r.maxX(), r.maxY()});
        const float midX = (low.x + high.x) / 2, midY = (low.y + high.y) / 2;
        // Four points just outside the letters: 3 units to the left and right, 2 above and below.
        // Probing between the letters could hit their white edges instead of the ground.
        for (const Vec2 ground :
             {Vec2{low.x - 3, midY}, Vec2{high.x + 3, midY}, Vec2{midX, high.y + 2}, Vec2{midX, low.y - 2}}) {
            // Pixel rows count from the top while world y counts from the bottom, so the height is
            // turned round: in a window 640 high, y 100 is row 540.
            const double l =
                luminance(h.pixelAt(static_cast<int>(ground.x), static_cast<int>(win.height - ground.y)));
            // White has luminance 1, hence 1.05 on top. A ground of 0.65 gives 1.05 / 0.70 = 1.5
            // and fails; the limit of 4.5 is met up to a luminance of about 0.183.
            EXPECT_GE(1.05 / (l + 0.05), 4.5) << "at " << ground.x << ", " << ground.y;
        }
        // Removed before the next round, so that the next card is measured without this one in the
        // picture.
        card->removeFromParent();
    }
}
