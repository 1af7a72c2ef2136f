#pragma once
// The baseline of a captured frame: the same pictures turned once into their cheapest plain SDL calls
// (the engine's own choice of call per quad; modulation and blend set only where they change), then
// replayed as fast as SDL allows, with none of the scene's own work.
#include "bench/RecordingRenderer.hpp"
#include "engine/drawing/SdlDrawCall.hpp"

#include <SDL.h>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace kqbench {

class SdlReplay {
public:
    // Prepares the calls of a captured frame for the current Director renderer; retains the
    // textures it draws.
    explicit SdlReplay(const std::vector<RecordedOp>& ops);
    ~SdlReplay();
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;

    // Draws the frame with plain SDL calls. Texture modulation ends as the engine's cache expects.
    void replay() const;
    // Number of SDL drawing calls per frame.
    size_t calls() const { return calls_.size(); }

private:
    struct Call {
        enum class Kind {
            Clear,
            Copy,
            CopyEx,
            Geometry,
            Fill,
            Clip,
            Unclip,
            ColorMod,
            AlphaMod,
            Blend,
            DrawBlend
        };
        Kind kind;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        SDL_Rect clip{};
        int blend = 0;
        int vertexIndex = 0; // Geometry: first of four vertices
    };
    void addTexture(const engine::TextureQuad& q, const engine::Rect& visible);
    void addRect(const engine::Affine& world, engine::Size size, engine::Color4 color);
    struct TextureState {
        SDL_Color mod; // colour and alpha modulation
        int blend;
    };
    // Records the calls that bring a texture from its state so far (initial when first seen) to this one.
    void setState(SDL_Texture* t, const TextureState& initial, SDL_Color mod, int blend);
    std::vector<Call> calls_;
    std::vector<SDL_Vertex> vertices_;
    // What SDL holds for each texture drawn while the calls are being prepared.
    std::unordered_map<SDL_Texture*, TextureState> state_;
    std::vector<engine::Texture*> retained_; // the engine's textures drawn
    std::vector<SDL_Texture*> transformed_;  // pictures transformed once, owned
    SDL_Renderer* renderer_;
    engine::PixelMapping mapping_;
    int drawBlend_ = -1;
};

} // namespace kqbench
