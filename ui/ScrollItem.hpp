#pragma once
// A card of the game's lists, built from one item record. The item's "shop_item_type" picks the card:
//
//   911 character   card_char.png    picture
//   912 user        card_player.png  picture, name, games, wins; edit, delete and select buttons;
//                                    a computer ("shop_item_computer" 1..3) also a ribbon naming it
//   913 board       card_map.png     picture, name, tile count; play button
//   914 difficulty  card_player.png  picture, name, malus and bonus dice (-v, +v), description
//   915 minigame    card_char.png    picture, name
//   other           box_small.png    nothing
//
// The card only draws: the builder gives its buttons their actions (setCallback), positions it, sets
// its anchor and tag and adds it to its list.
#include "core/Utils.hpp"
#include "engine/scene/Sprite.hpp"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
} // namespace engine

class ScrollItem : public engine::Sprite {
public:
    using Item = ItemRecord;

    // A new autoreleased card for an item (copied), or nullptr when the card picture is not loaded.
    static ScrollItem* createScrollItem(int index, const Item& item);

    // The position given by the builder (lists pass 1 for the first card).
    int getIndex() const { return index_; }
    // The item's "shop_item_type" as a number (0 when it is not one).
    int getType() const { return type_; }
    // The item's picture, or nullptr when its "shop_item_icon" names no frame or picture file.
    engine::Sprite* getPicture() const { return picture_; }
    // The menu of the card's buttons.
    engine::Menu* getCardMenu() const { return cardMenu_; }
    // The transparent item covering the card (types 911, 912, 914, 915), else nullptr.
    engine::MenuItemSprite* getCardButton() const { return cardButton_; }
    // The select button (912) or the play button (913), else nullptr.
    engine::MenuItemSprite* getSelectButton() const { return selectButton_; }
    // The edit button (912), else nullptr.
    engine::MenuItemSprite* getEditButton() const { return editButton_; }
    // The delete button (912), else nullptr.
    engine::MenuItemSprite* getDeleteButton() const { return deleteButton_; }
    // The card's own copy of the item.
    const Item& getItem() const { return item_; }
    Item& getItem() { return item_; }

private:
    ScrollItem() = default;
    void build();
    // A white, centred, shrink-to-fit label at a size in a box, anchored at `anchor` at a point.
    engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, engine::Size box,
                            engine::Vec2 anchor, engine::Vec2 at, int outline = 0);
    engine::Sprite* makePicture();
    engine::MenuItemSprite* addCardButton();
    void buildCharacterCard();
    void buildPlayerCard();
    void buildBoardCard();
    // A computer's card: a ribbon over the foot of its picture saying "COMPUTER" and its strength.
    void addComputerRibbon(engine::Node* clip, int strength);
    // A dark band across a picture's clip at a height, with a text on it.
    void addRibbon(engine::Node* clip, const std::string& text, float size, float y);
    // A sprite of a loaded frame anchored at `anchor` at a point of a parent.
    engine::Sprite* addFrame(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 at);

    int index_ = 0;
    int type_ = 0;
    engine::Sprite* picture_ = nullptr;
    engine::Menu* cardMenu_ = nullptr;
    engine::MenuItemSprite* cardButton_ = nullptr;
    engine::MenuItemSprite* selectButton_ = nullptr;
    engine::MenuItemSprite* editButton_ = nullptr;
    engine::MenuItemSprite* deleteButton_ = nullptr;
    Item item_;
};
