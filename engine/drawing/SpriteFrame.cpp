#include "engine/drawing/SpriteFrame.hpp"

#include "engine/drawing/AtlasFrameList.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/Texture.hpp"

#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Atlas {
    std::string picture; // the picture file's name
    std::vector<AtlasFrame> frames;
    bool loaded = false; // its frames are made and hold the picture
    bool failed = false; // its picture could not be loaded (already said so)
};

struct Cache {
    std::unordered_map<std::string, SpriteFrame*> frames; // made frames, each retained
    std::map<std::string, Atlas, std::less<>> atlases;    // by frame list name
    std::unordered_map<std::string, std::string> atlasOf; // frame name -> frame list name
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string directoryOf(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

void forgetMadeFrame(const std::string& name) {
    if (auto f = cache().frames.find(name); f != cache().frames.end()) {
        f->second->release();
        cache().frames.erase(f);
    }
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture* texture, int x, int y, int width, int height) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    if (texture) {
        texture->retain();
        frame->opaque_ = texture->isRegionOpaque(x, y, width, height);
    }
    frame->x_ = x;
    frame->y_ = y;
    frame->width_ = width;
    frame->height_ = height;
    return autoreleased(frame);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) {
        texture_->release();
    }
}

namespace {

// The frame list of an atlas; nullopt (counted or logged once) when it cannot be read.
std::optional<AtlasFrameList> readAtlas(std::string_view plistName) {
    const auto text = FileSystem::readFile(plistName);
    if (!text) {
        Diagnostics::noteMissing(MissingKind::Picture, std::string(plistName));
        return std::nullopt;
    }
    std::string why;
    auto list = parseAtlasFrameList(*text, &why);
    if (!list) {
        logError("atlas %.*s: %s", static_cast<int>(plistName.size()), plistName.data(), why.c_str());
    }
    return list;
}

// The frames of this atlas that no later atlas has taken over by name.
template <typename Fn> void forEachOwnFrame(const std::string& plist, const Atlas& atlas, Fn&& fn) {
    for (const AtlasFrame& f : atlas.frames) {
        if (auto it = cache().atlasOf.find(f.name); it != cache().atlasOf.end() && it->second == plist) {
            fn(f);
        }
    }
}

// Makes the frames of a known atlas from its picture (loaded now unless decoded ahead).
void load(const std::string& plist, Atlas& atlas) {
    Texture* texture = TextureCache::get(atlas.picture);
    if (!texture) {
        atlas.failed = true;
        return;
    }
    forEachOwnFrame(plist, atlas, [&](const AtlasFrame& f) {
        if (f.x + f.width > texture->width() || f.y + f.height > texture->height()) {
            logError("atlas %s: frame %s lies outside its picture", plist.c_str(), f.name.c_str());
            return;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, f.x, f.y, f.width, f.height);
        frame->retain();
        forgetMadeFrame(f.name);
        cache().frames.emplace(f.name, frame);
    });
    atlas.loaded = true;
    // The frames hold the texture now; the file cache need not.
    TextureCache::remove(atlas.picture);
}

// True when nothing but this cache holds the atlas's frames or its picture.
bool unused(const std::string& plist, const Atlas& atlas) {
    Texture* texture = nullptr;
    int made = 0;
    bool held = false;
    forEachOwnFrame(plist, atlas, [&](const AtlasFrame& f) {
        auto it = cache().frames.find(f.name);
        if (it == cache().frames.end()) {
            return;
        }
        held = held || it->second->refCount() > 1;
        texture = it->second->texture();
        ++made;
    });
    return !held && (!texture || texture->refCount() == made);
}

} // namespace

bool SpriteFrameCache::addAtlas(std::string_view plistName) {
    auto list = readAtlas(plistName);
    if (!list) {
        return false;
    }
    const std::string plist(plistName);
    removeAtlas(plist);
    for (const AtlasFrame& f : list->frames) {
        forgetMadeFrame(f.name);
        cache().atlasOf[f.name] = plist;
    }
    Atlas& atlas = cache().atlases[plist];
    atlas.picture = directoryOf(plistName) + list->textureFileName;
    atlas.frames = std::move(list->frames);
    return true;
}

