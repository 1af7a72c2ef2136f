#pragma once
#include "engine/scene/Node.hpp"
#include "engine/services/TmxMap.hpp"
#include "engine/scene/TileMapCache.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Texture;
class TileMapNode;

// One tile layer of a map, drawn as a child of the map node (layers in file order).
class TileLayerNode : public Node {
public:
    // The tile id at a tile coordinate (flip bits masked off); 0 outside or empty.
    uint32_t getTileGIDAt(int x, int y) const;
    // Puts a tile id at a tile coordinate; ignored outside the layer.
    void setTileGID(uint32_t gid, int x, int y);
    // Empties a tile.
    void removeTileAt(int x, int y) { setTileGID(0, x, y); }
    // Map-space position of a tile coordinate (bottom-left corner of its cell).
    Vec2 getPositionAt(int x, int y) const;
    int getLayerWidth() const;
    int getLayerHeight() const;
    const std::string& getLayerName() const;

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) override;

private:
    friend class TileMapNode;
    TileLayerNode(TileMapNode* map, size_t index) : map_(map), index_(index) {}
    TmxLayer& layer() const;
    TileMapNode* map_; // the parent that owns the map data
    size_t index_;
};

// A TMX map as a node: its content size is the map's pixel size, its layers are child nodes. The
// visible layers at the start of its children are drawn from a cache (TileMapCache.hpp) that
// follows every tile change; the nodes after them (tokens) are drawn as usual.
class TileMapNode : public Node {
public:
    // Loads a map through the search paths; nullptr (logged, counted) when it cannot be read.
    static TileMapNode* create(std::string_view fileName);
    ~TileMapNode() override;

    // The layer of that name, or nullptr.
    TileLayerNode* getLayer(std::string_view name) const;
    // The properties of a tile id (empty when it has none).
    TmxProperties getPropertiesForGID(uint32_t gid) const { return map_.propertiesOf(gid); }
    // Map size in tiles and the size of one tile cell, in pixels.
    int getMapWidth() const { return map_.width; }
    int getMapHeight() const { return map_.height; }
    Size getTileSize() const { return {float(map_.tileWidth), float(map_.tileHeight)}; }
    const TmxMap& data() const { return map_; }

    // Draws the cached layers anew from their tiles at the next frame (as after a change of the
    // tileset pictures).
    void invalidateCache() { cache_.invalidate(); }
    // Number of chunk pictures its layer cache holds (tests).
    size_t getCacheChunkCount() const { return cache_.chunkCount(); }

private:
    friend class TileLayerNode;
    TileMapNode() : cache_(map_, textures_) {}
    // Draws the layer as part of the cached run it belongs to; false when it must be drawn tile by
    // tile.
    bool drawCached(const TileLayerNode& layer, Renderer& renderer, const Affine& world, uint8_t opacity,
                    Color3 color);
    TmxMap map_;
    std::vector<Texture*> textures_; // one per tileset (nullptr when its picture is missing)
    std::vector<TileLayerNode*> layers_;
    TileMapCache cache_;
    std::vector<size_t> cachedRun_; // layers the cache draws this frame
    bool cacheServed_ = false;      // the first layer of the run was drawn from the cache
};

} // namespace engine
