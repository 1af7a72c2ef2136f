/*
 * Loads a tile map and builds one child node per map layer, then draws those layers either from a
 * shared cache of painted chunks or tile by tile. The layer nodes hold no tiles: they read and
 * write the map data of their parent by index, and a changed tile is reported to the cache. On
 * each draw a layer first asks its parent whether the cache has covered it, and the first layer of
 * a cacheable run paints for the whole run. That makes the drawing order of the children part of
 * the contract.
 */
#include "engine/scene/TileMapNode.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TileMapNode* TileMapNode::create(std::string_view fileName) {
    auto data = loadTmx(fileName);
    if (!data) {
        return nullptr;
    }
    auto* node = new TileMapNode();
    node->map_ = std::move(*data);
    node->setAnchorPoint({0, 0});
    node->setContentSize(node->map_.pixelSize());
    // Tileset pictures are named relative to the map file.
    const auto slash = fileName.rfind('/');
    // The slash is kept: "maps/a.tmx" gives "maps/", so the picture "t.png" is looked up as
    // "maps/t.png". A name without a slash gives an empty prefix.
    const std::string dir = slash == std::string_view::npos ? "" : std::string(fileName.substr(0, slash + 1));
    for (const auto& ts : node->map_.tilesets) {
        Texture* t = TextureCache::get(dir + ts.image);
        if (t) {
            t->retain();
        }
        // A missing picture is stored as nullptr, because a texture is found by its tileset's
        // index and a skipped entry would shift all later ones.
        node->textures_.push_back(t);
    }
    for (size_t i = 0; i < node->map_.layers.size(); ++i) {
        auto* layer = autoreleased(new TileLayerNode(node, i));
        layer->setAnchorPoint({0, 0});
        layer->setContentSize(node->getContentSize());
        layer->setName(node->map_.layers[i].name);
        node->addChild(layer, static_cast<int>(i));
        node->layers_.push_back(layer);
    }
    return autoreleased(node);
}

TileMapNode::~TileMapNode() {
    for (Texture* t : textures_) {
        if (t) {
            t->release();
        }
    }
}

// With duplicate names the lowest layer wins; nullptr when none matches.
TileLayerNode* TileMapNode::getLayer(std::string_view name) const {
    for (TileLayerNode* l : layers_) {
        if (l->getLayerName() == name) {
            return l;
        }
    }
    return nullptr;
}

TmxLayer& TileLayerNode::layer() const {
    return map_->map_.layers[index_];
}

uint32_t TileLayerNode::getTileGIDAt(int x, int y) const {
    return layer().gidAt(x, y);
}

void TileLayerNode::setTileGID(uint32_t gid, int x, int y) {
    const uint32_t old = layer().gidAt(x, y);
    layer().setGid(x, y, gid);
    // The id is read back from the map, so the cache compares what is really stored; if nothing
    // changed it ignores the call.
    map_->cache_.tileChanged(x, y, old, layer().gidAt(x, y));
}

Vec2 TileLayerNode::getPositionAt(int x, int y) const {
    return map_->map_.tilePosition(x, y);
}

int TileLayerNode::getLayerWidth() const {
    return layer().width;
}

int TileLayerNode::getLayerHeight() const {
    return layer().height;
}

const std::string& TileLayerNode::getLayerName() const {
    return layer().name;
}

