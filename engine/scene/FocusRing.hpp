#pragma once

namespace engine {

class Renderer;

// Draws the focus ring over the frame: a rounded band in the rim gold between two thin dark
// outlines (#2B2140), so it reads on purple boxes, green buttons and the night sky alike. Its
// strength swells gently with the focus pulse.
class FocusRing {
public:
    // Draws the ring of the focused node, when one shows.
    static void draw(Renderer& renderer);
    // Drops the ring pictures (before the renderer goes away).
    static void clear();
};

} // namespace engine
