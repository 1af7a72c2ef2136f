/*
 * Turns picture files and surfaces into SDL textures and keeps the file ones by name. A file's
 * header is read first, room is made for its pixels, TextureFill supplies memory to decode into,
 * and finish() wraps the result as a Texture. TextureCache::get() runs these steps at once, while
 * prefetch() hands the decoding to a worker and parks the job in a pending list. The job enters
 * the cache when its name is next asked for, preloaded or removed. The lists and the stamp counter
 * have no lock, so all but the decoding belongs on the renderer's thread.
 */
#include "engine/drawing/Texture.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/PictureDecoder.hpp"
#include "engine/drawing/Renderer.hpp"

#include <SDL.h>
#include <algorithm>
#include <future>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

namespace engine {

// The pixels of a texture being made from a file. Where the renderer keeps a texture's pixels in
// process memory (SDL's software renderer) they are written straight into the texture, locked
// until finished; elsewhere into one buffer that is uploaded once and freed.
class TextureFill {
public:
    // nullptr when there is no renderer or SDL refuses.
    static std::unique_ptr<TextureFill> begin(int width, int height);
    ~TextureFill();
    TextureFill(const TextureFill&) = delete;
    TextureFill& operator=(const TextureFill&) = delete;

    uint8_t* pixels() const { return pixels_; }
    int pitch() const { return pitch_; }
    // The finished texture (autoreleased) with its opacity map; nullptr when SDL refuses.
    Texture* finish(PictureOpacity&& opacity);

private:
    TextureFill() = default;
    // Owned until finish() passes it to a Texture, and null from then on.
    SDL_Texture* sdl_ = nullptr;
    int width_ = 0, height_ = 0;
    bool locked_ = false;
    // Filled only where the texture is not locked; pixels_ then points into it.
    std::unique_ptr<uint8_t[]> staging_;
    uint8_t* pixels_ = nullptr;
    // Bytes from one row to the next. SDL chooses it for a locked texture, so rows may be wider
    // than width * 4.
    int pitch_ = 0;
};

namespace {

// SDL's software renderer keeps a streaming texture's pixels in process memory and hands them out
// when locked, without copying.
bool keepsPixelsInProcess(Renderer& renderer) {
    // A failed query counts as no, which leads to the staging buffer.
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer.sdlRenderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A file decoded ahead on a worker thread, straight into its texture.
struct PendingFile {
    std::string name, path;
    PictureFile file;
    std::unique_ptr<TextureFill> fill;
    PictureOpacity opacity;
    std::string error;
    // Declared last so that it is destroyed first: a future from std::async waits in its
    // destructor, so the worker is done before the file, fill and opacity it uses go.
    std::future<bool> decoded;
};

struct CachedFile {
    Texture* texture = nullptr; // retained
    // Asked for by get(); a file decoded ahead is kept for its first use until then.
    bool asked = false;
};

std::unordered_map<std::string, CachedFile>& files() {
    static std::unordered_map<std::string, CachedFile> cache;
    return cache;
}

std::vector<std::unique_ptr<PendingFile>>& pendingFiles() {
    static std::vector<std::unique_ptr<PendingFile>> pending;
    return pending;
}

// Returns a reference to the stored function pointer, so setRoomMaker() can assign through the
// call.
void (*&roomMaker())(size_t) {
    static void (*makeRoom)(size_t) = nullptr;
    return makeRoom;
}

// Lets the holder of the pictures make room for a texture from a file of this header.
void makeRoomFor(const PictureFile& file) {
    if (roomMaker() && file.error.empty()) {
        // The sides are widened before multiplying, so the product is not cut to 32 bits where
        // size_t is larger. A 1024x512 picture asks for 2097152 bytes.
        roomMaker()(static_cast<size_t>(file.header.width) * static_cast<size_t>(file.header.height) * 4);
    }
}

// The first stamp is 1, which leaves 0 free to mean no texture, as in a vacant slot of
// SoftwareRotation.
uint64_t nextStamp() {
    static uint64_t last = 0;
    return ++last;
}

// Waits for a file decoded ahead and makes its texture; nullptr when it failed (left to the usual
// load, which says why).
Texture* finishPending(PendingFile& job) {
    const bool decoded = job.decoded.get();
    // The worker reads these bytes, so they can be freed only after get() has returned. The header
    // stays.
    job.file.bytes = {};
    return decoded ? job.fill->finish(std::move(job.opacity)) : nullptr;
}

// Finishes the file decoded ahead under this name into the cache; false when there is none.
bool finishPendingNamed(const std::string& name) {
    auto& pending = pendingFiles();
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p->name == name; });
    if (it == pending.end()) {
        return false;
    }
    // Taken out of the list before finishing, so a failed job is not found again and the next
    // get() loads the file the usual way.
    std::unique_ptr<PendingFile> job = std::move(*it);
    pending.erase(it);
    if (Texture* t = finishPending(*job)) {
        t->retain();
        // Not yet asked for, so releaseUnused() leaves it alone until get() has returned it once.
        files().emplace(name, CachedFile{t, false});
    }
    return true;
}

} // namespace

