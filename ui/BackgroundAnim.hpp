#pragma once
// The animated backgrounds every scene sits on: drifting tiles, the space strip behind the menus, the
// theatre, the hole field, the basket court and the chest / game-over spirals, chosen by a kind number.
//
//   kind 0, 6, unlisted  plain sky blue          kind 8   space + glass_home + swinging borders
//   kind 1..4            drifting tiles          kind 9   space + glass_help + swinging borders
//   kind 5               chest spiral            kind 10  space + glass_map, no borders
//   kind 7               game-over spiral        kind 11  theatre with curtains (moveCurtain)
//   kind 12              hole field              kind 13  basket court with tables and nets
#include "engine/scene/Sprite.hpp"

namespace engine {
class ClipNode;
class ColorLayer;
} // namespace engine

class DriftingLattice;

class BackgroundAnim : public engine::Sprite {
public:
    // A new autoreleased background of a kind, its animations already started; add it first.
    static BackgroundAnim* createBackgroundAnim(int kind);

    // Opens (1) or closes (any other value) the theatre curtains of kind 11 in 0.2 s; a no-op when
    // they already are in that state or the background has no curtains.
    void moveCurtain(int state);
    // Sends a planet on a new flight from off the right edge with a fresh random duration, distance
    // and height; it calls itself again when the planet has crossed the screen.
    void randomPlanet(engine::Node* planet);

    // Fits the background to a new window size: sizes, centred and stretched pictures, the tiles,
    // the space strip's pan and the curtains in their current state.
    void layoutForSize(engine::Size win) override;

    // After calm motion was switched on or off: the borders' swing and the board preview's pan stop
    // or start (nothing happens while the setting is as it was).
    void followMotion();

    // The kind this background was made with.
    int getKind() const { return kind_; }
    // The full-window colour layer at the bottom (nullptr for kinds 5 and 7). Scenes may add nodes
    // to it so that everything else of the background is drawn over them.
    engine::ColorLayer* getColorLayer() const { return colorLayer_; }
    // The scrolling space strip (kinds 8 to 10), else nullptr.
    engine::Node* getMovingLayer() const { return movingLayer_; }
    // The theatre, hole field, basket court or chest / game-over picture, else nullptr.
    engine::Sprite* getMainPicture() const { return mainPicture_; }
    // The rotating spiral (kinds 5 and 7), else nullptr.
    engine::Sprite* getSecondPicture() const { return secondPicture_; }
    // The left curtain (11), left hoop table (13) or left border (8, 9), else nullptr.
    engine::Sprite* getLeftPiece() const { return leftPiece_; }
    // The right curtain (11), right hoop table (13) or right border (8, 9), else nullptr.
    engine::Sprite* getRightPiece() const { return rightPiece_; }
    // The bottom border (8, 9), else nullptr.
    engine::Sprite* getBottomBorder() const { return bottomBorder_; }
    // The window-sized clip holding everything (nullptr for kinds 5 and 7).
    engine::ClipNode* getClipNode() const { return clipNode_; }
    // 0 = curtains closed (the start), 1 = open.
    int getCurtainState() const { return curtainState_; }
    // The board preview of the space kinds (nullptr for other kinds or when its map is missing).
    engine::Node* getBoardPreview() const { return boardPreview_; }

private:
    BackgroundAnim() = default;
    void build(int kind);
    void addColorLayer(engine::Color3 color);
    void buildTiles(const char* picture);
    // Pans the preview round the board, or holds it still under calm motion.
    void panBoardPreview(engine::Size win);
    void swingBorders();
    // Adds copies of the space picture to the strip until it covers a window this wide all through
    // its scroll; returns one copy's width.
    float fillSpaceStrip(float width);
    void placeCurtains(engine::Size win);
    void buildSpace(const char* glass, bool borders);
    void buildSpiral(const char* picture, const char* spiral);
    void buildTheatre();
    void buildBasketCourt();
    // A picture centred in the window and scaled to its width, added to the clip node.
    engine::Sprite* addCentredToWidth(const char* picture);

    engine::ColorLayer* colorLayer_ = nullptr;
    engine::Node* movingLayer_ = nullptr;
    engine::Sprite* mainPicture_ = nullptr;
    engine::Sprite* secondPicture_ = nullptr;
    engine::Sprite* leftPiece_ = nullptr;
    engine::Sprite* rightPiece_ = nullptr;
    engine::Sprite* bottomBorder_ = nullptr;
    engine::ClipNode* clipNode_ = nullptr;
    int curtainState_ = 0;
    int kind_ = 0;
    bool calm_ = false; // the calm motion setting the motion follows
    engine::Node* boardPreview_ = nullptr;
    engine::Sprite* glassPane_ = nullptr;
    const char* tilePicture_ = nullptr;
    DriftingLattice* tiles_ = nullptr;
};
