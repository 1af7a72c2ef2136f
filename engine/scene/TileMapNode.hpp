#pragma once
#include "engine/scene/Node.hpp"
#include "engine/services/TmxMap.hpp"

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

// A TMX map as a node: its content size is the map's pixel size, its layers are child nodes.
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

private:
    friend class TileLayerNode;
    TileMapNode() = default;
    TmxMap map_;
    std::vector<Texture*> textures_; // one per tileset (nullptr when its picture is missing)
    std::vector<TileLayerNode*> layers_;
};

} // namespace engine