std::unique_ptr<TextureFill> TextureFill::begin(int width, int height) {
    Renderer* renderer = Renderer::current();
    if (!renderer || width <= 0 || height <= 0) {
        return nullptr;
    }
    const bool pixelsInProcess = keepsPixelsInProcess(*renderer);
    std::unique_ptr<TextureFill> fill(new TextureFill());
    fill->width_ = width;
    fill->height_ = height;
    fill->sdl_ = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                   pixelsInProcess ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                   width, height);
    if (!fill->sdl_) {
        logError("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    if (pixelsInProcess) {
        void* pixels = nullptr;
        if (SDL_LockTexture(fill->sdl_, nullptr, &pixels, &fill->pitch_) != 0) {
            logError("cannot write a %dx%d texture: %s", width, height, SDL_GetError());
            return nullptr;
        }
        // Set only once the lock has succeeded; on the failing return above, the destructor
        // destroys the texture without unlocking it.
        fill->locked_ = true;
        fill->pixels_ = static_cast<uint8_t*>(pixels);
    } else {
        fill->pitch_ = width * 4;
        // With nothrow, a picture too large for memory ends in a logged line and nullptr instead
        // of an exception.
        fill->staging_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(fill->pitch_) * height]);
        if (!fill->staging_) {
            logError("out of memory for a %dx%d texture", width, height);
            return nullptr;
        }
        fill->pixels_ = fill->staging_.get();
    }
    return fill;
}

// Cleans up after a failed begin(), decode or upload. After a successful finish() both conditions
// are false, so the Texture keeps what it was given.
TextureFill::~TextureFill() {
    if (locked_) {
        SDL_UnlockTexture(sdl_);
    }
    if (sdl_) {
        SDL_DestroyTexture(sdl_);
    }
}

Texture* TextureFill::finish(PictureOpacity&& opacity) {
    if (locked_) {
        SDL_UnlockTexture(sdl_);
        locked_ = false;
    } else {
        const bool uploaded = SDL_UpdateTexture(sdl_, nullptr, staging_.get(), pitch_) == 0;
        // Freed whether or not the upload worked, since SDL has copied the pixels by now.
        staging_.reset();
        if (!uploaded) {
            logError("cannot fill a %dx%d texture: %s", width_, height_, SDL_GetError());
            return nullptr;
        }
    }
    // The exchange leaves sdl_ null, so that this object's destructor does not destroy the texture
    // now owned by t.
    Texture* t = Texture::adopt(std::exchange(sdl_, nullptr), width_, height_, opacity.opaque);
    // One bit per pixel: opaque or not. Lets each atlas frame know whether it needs blending.
    t->opaqueBits_ = std::move(opacity.bits);
    return t;
}

// Takes ownership of sdl. The blend mode set here and appliedBlend have to agree, as the latter
// records what the SDL texture currently has.
Texture* Texture::adopt(SDL_Texture* sdl, int width, int height, bool opaque) {
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    auto* t = new Texture();
    t->texture_ = sdl;
    t->width_ = width;
    t->height_ = height;
    t->opaque_ = opaque;
    t->appliedBlend = SDL_BLENDMODE_BLEND;
    t->stamp_ = nextStamp();
    return autoreleased(t);
}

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
    // No opacity bits are made on this path, so unless the caller says opaque, isRegionOpaque() is
    // false for every region.
    return adopt(sdl, surface->w, surface->h, opaque);
}

Texture* Texture::createUpdatable(int width, int height) {
    Renderer* renderer = Renderer::current();
    if (!renderer || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                         keepsPixelsInProcess(*renderer) ? SDL_TEXTUREACCESS_STREAMING
                                                                         : SDL_TEXTUREACCESS_STATIC,
                                         width, height);
    if (!sdl) {
        logError("cannot create a %dx%d picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return adopt(sdl, width, height, false);
}

// Whoever rewrites the pixels has to call this: copies kept under the old stamp would otherwise
// still pass for current.
void Texture::markChanged() {
    stamp_ = nextStamp();
}

Texture* Texture::createFromFile(std::string_view name) {
    const std::string path = FileSystem::fullPath(name);
    if (path.empty()) {
        return nullptr;
    }
    const PictureFile file = readPictureFile(path);
    // Room is made before the new texture exists, so old and new pictures need not be in memory
    // together.
    makeRoomFor(file);
    std::string error = file.error;
    if (error.empty()) {
        auto fill =
            TextureFill::begin(static_cast<int>(file.header.width), static_cast<int>(file.header.height));
        if (!fill) {
            // Silent here because begin() logs SDL and memory failures itself.
            return nullptr;
        }
        PictureOpacity opacity;
        if (decodePictureInto(file, fill->pixels(), fill->pitch(), opacity, error)) {
            return fill->finish(std::move(opacity));
        }
    }
    logError("cannot decode %s: %s", path.c_str(), error.c_str());
    return nullptr;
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
    // Without bits, or for a region reaching outside the texture, the answer is the cautious one:
    // draw with blending.
    if (opaqueBits_.empty() || x < 0 || y < 0 || x + w > width_ || y + h > height_) {
        return false;
    }
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            // Bits run row by row without padding, lowest bit first. In a texture 10 wide, row 2,
            // column 3 is pixel 23: byte 2, bit 7.
            const size_t i = static_cast<size_t>(row) * width_ + col;
            if (!(opaqueBits_[i >> 3] & (1u << (i & 7)))) {
                return false;
            }
        }
    }
    return true;
}

