/*
 * Turns a record of text fields into a card whose type number picks both the card picture and the
 * layout built on it. createScrollItem stores the record and sets the picture before build runs,
 * because the layouts read their fields from the one and their measures from the other. Each
 * layout puts its picture in a clip, so that oversized art is cut off at the window, and its
 * buttons in one menu. The buttons are made without actions, which leaves it to the card's user to
 * give them some.
 */
#include "ui/ScrollItem.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "ui/NameLabel.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {

// A record's text read as a whole number the way the catalog writes them; 0 when it is none.
int numberOf(const ScrollItem::Item& item, const std::string& key) {
    // A missing key counts as 0 too, and reading stops at the first character that is not a digit:
    // "3x" gives 3.
    const auto it = item.find(key);
    return it == item.end() ? 0 : static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

std::string textOf(const ScrollItem::Item& item, const std::string& key) {
    const auto it = item.find(key);
    return it == item.end() ? std::string() : it->second;
}

// The types are paired as in build(); a new type needs a case in both, or it shows only the plain
// box.
const char* cardPictureOf(int type) {
    switch (type) {
    case 911:
    case 915:
        return "card_char.png";
    case 912:
    case 914:
        return "card_player.png";
    case 913:
        return "card_map.png";
    default:
        return "box_small.png";
    }
}

// The name plate's box, and how far in from each end its rounded ends leave room for letters.
constexpr Size kNamePlate{133, 38};
constexpr float kPlateEnd = 8;

// Height of the ribbon over a computer's picture.
constexpr float kRibbonHeight = 30;

// The plus sign is written out: 3 gives "+3", -3 gives "-3" and 0 gives "+0". Sixteen characters
// hold any 32-bit value with its sign.
std::string signedNumber(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%+d", v);
    return text;
}

} // namespace

ScrollItem* ScrollItem::createScrollItem(int index, const Item& item) {
    const int type = numberOf(item, "shop_item_type");
    SpriteFrame* card = SpriteFrameCache::get(cardPictureOf(type));
    // Without its card picture there is no size to lay anything out on, so callers must be ready
    // for nullptr.
    if (!card) {
        return nullptr;
    }
    auto* scrollItem = autoreleased(new ScrollItem());
    scrollItem->item_ = item;
    scrollItem->type_ = type;
    scrollItem->index_ = index;
    scrollItem->setSpriteFrame(card);
    scrollItem->build();
    return scrollItem;
}

void ScrollItem::build() {
    // Left edge, middle height; list_screen::hangCard changes this to the top-left corner.
    setAnchorPoint({0.0f, 0.5f});
    switch (type_) {
    case 911:
    case 915:
        buildCharacterCard();
        break;
    case 912:
    case 914:
        buildPlayerCard();
        break;
    case 913:
        buildBoardCard();
        break;
    default: // the card picture alone
        break;
    }
}

