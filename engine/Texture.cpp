/*
 * Turns surfaces and image files into SDL textures and keeps the loaded ones by name. A load goes
 * from path lookup through decoding and conversion to one pixel layout, where opaque pixels are
 * recorded as bits, and ends with the upload to the current renderer. The cache owns one reference
 * to each texture it stores and gives it back when the name is removed or the cache is cleared. A
 * failed load returns null and is not stored, so the next request for that name tries again.
 */
#include "engine/Texture.hpp"

#include "engine/Diagnostics.hpp"
#include "engine/FileSystem.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::string, Texture*>& files() {
    static std::unordered_map<std::string, Texture*> cache;
    return cache;
}

} // namespace

// The surface stays the caller's to free. Nothing can be created before there is a current
// renderer.
Texture* Texture::createFromSurface(SDL_Surface* surface, bool opaque) {
    Renderer* renderer = Renderer::current();
    if (!renderer || !surface) {
        return nullptr;
    }
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer->sdlRenderer(), surface);
    if (!sdl) {
        logError("cannot create a texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    auto* t = new Texture();
    t->texture_ = sdl;
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->opaque_ = opaque;
    // Records the mode just set on the SDL texture, so code that changes it for a while can put it
    // back.
    t->appliedBlend = SDL_BLENDMODE_BLEND;
    return autoreleased(t);
}

Texture* Texture::createFromFile(std::string_view name) {
    const std::string path = FileSystem::fullPath(name);
    if (path.empty()) {
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logError("cannot decode %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // A fixed layout puts alpha in the top byte of each 32-bit pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        logError("cannot convert %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    // One bit per pixel: opaque or not. Lets each atlas frame know whether it needs blending.
    std::vector<uint8_t> bits(static_cast<size_t>((argb->w * argb->h + 7) / 8), 0);
    bool allOpaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the pixel
        // data.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) == 0xff) {
                // Bits are numbered without row padding. In a picture 10 wide, pixel (3, 2) is bit
                // 23: byte 2, mask 1 << 7. isRegionOpaque() must use the same numbering.
                const size_t i = static_cast<size_t>(y) * argb->w + x;
                bits[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
            } else {
                allOpaque = false;
            }
        }
    }
    SDL_UnlockSurface(argb);
    Texture* t = createFromSurface(argb, allOpaque);
    SDL_FreeSurface(argb);
    if (t) {
        t->opaqueBits_ = std::move(bits);
    }
    return t;
}

Texture::~Texture() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

bool Texture::isRegionOpaque(int x, int y, int w, int h) const {
    if (opaque_) {
        return true;
    }
    // A texture made straight from a surface has no bits, and a region may reach outside the
    // picture; both count as not opaque, so the answer errs towards blending.
    if (opaqueBits_.empty() || x < 0 || y < 0 || x + w > width_ || y + h > height_) {
        return false;
    }
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            const size_t i = static_cast<size_t>(row) * width_ + col;
            if (!(opaqueBits_[i >> 3] & (1u << (i & 7)))) {
                return false;
            }
        }
    }
    return true;
}

Texture* TextureCache::get(std::string_view name) {
    const std::string key(name);
    if (auto it = files().find(key); it != files().end()) {
        return it->second;
    }
    Texture* t = Texture::createFromFile(name);
    if (!t) {
        Diagnostics::noteMissing(MissingKind::Picture, key);
        return nullptr;
    }
    // The texture comes back autoreleased, so the cache takes its own reference before storing the
    // pointer.
    t->retain();
    files().emplace(key, t);
    return t;
}

// Gives up the cache's reference only, so a texture retained elsewhere lives on. An unknown name
// is ignored.
void TextureCache::remove(std::string_view name) {
    if (auto it = files().find(std::string(name)); it != files().end()) {
        it->second->release();
        files().erase(it);
    }
}

void TextureCache::clear() {
    for (auto& [name, t] : files()) {
        t->release();
    }
    files().clear();
}

size_t TextureCache::size() {
    return files().size();
}

} // namespace engine