// Returns true when the layer is already on the screen through the cache and must not draw itself.
// With three layers of which the middle one is half transparent, the run is just the first: the
// other two get false and draw their own tiles.
bool TileMapNode::drawCached(const TileLayerNode& layer, Renderer& renderer, const Affine& world,
                             uint8_t opacity, Color3 color) {
    // The run: visible layers drawn as placed, back to back from the first child on.
    cachedRun_.clear();
    for (Node* child : getChildren()) {
        auto* l = dynamic_cast<TileLayerNode*>(child);
        // The cache paints the whole run in one go, so a layer above some other node cannot join
        // it: it would end up beneath that node.
        if (!l || child->getLocalZOrder() < 0) {
            break;
        }
        // A hidden layer paints nothing, so the layers on both sides of it can still share one
        // run.
        if (!l->isVisible()) {
            continue;
        }
        if (l->getOpacity() != 255 || l->getPosition() != Vec2{} || l->getScaleX() != 1.0f ||
            l->getScaleY() != 1.0f || l->getRotation() != 0.0f || !(l->getColor() == Color3::white())) {
            break;
        }
        // The run is also the cache's key: showing or hiding a layer changes the list, and the
        // chunks are then built anew.
        cachedRun_.push_back(l->index_);
    }
    if (std::find(cachedRun_.begin(), cachedRun_.end(), layer.index_) == cachedRun_.end()) {
        return false;
    }
    // The cache takes neither opacity nor tint, so both must be neutral here. The result is kept
    // in cacheServed_ for the later layers, which relies on the first one being drawn before them.
    if (layer.index_ == cachedRun_.front()) {
        // The first layer of the run draws them all; the others follow what it could do.
        cacheServed_ = TileMapCache::isEnabled() && opacity == 255 && color == Color3::white() &&
                       cache_.draw(renderer, world, cachedRun_);
    }
    return cacheServed_;
}

void TileLayerNode::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) {
    if (opacity == 0 || map_->drawCached(*this, renderer, world, opacity, color)) {
        return;
    }
    const TmxMap& map = map_->map_;
    const TmxLayer& l = layer();
    // Only the rows and columns that can reach the visible part of the screen; tall tiles rise up to
    // a few rows above their cell, so the range is widened.
    const Rect local = world.inverse().applyToRect(renderer.visibleWorldRect());
    const float th = static_cast<float>(map.tileHeight), tw = static_cast<float>(map.tileWidth);
    const bool staggered = map.orientation == TmxOrientation::Staggered;
    const float rowStep = staggered ? th / 2.0f : th;
    const int maxTileRise = 8; // rows of rise allowed for tall pictures
    // Rows count from the top while y points up, hence the distance from the map's upper edge.
    // With a map 640 high, a row step of 32 and a visible top at 400, 240 / 32 = 7.5 gives row 7,
    // less 2 is 5.
    const int yMin =
        std::max(0, static_cast<int>(std::floor((map.pixelSize().height - local.maxY()) / rowStep)) - 2);
    const int yMax = std::min(l.height - 1,
                              static_cast<int>(std::ceil((map.pixelSize().height - local.minY()) / rowStep)) +
                                  maxTileRise);
    // With tiles 64 wide and a visible left edge at 200, 3.125 gives column 3, less 1 is 2. A view
    // wholly beside the map leaves the range empty, and the loops do nothing.
    const int xMin = std::max(0, static_cast<int>(std::floor(local.minX() / tw)) - 1);
    const int xMax = std::min(l.width - 1, static_cast<int>(std::ceil(local.maxX() / tw)) + 1);
    TextureQuad q;
    q.color = color;
    q.opacity = opacity;
    // Top rows first so that lower rows, nearer the viewer, cover them.
    for (int y = yMin; y <= yMax; ++y) {
        for (int x = xMin; x <= xMax; ++x) {
            const uint32_t gid = l.gidAt(x, y);
            if (gid == 0) {
                continue;
            }
            const TmxTileset* ts = map.tilesetFor(gid);
            if (!ts) {
                continue;
            }
            // The tileset's offset in the map's array is the index of its texture.
            Texture* texture = map_->textures_[static_cast<size_t>(ts - map.tilesets.data())];
            if (!texture) {
                continue;
            }
            // Ids run across all tilesets; with a firstGid of 101, gid 105 is the tileset's own
            // tile 4.
            const TmxImageRect r = ts->tileRect(static_cast<int>(gid) - ts->firstGid);
            if (r.width <= 0) {
                continue;
            }
            const Vec2 p = map.tilePosition(x, y);
            q.texture = texture;
            q.srcX = r.x;
            q.srcY = r.y;
            q.srcW = r.width;
            q.srcH = r.height;
            q.width = static_cast<float>(r.width);
            q.height = static_cast<float>(r.height);
            Affine at;
            at.tx = p.x;
            at.ty = p.y;
            // The tile's offset is in map units, so it is applied before the world transform and
            // follows the map's scale and rotation.
            q.world = world * at;
            renderer.drawTexture(q);
        }
    }
}

} // namespace engine