Label* ScrollItem::addLabel(Node* parent, const std::string& text, float size, Size box, Vec2 anchor, Vec2 at,
                            int outline) {
    Utils* utils = Utils::sharedUtils();
    Label* label =
        utils->createWithTTF(text, utils->languageFont(), size, box, HAlign::Center, VAlign::Center);
    label->setOverflow(Overflow::Shrink);
    label->setTextColor({255, 255, 255, 255});
    if (outline > 0) {
        label->enableOutline({0, 0, 0, 255}, outline);
    }
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

Sprite* ScrollItem::addFrame(Node* parent, const char* name, Vec2 anchor, Vec2 at) {
    Sprite* s = Sprite::create(name);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

Sprite* ScrollItem::makePicture() {
    // Atlas frames first, then a picture file of that name; nothing when neither exists.
    SpriteFrame* frame = Sprite::findFrame(textOf(item_, "shop_item_icon"));
    // picture_ is null when no frame is found; the layouts test for that and show the card without
    // a picture.
    picture_ = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    return picture_;
}

// Needs cardMenu_, so each layout that calls this creates the menu first.
MenuItemSprite* ScrollItem::addCardButton() {
    // Transparent: a plain node draws nothing but gives the item the card's size.
    const Size cs = getContentSize();
    Node* area = Node::create();
    area->setContentSize(cs);
    cardButton_ = MenuItemSprite::create(area);
    cardButton_->setPosition(cs.width / 2, cs.height / 2);
    cardMenu_->addChild(cardButton_);
    return cardButton_;
}

void ScrollItem::buildCharacterCard() {
    const Size cs = getContentSize();
    ClipNode* clip = ClipNode::create({142, 140});
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->setPosition(cs.width / 2, cs.height / 2);
    addChild(clip);

    cardMenu_ = Menu::create();
    // With the menu at the card's origin, its items can be placed in the card's own coordinates.
    cardMenu_->setPosition(0, 0);
    addChild(cardMenu_);

    if (Sprite* picture = makePicture()) {
        const Size ps = picture->getContentSize();
        // A picture lower than 140 keeps its own size. A taller one is scaled by width: 200 x 300
        // becomes 140 x 210, and the clip cuts off its lower part.
        if (ps.height < 140) {
            picture->setAnchorPoint({0.5f, 0.5f});
            picture->setPosition(cs.width / 2 - 5, cs.height / 2 - 5);
        } else {
            // A tall portrait shows its top: scaled to the clip's width and hung from its top edge.
            picture->setAnchorPoint({0.5f, 1.0f});
            picture->setPosition(cs.width / 2, cs.height / 2 + 65);
            picture->setScale(140.0f / ps.width);
        }
        clip->addChild(picture);
    }
    addCardButton();

    if (type_ == 915) {
        // On a dark ribbon across the foot of the picture: white letters over the light pedestal
        // would hardly show.
        addRibbon(clip, textOf(item_, "shop_item_title"), 15, 0);
    }
}

void ScrollItem::buildPlayerCard() {
    const Size cs = getContentSize();
    ClipNode* clip = ClipNode::create({146, 159});
    clip->setAnchorPoint({0, 0});
    clip->setPosition(7, 7);
    addChild(clip);

    cardMenu_ = Menu::create();
    cardMenu_->setPosition(0, 0);
    // Order 1 keeps the buttons above the plates and labels that are added to the card later.
    addChild(cardMenu_, 1);
    addCardButton();

    if (Sprite* picture = makePicture()) {
        picture->setAnchorPoint({0, 1});
        picture->setPosition(0, 159);
        // Fits the width only: a picture 292 wide is halved, and whatever then hangs below the
        // clip's 159 is cut off.
        picture->setScale(146.0f / picture->getContentSize().width);
        clip->addChild(picture);
    }

    addFrame(this, "card_name.png", {0, 0}, {154, 114});
    // The text box is 133 - 2 * 8 = 117 wide and starts 8 right of the plate, at 162.
    Label* name =
        addLabel(this, textOf(item_, "shop_item_title"), 20,
                 {kNamePlate.width - 2 * kPlateEnd, kNamePlate.height}, {0, 0}, {154 + kPlateEnd, 114});
    // Only users' names get this fitting. It must follow addLabel, whose Shrink overflow it
    // replaces.
    if (type_ == 912) {
        name_label::fitName(name);
    }

    if (type_ == 914) {
        // One value feeds both dice: 3 shows as "-3" on the malus and "+3" on the bonus. A missing
        // value shows "+0" on both.
        const int v = numberOf(item_, "shop_item_value");
        Sprite* malus = addFrame(this, "dice_malus.png", {0.5f, 0.5f}, {0.75f * cs.width, 0.5f * cs.height});
        // The scale applies to the label inside as well, so its size 50 is drawn as 25.
        malus->setScale(0.5f);
        addLabel(malus, signedNumber(-v), 50, {92, 58}, {0, 0}, {53, 20});
        Sprite* bonus = addFrame(this, "dice_bonus.png", {0.5f, 0.5f}, {0.75f * cs.width, 0.2f * cs.height});
        bonus->setScale(0.5f);
        addLabel(bonus, signedNumber(v), 50, {92, 58}, {0, 0}, {53, 20});
        addLabel(this, textOf(item_, "shop_item_desc"), 15, {146, 20}, {0, 0}, {7, 6}, 1);
        // The statistics and the edit, delete and select buttons below belong to type 912 alone.
        return;
    }

    // 912, a user: statistics and the three buttons hanging under the card.
    addFrame(this, "card_games.png", {0, 0}, {151, 63});
    addLabel(this, textOf(item_, "shop_item_games"), 20, {75, 26}, {0, 0}, {203, 71});
    addFrame(this, "card_wins.png", {0, 0}, {151, 17});
    addLabel(this, textOf(item_, "shop_item_wins"), 20, {75, 26}, {0, 0}, {203, 25});
    // Zero, or a record without this key, means no ribbon.
    if (const int strength = numberOf(item_, "shop_item_computer"); strength > 0) {
        addComputerRibbon(clip, strength);
    }

    editButton_ = MenuItemSprite::create("button_edit.png");
    editButton_->setAnchorPoint({1, 1});
    // The edit button ends 5 left of the middle and the delete button starts 5 right of it, both
    // hanging from 10 below the card's lower edge.
    editButton_->setPosition(cs.width / 2 - 5, -10);
    cardMenu_->addChild(editButton_);
    deleteButton_ = MenuItemSprite::create("button_delete.png");
    deleteButton_->setAnchorPoint({0, 1});
    deleteButton_->setPosition(cs.width / 2 + 5, -10);
    cardMenu_->addChild(deleteButton_);
    selectButton_ = MenuItemSprite::create("button_select.png");
    // At height 0 the button straddles the card's lower edge, partly over the picture.
    selectButton_->setPosition(cs.width / 2, 0);
    cardMenu_->addChild(selectButton_);
}

void ScrollItem::addComputerRibbon(Node* clip, int strength) {
    static constexpr const char* kStrengthKeys[] = {"0141", "0142", "0143"};
    static constexpr const char* kStrengthNames[] = {"EASY", "MEDIUM", "HARD"};
    // The strengths 1 to 3 become the indexes 0 to 2 of the two tables, which must stay in step; a
    // larger number reads as the last entry.
    const int s = std::clamp(strength, 1, 3) - 1;
    // Across the top of the picture: the select button hangs over its foot.
    addRibbon(clip,
              std::string(LocalizedString("0134", "COMPUTER")) + " · " +
                  LocalizedString(kStrengthKeys[s], kStrengthNames[s]),
              14, clip->getContentSize().height - kRibbonHeight);
}

void ScrollItem::addRibbon(Node* clip, const std::string& text, float size, float y) {
    const Size area = clip->getContentSize();
    ColorLayer* ribbon = ColorLayer::create({46, 26, 84, 215}, {area.width, kRibbonHeight});
    ribbon->setPosition(0, y);
    // Order 1 puts the ribbon over the picture whichever of the two is added first.
    clip->addChild(ribbon, 1);
    addLabel(ribbon, text, size, {area.width - 8, kRibbonHeight - 4}, {0.5f, 0.5f},
             {area.width / 2, kRibbonHeight / 2}, 1);
}

void ScrollItem::buildBoardCard() {
    const Size cs = getContentSize();
    // Behind the card picture, so the board shows through the card's window.
    ClipNode* clip = ClipNode::create({196, 196});
    clip->setAnchorPoint({0, 0});
    clip->setPosition(8, 160);
    addChild(clip, -1);

    cardMenu_ = Menu::create();
    cardMenu_->setPosition(0, 0);
    addChild(cardMenu_);

    if (Sprite* picture = makePicture()) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
        // Scaled to the clip's width and standing on its lower edge, a picture higher than it is
        // wide loses its top.
        picture->setScale(196.0f / picture->getContentSize().width);
        clip->addChild(picture);
    }

    addFrame(this, "card_name.png", {0.5f, 0}, {cs.width / 2, 158});
    // Same anchor, point and size as the name plate, so the centred text lies in its middle.
    addLabel(this, textOf(item_, "shop_item_title"), 20, {133, 38}, {0.5f, 0}, {cs.width / 2, 158});
    addFrame(this, "card_tiles.png", {0.5f, 0}, {cs.width / 2, 98});
    addLabel(this, textOf(item_, "shop_item_tiles"), 20, {89, 29}, {0, 0}, {89, 109});

    // Shares its member with the select button of a user card, so both are reached in the same
    // way.
    selectButton_ = MenuItemSprite::create("button_play.png");
    selectButton_->setAnchorPoint({0.5f, 0});
    selectButton_->setPosition(cs.width / 2, 13);
    cardMenu_->addChild(selectButton_);
}
