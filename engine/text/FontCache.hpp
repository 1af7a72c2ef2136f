#pragma once
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A shared open font. The cache may drop its own reference at any time; a holder keeps the font
// (and the file bytes under it) alive for as long as it needs it.
using FontHandle = std::shared_ptr<TTF_Font>;

// Fonts opened once per (file, pixel size, outline width). Each file is read once through the search
// paths and kept in memory; the least recently used fonts are closed when the cache grows past a small
// limit. A file that cannot be read or is not a font is counted once as a missing font and logged once;
// later requests for it fail at once.
class FontCache {
public:
    // The font of a file (name through the search paths, or an absolute path) at a pixel size, with
    // glyphs stroked by outline pixels (0 = plain); empty when the file is missing or broken.
    static FontHandle get(const std::string& file, int pixelSize, int outline = 0);
    // Closes the cache's fonts, forgets the file bytes and the failed names (tests, shutdown).
    static void clear();
    // Number of fonts the cache holds open.
    static size_t size();
    // Most fonts kept open at once.
    static constexpr size_t kCapacity = 48;
};

} // namespace engine