void TextureCache::prefetch(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (holds(name)) {
            continue;
        }
        const std::string path = FileSystem::fullPath(name);
        if (path.empty()) {
            continue;
        }
        auto job = std::make_unique<PendingFile>();
        job->file = readPictureFile(path);
        if (!decodesOnAnyThread(job->file)) {
            continue;
        }
        // The job is not in the pending list yet, so bytes() does not count it on top of the size
        // passed here.
        makeRoomFor(job->file);
        // The texture is made here, on the renderer's thread; only its pixels are written elsewhere.
        job->fill = TextureFill::begin(static_cast<int>(job->file.header.width),
                                       static_cast<int>(job->file.header.height));
        if (!job->fill) {
            continue;
        }
        job->name = name;
        job->path = path;
        // The worker keeps this plain pointer. It stays valid when the list grows, because only
        // the unique_ptr moves, not the job.
        PendingFile* p = job.get();
        p->decoded = std::async(std::launch::async, [p] {
            return decodePictureInto(p->file, p->fill->pixels(), p->fill->pitch(), p->opacity, p->error);
        });
        pendingFiles().push_back(std::move(job));
    }
}

void TextureCache::preload(const std::vector<std::string>& names) {
    // Starts every decode before waiting for the first, so the files are decoded side by side.
    prefetch(names);
    for (const std::string& name : names) {
        finishPendingNamed(name);
    }
}

bool TextureCache::holds(std::string_view name) {
    const std::string key(name);
    return files().count(key) != 0 || std::any_of(pendingFiles().begin(), pendingFiles().end(),
                                                  [&](const auto& p) { return p->name == key; });
}

// The caller gets the cache's own pointer and must retain it to keep it past a remove(),
// releaseUnused() or clear().
Texture* TextureCache::get(std::string_view name) {
    const std::string key(name);
    finishPendingNamed(key);
    if (auto it = files().find(key); it != files().end()) {
        it->second.asked = true;
        return it->second.texture;
    }
    Texture* t = Texture::createFromFile(name);
    if (!t) {
        Diagnostics::noteMissing(MissingKind::Picture, key);
        // Failures are not remembered, so each later call tries the file again.
        return nullptr;
    }
    // The new texture is autoreleased; this reference is what keeps it in the cache.
    t->retain();
    files().emplace(key, CachedFile{t, true});
    return t;
}

void TextureCache::remove(std::string_view name) {
    const std::string key(name);
    // A file still being decoded is waited for and finished first, so that it is dropped too.
    finishPendingNamed(key);
    if (auto it = files().find(key); it != files().end()) {
        // Gives up only the cache's reference. Sprite frames made from the picture keep it alive,
        // which the atlas loading relies on.
        it->second.texture->release();
        files().erase(it);
    }
}

void TextureCache::releaseUnused() {
    for (auto it = files().begin(); it != files().end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second.asked && it->second.texture->refCount() == 1) {
            it->second.texture->release();
            it = files().erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    // The workers write into textures: they finish before any texture goes.
    for (auto& job : pendingFiles()) {
        job->decoded.wait();
    }
    pendingFiles().clear();
    for (auto& [name, file] : files()) {
        file.texture->release();
    }
    files().clear();
}

size_t TextureCache::bytes() {
    size_t total = 0;
    for (const auto& [name, file] : files()) {
        total += static_cast<size_t>(file.texture->width()) * static_cast<size_t>(file.texture->height()) * 4;
    }
    // Pending files count in full, as their textures are allocated before decoding starts.
    // Pictures removed from the cache but held by frames do not count; SpriteFrameCache adds those
    // itself.
    for (const auto& job : pendingFiles()) {
        total +=
            static_cast<size_t>(job->file.header.width) * static_cast<size_t>(job->file.header.height) * 4;
    }
    return total;
}

void TextureCache::setRoomMaker(void (*makeRoom)(size_t bytes)) {
    // Replaces the function set before; nullptr turns room making off.
    roomMaker() = makeRoom;
}

size_t TextureCache::size() {
    return files().size() + pendingFiles().size();
}

} // namespace engine
