#pragma once
// A playing card of the minigames: a front (a character picture inside a clipped frame) and a back,
// turned over in two 0.2 s halves with "sfx_card_flip.mp3". Kind 0 is the big card, kind 1 the small.
//
//   kind  front / back                                   picture frame
//   0     card_front.png / card_back.png                 195 x 346 at (8, 8) in the front
//   1     card_front_small.png / card_back_small.png     195 x 196 at (8, 8) in the front
//
// The card is a menu item the size of its front, anchored at its centre; its tap area is a fully
// transparent colour layer and its default action does nothing: games set their own with setCallback
// and put the card in their game menu. The state the games use (side, mark, kind) is public; the
// pieces are reached through getters.
#include "engine/scene/Menu.hpp"

#include <functional>
#include <string>

namespace engine {
class ClipNode;
class Sprite;
} // namespace engine

class GameCard : public engine::MenuItemSprite {
public:
    static constexpr int kBig = 0;
    static constexpr int kSmall = 1;
    // Sides.
    static constexpr int kFaceUp = 0;
    static constexpr int kFaceDown = 1;
    // Seconds of each half of a flip.
    static constexpr float kHalfFlipTime = 0.2f;

    // A new autoreleased card of a kind showing a picture frame name, on a side; nullptr for a kind
    // other than 0 and 1. A name that is no loaded frame gives a card without a picture.
    static GameCard* createGameCard(int kind, const std::string& picture, int side);
    // The memorising cards of a game menu (tags below firstAnswerTag) handed to uncover one a second,
    // the card tagged n after n + 1 s, with its tag.
    static void uncoverInTurn(engine::Menu* menu, int firstAnswerTag,
                              const std::function<void(GameCard*, int)>& uncover);

    // Turns the card to a side (0 face up, 1 face down): nothing at all when it already is on it;
    // otherwise the sound, the stored side at once and the 0.4 s animation.
    void flipCard(int side);
    // Takes the character picture out of the frame (Numbers draws its own).
    void removePicture();

    // 0 big, 1 small.
    int kind = kBig;
    // 1 the back is showing, 0 the front.
    int side = kFaceDown;
    // Free for the game (In & Out and Where Is: 1 on the cards of a sought character).
    int mark = 0;

    engine::Sprite* getFrontFace() const { return front_; }
    engine::Sprite* getBackFace() const { return back_; }
    // The character picture, or nullptr when the card has none.
    engine::Sprite* getPicture() const { return picture_; }
    // "card_question.png" over the picture (z 2 in the frame), hidden at creation; showAnswerMark
    // turns it into the answer's mark.
    engine::Sprite* getFrontMark() const { return frontMark_; }
    // Shows "card_yes.png" or "card_no.png" on the front: small, in the frame's top-right corner, so
    // that the picked picture stays in sight.
    void showAnswerMark(bool right);
    // "card_question.png" centred on the back, hidden at creation.
    engine::Sprite* getBackMark() const { return backMark_; }
    // The clipping rectangle in the front face; what is added to it is drawn only inside it.
    engine::ClipNode* getPictureFrame() const { return pictureFrame_; }

private:
    GameCard() = default;
    void build(int kind, const std::string& picture, int side);

    engine::Sprite* front_ = nullptr;
    engine::Sprite* back_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* frontMark_ = nullptr;
    engine::Sprite* backMark_ = nullptr;
    engine::ClipNode* pictureFrame_ = nullptr;
};
