#pragma once
#include "engine/base/Types.hpp"
#include "engine/services/TmxMap.hpp"

#include <SDL.h>
#include <vector>

namespace engine {

class Renderer;
class Texture;

// The tile layers of a map drawn once into pictures of their own and then only copied: a board
// frame becomes a few large copies instead of thousands of tiles. The pictures are chunks no larger
// than the renderer's largest texture. A changed tile has only its own area drawn anew; a new
// output scale (the window was resized) draws everything anew.
//
// Layers are drawn into a transparent picture, where SDL's blending leaves colours multiplied by
// their opacity; the painted area is then turned back into plain colours, so copying the chunk over
// the scene blends as the tiles themselves would have (within the rounding of 8-bit channels).
// Each chunk is copied in blocks: opaque ones without blending (a plain memory copy on the software
// renderer), empty ones not at all, only the soft edges blended. The seams where tiles meet inside
// the map are made opaque, so that only the map's outline lets what lies beneath show.
class TileMapCache {
public:
    // Caches the given layers of a map whose tilesets have these textures (nullptr = missing).
    TileMapCache(const TmxMap& map, const std::vector<Texture*>& textures) : map_(map), textures_(textures) {}
    ~TileMapCache();
    TileMapCache(const TileMapCache&) = delete;
    TileMapCache& operator=(const TileMapCache&) = delete;

    // Draws the layers (indices in drawing order) through a world transform. False when the cache
    // cannot stand in for tile-by-tile drawing here (a rotated or scaled map, no drawable textures),
    // and the caller draws the tiles itself.
    bool draw(Renderer& renderer, const Affine& world, const std::vector<size_t>& layers);
    // A tile changed from one id to another: the area of both pictures is drawn anew next time.
    void tileChanged(int x, int y, uint32_t oldGid, uint32_t newGid);
    // Everything is drawn anew next time.
    void invalidate();
    // Number of chunk pictures held now.
    size_t chunkCount() const { return chunks_.size(); }

    // Caching on (default) or off for every map: off draws tile by tile (benchmarks, tests).
    static void setEnabled(bool enabled);
    static bool isEnabled();

private:
    // Pixel rectangles are relative to the top-left corner of the map's box, y down.
    // A run of blocks of one kind, in the chunk's own pixels.
    struct Piece {
        SDL_Rect rect{};
        bool opaque = false;
    };
    struct Chunk {
        Texture* texture = nullptr; // retained
        SDL_Rect rect{};
        std::vector<uint8_t> opaque;  // one bit per pixel
        std::vector<uint8_t> visible; // one bit per pixel: not fully transparent
        std::vector<uint8_t> blocks;  // the kind of each block: empty, soft or opaque
        std::vector<Piece> pieces;    // what a frame copies
    };
    bool tileRect(int x, int y, uint32_t gid, SDL_Rect& out) const;
    bool build(Renderer& renderer);
    // Draws the tiles that reach into area (map pixels) at its top-left corner.
    void drawTiles(SDL_Renderer* sdl, const SDL_Rect& area) const;
    void paint(SDL_Renderer* sdl, const SDL_Rect& area);
    // Brings the kinds of the blocks a painted part touched up to date, and the pieces with them.
    static void planPieces(Chunk& chunk, const SDL_Rect& changed);
    void releaseChunks();

    const TmxMap& map_;
    const std::vector<Texture*>& textures_;
    std::vector<size_t> layers_; // the layers the chunks hold
    float scale_ = 0.0f;         // output pixels per map pixel the chunks were drawn at
    SDL_Rect bounds_{};          // of every tile picture
    std::vector<Chunk> chunks_;
    std::vector<SDL_Rect> dirty_;
    bool invalid_ = true;
};

} // namespace engine