void SpriteFrameCache::addAtlases(const std::vector<std::string_view>& plistNames) {
    for (std::string_view plist : plistNames) {
        addAtlas(plist);
    }
}

void SpriteFrameCache::prefetchAtlases(const std::vector<std::string_view>& plistNames) {
    std::vector<std::string> pictures;
    for (std::string_view plist : plistNames) {
        if (auto it = cache().atlases.find(plist);
            it != cache().atlases.end() && !it->second.loaded && !it->second.failed) {
            pictures.push_back(it->second.picture);
        }
    }
    TextureCache::prefetch(pictures);
}

void SpriteFrameCache::prefetchFrames(const std::vector<std::string_view>& frameNames) {
    std::vector<std::string_view> plists;
    for (std::string_view name : frameNames) {
        if (auto it = cache().atlasOf.find(std::string(name)); it != cache().atlasOf.end()) {
            plists.push_back(it->second);
        }
    }
    prefetchAtlases(plists);
}

void SpriteFrameCache::removeAtlas(std::string_view plistName) {
    auto it = cache().atlases.find(plistName);
    if (it == cache().atlases.end()) {
        return;
    }
    const std::string plist = it->first;
    for (const AtlasFrame& f : it->second.frames) {
        if (auto owner = cache().atlasOf.find(f.name);
            owner != cache().atlasOf.end() && owner->second == plist) {
            forgetMadeFrame(f.name);
            cache().atlasOf.erase(owner);
        }
    }
    cache().atlases.erase(it);
}

bool SpriteFrameCache::isAtlasLoaded(std::string_view plistName) {
    auto it = cache().atlases.find(plistName);
    return it != cache().atlases.end() && it->second.loaded;
}

SpriteFrame* SpriteFrameCache::get(std::string_view name) {
    const std::string key(name);
    if (auto it = cache().frames.find(key); it != cache().frames.end()) {
        return it->second;
    }
    auto owner = cache().atlasOf.find(key);
    if (owner == cache().atlasOf.end()) {
        return nullptr;
    }
    auto atlas = cache().atlases.find(owner->second);
    if (atlas->second.loaded || atlas->second.failed) {
        return nullptr; // a frame that lay outside its picture, or a picture that would not load
    }
    load(atlas->first, atlas->second);
    auto it = cache().frames.find(key);
    return it == cache().frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::add(const std::string& name, SpriteFrame* frame) {
    frame->retain();
    auto [it, inserted] = cache().frames.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

void SpriteFrameCache::releaseUnused() {
    for (auto& [plist, atlas] : cache().atlases) {
        if (atlas.loaded && unused(plist, atlas)) {
            forEachOwnFrame(plist, atlas, [](const AtlasFrame& f) { forgetMadeFrame(f.name); });
            atlas.loaded = false;
        }
    }
    // Whole-file frames: the frame and its picture held by nothing else.
    for (auto it = cache().frames.begin(); it != cache().frames.end();) {
        SpriteFrame* frame = it->second;
        const bool wholeFile = cache().atlasOf.count(it->first) == 0;
        if (wholeFile && frame->refCount() == 1 && (!frame->texture() || frame->texture()->refCount() == 1)) {
            frame->release();
            it = cache().frames.erase(it);
        } else {
            ++it;
        }
    }
    TextureCache::releaseUnused();
}

size_t SpriteFrameCache::size() {
    size_t known = cache().atlasOf.size();
    for (const auto& [name, frame] : cache().frames) {
        known += cache().atlasOf.count(name) == 0 ? 1 : 0;
    }
    return known;
}

void SpriteFrameCache::clear() {
    for (auto& [name, frame] : cache().frames) {
        frame->release();
    }
    cache().frames.clear();
    cache().atlases.clear();
    cache().atlasOf.clear();
}

} // namespace engine
