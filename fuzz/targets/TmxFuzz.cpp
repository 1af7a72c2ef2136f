// Tile maps: XML, CSV, base64, zlib and gzip layers; every layer read must stay in bounds.
#include "engine/services/TmxMap.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto map = engine::parseTmx({reinterpret_cast<const char*>(data), size});
    if (!map) {
        return 0;
    }
    for (const auto& layer : map->layers) {
        // Both factors are widened before multiplying, so the product of two large int sizes is
        // not computed in int.
        if (layer.gids.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height)) {
            std::abort();
        }
        // The loops go one cell past each edge: a layer 3 wide and 2 high is asked for x -1 to 3
        // and y -1 to 2.
        for (int y = -1; y <= layer.height; ++y) {
            for (int x = -1; x <= layer.width; ++x) {
                const uint32_t gid = layer.gidAt(x, y);
                (void)map->propertiesOf(gid);
                (void)map->tilesetFor(gid);
            }
        }
    }
    (void)map->tilePosition(map->width - 1, map->height - 1);
    return 0;
}
