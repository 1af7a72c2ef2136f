#include "engine/drawing/SpriteFrame.hpp"

#include "engine/drawing/AtlasFrameList.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/Texture.hpp"

#include <algorithm>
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
    uint64_t lastUse = 0;
};

struct Cache {
    std::unordered_map<std::string, SpriteFrame*> frames; // made frames, each retained
    std::map<std::string, Atlas, std::less<>> atlases;    // by frame list name
    std::unordered_map<std::string, std::string> atlasOf; // frame name -> frame list name
    std::unordered_map<std::string, uint64_t> wholeFileUse;
    uint64_t uses = 0;
    uint64_t usesAtLastLook = 0; // pictures asked for since may still be held by a raw pointer
    size_t budget = SpriteFrameCache::kDefaultPictureBudget;
};

void makeRoomToLoad(size_t bytes);

Cache& cache() {
    static Cache c;
    // Every picture loaded from a file first makes room among the unused ones.
    static const bool roomMade = (TextureCache::setRoomMaker(makeRoomToLoad), true);
    (void)roomMade;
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
    cache().wholeFileUse.erase(name);
}

size_t bytesOf(const Texture* t) {
    return t ? static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4 : 0;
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
    atlas.lastUse = ++cache().uses;
    // The frames hold the texture now; the file cache need not.
    TextureCache::remove(atlas.picture);
}

// The picture of a loaded atlas, or nullptr.
Texture* pictureOf(const std::string& plist, const Atlas& atlas) {
    Texture* texture = nullptr;
    forEachOwnFrame(plist, atlas, [&](const AtlasFrame& f) {
        if (auto it = cache().frames.find(f.name); it != cache().frames.end() && !texture) {
            texture = it->second->texture();
        }
    });
    return texture;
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

bool wholeFile(const std::string& name) {
    return cache().atlasOf.count(name) == 0;
}

// Lets go of pictures nobody uses, the longest unused first, until the loaded pictures and `extra`
// bytes more fit the budget. While a picture is being loaded, those asked for since the last look
// stay: the code that asked may hold a frame it has not retained yet.
void makeRoom(size_t extra, bool look) {
    struct Unused {
        uint64_t lastUse;
        size_t bytes;
        std::string name; // of the atlas, or of the whole-file frame
        bool atlas;
    };
    std::vector<Unused> unusedPictures;
    size_t loaded = TextureCache::bytes();
    for (const auto& [plist, atlas] : cache().atlases) {
        if (atlas.loaded) {
            const size_t bytes = bytesOf(pictureOf(plist, atlas));
            loaded += bytes;
            if ((look || atlas.lastUse <= cache().usesAtLastLook) && unused(plist, atlas)) {
                unusedPictures.push_back({atlas.lastUse, bytes, plist, true});
            }
        }
    }
    for (const auto& [name, frame] : cache().frames) {
        if (wholeFile(name)) {
            const size_t bytes = bytesOf(frame->texture());
            loaded += bytes;
            if (frame->refCount() == 1 && (!frame->texture() || frame->texture()->refCount() == 1)) {
                auto use = cache().wholeFileUse.find(name);
                const uint64_t lastUse = use == cache().wholeFileUse.end() ? 0 : use->second;
                if (look || lastUse <= cache().usesAtLastLook) {
                    unusedPictures.push_back({lastUse, bytes, name, false});
                }
            }
        }
    }
    std::sort(unusedPictures.begin(), unusedPictures.end(),
              [](const Unused& a, const Unused& b) { return a.lastUse < b.lastUse; });
    for (const Unused& u : unusedPictures) {
        if (loaded + extra <= cache().budget) {
            break;
        }
        if (u.atlas) {
            Atlas& atlas = cache().atlases.find(u.name)->second;
            forEachOwnFrame(u.name, atlas, [](const AtlasFrame& f) { forgetMadeFrame(f.name); });
            atlas.loaded = false;
        } else {
            forgetMadeFrame(u.name);
        }
        loaded -= std::min(loaded, u.bytes);
    }
}

void makeRoomToLoad(size_t bytes) {
    makeRoom(bytes, false);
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
    auto owner = cache().atlasOf.find(key);
    if (auto it = cache().frames.find(key); it != cache().frames.end()) {
        if (owner != cache().atlasOf.end()) {
            cache().atlases.find(owner->second)->second.lastUse = ++cache().uses;
        } else {
            cache().wholeFileUse[key] = ++cache().uses;
        }
        return it->second;
    }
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
    cache().wholeFileUse[name] = ++cache().uses;
    auto [it, inserted] = cache().frames.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

void SpriteFrameCache::releaseUnused() {
    TextureCache::releaseUnused();
    makeRoom(0, true);
    cache().usesAtLastLook = cache().uses;
}

void SpriteFrameCache::setPictureBudget(size_t bytes) {
    cache().budget = bytes;
    releaseUnused();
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
    cache().wholeFileUse.clear();
}

} // namespace engine
