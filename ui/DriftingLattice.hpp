#pragma once
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/Node.hpp"

#include <functional>

namespace engine {
class Sprite;
class Texture;
} // namespace engine

// A diagonal lattice of tiles, each turned by 45 degrees, over a plain colour, filling the window:
// rows one step apart, every other row shifted by half a step. The pattern repeats every step across
// and every two rows up; the node's position is its offset counted in those periods (x right, y
// up), so moving the node makes it drift, and a jump by whole periods cannot be seen.
//
// The colour and the tiles of one period are drawn once into a picture of their own, whole output
// pixels wide and high, then copied side by side without blending: a frame of the drifting
// pattern costs plain copies of the window's pixels instead of blending every turned tile.
class DriftingLattice : public engine::Node {
public:
    // A lattice of a tile picture, step design units apart, over a colour; autoreleased.
    static DriftingLattice* create(const char* picture, engine::Color3 color, float step);
    ~DriftingLattice() override;

    void draw(engine::Renderer& renderer, const engine::Affine& world, uint8_t opacity,
              engine::Color3 color) override;

private:
    DriftingLattice() = default;
    // The period's size in output pixels at that scale: a whole, even number of pixels across (the
    // shifted rows sit half of it over) and two rows high.
    void periodPixels(float scale, int& width, int& height) const;
    // Draws the period picture anew when the scale or the tile's pixels changed; false when the
    // renderer cannot draw into pictures.
    bool paintCell(engine::Renderer& renderer);
    // Hands on every tile reaching into a pixel rectangle (width × height at that scale, y down);
    // (originX, originY), relative to its top-left corner, is where a period starts: a row whose
    // tiles sit half a step right of it. The quads are in design units whose origin is the
    // rectangle's top-left corner (pixel (x, y) at design (x, -y) / scale).
    void forEachTile(float scale, int originX, int originY, int width, int height,
                     const std::function<void(const engine::TextureQuad&)>& use);

    engine::Sprite* tile_ = nullptr; // retained, never added: it only gives the tile's picture and turn
    engine::Color3 color_;
    float step_ = 0.0f;
    engine::Texture* cell_ = nullptr; // retained
    float cellScale_ = 0.0f;
    uint64_t tileStamp_ = 0;
};
