#include "engine/drawing/Texture.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/PictureDecoder.hpp"
#include "engine/drawing/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <future>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::string, Texture*>& files() {
    static std::unordered_map<std::string, Texture*> cache;
    return cache;
}

uint64_t nextStamp() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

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
    t->appliedBlend = SDL_BLENDMODE_BLEND;
    t->stamp_ = nextStamp();
    return autoreleased(t);
}

Texture* Texture::createTarget(int width, int height) {
    Renderer* renderer = Renderer::current();
    if (!renderer || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
    if (!sdl) {
        logError("cannot create a %dx%d layer: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    auto* t = new Texture();
    t->texture_ = sdl;
    t->width_ = width;
    t->height_ = height;
    t->appliedBlend = SDL_BLENDMODE_BLEND;
    t->stamp_ = nextStamp();
    return autoreleased(t);
}

void Texture::markChanged() {
    stamp_ = nextStamp();
}

Texture* Texture::createFromFile(std::string_view name) {
    const std::string path = FileSystem::fullPath(name);
    if (path.empty()) {
        return nullptr;
    }
    DecodedPicture picture = decodePicture(path);
    if (!picture.surface) {
        logError("cannot decode %s: %s", path.c_str(), picture.error.c_str());
        return nullptr;
    }
    return createFromDecoded(std::move(picture));
}

Texture* Texture::createFromDecoded(DecodedPicture&& picture) {
    Texture* t = createFromSurface(picture.surface.get(), picture.opaque);
    if (t) {
        // One bit per pixel: opaque or not. Lets each atlas frame know whether it needs blending.
        t->opaqueBits_ = std::move(picture.opaqueBits);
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

void TextureCache::preload(const std::vector<std::string>& names) {
    struct Job {
        std::string key;
        std::future<DecodedPicture> picture;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names) {
        const std::string path = FileSystem::fullPath(name);
        const bool queued =
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == name; });
        if (files().count(name) || queued || path.empty() || !decodesOnAnyThread(path)) {
            continue;
        }
        jobs.push_back({name, std::async(std::launch::async, [path] { return decodePicture(path); })});
    }
    // Textures are made here, on the renderer's thread, in the order asked. A file that could not be
    // decoded is left for get(), which says why.
    for (Job& job : jobs) {
        DecodedPicture picture = job.picture.get();
        if (!picture.surface) {
            continue;
        }
        if (Texture* t = Texture::createFromDecoded(std::move(picture))) {
            t->retain();
            files().emplace(job.key, t);
        }
    }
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
    t->retain();
    files().emplace(key, t);
    return t;
}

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
