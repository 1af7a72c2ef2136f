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

struct Cache {
    std::unordered_map<std::string, SpriteFrame*> frames; // each retained
    std::map<std::string, std::vector<std::string>, std::less<>> atlasFrames;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string directoryOf(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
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

std::string pictureOf(std::string_view plistName, const AtlasFrameList& list) {
    return directoryOf(plistName) + list.textureFileName;
}

// Adds the frames of a read atlas from its picture (loaded now unless it already is).
bool addFrames(std::string_view plistName, const AtlasFrameList& list) {
    const std::string picture = pictureOf(plistName, list);
    Texture* texture = TextureCache::get(picture);
    if (!texture) {
        return false;
    }
    auto& names = cache().atlasFrames[std::string(plistName)];
    for (const AtlasFrame& f : list.frames) {
        if (f.x + f.width > texture->width() || f.y + f.height > texture->height()) {
            logError("atlas %.*s: frame %s lies outside its picture", static_cast<int>(plistName.size()),
                     plistName.data(), f.name.c_str());
            continue;
        }
        SpriteFrameCache::add(f.name, SpriteFrame::create(texture, f.x, f.y, f.width, f.height));
        names.push_back(f.name);
    }
    // The frames hold the texture now; the file cache need not.
    TextureCache::remove(picture);
    return true;
}

} // namespace

bool SpriteFrameCache::addAtlas(std::string_view plistName) {
    const auto list = readAtlas(plistName);
    return list && addFrames(plistName, *list);
}

void SpriteFrameCache::addAtlases(const std::vector<std::string_view>& plistNames) {
    // The atlas pictures are decoded side by side first, so that adding the frames finds them loaded.
    std::vector<std::pair<std::string_view, AtlasFrameList>> lists;
    std::vector<std::string> pictures;
    for (std::string_view plist : plistNames) {
        if (auto list = readAtlas(plist)) {
            pictures.push_back(pictureOf(plist, *list));
            lists.emplace_back(plist, std::move(*list));
        }
    }
    TextureCache::preload(pictures);
    for (const auto& [plist, list] : lists) {
        addFrames(plist, list);
    }
}

void SpriteFrameCache::removeAtlas(std::string_view plistName) {
    auto it = cache().atlasFrames.find(plistName);
    if (it == cache().atlasFrames.end()) {
        return;
    }
    for (const auto& name : it->second) {
        if (auto f = cache().frames.find(name); f != cache().frames.end()) {
            f->second->release();
            cache().frames.erase(f);
        }
    }
    cache().atlasFrames.erase(it);
}

SpriteFrame* SpriteFrameCache::get(std::string_view name) {
    auto it = cache().frames.find(std::string(name));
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

size_t SpriteFrameCache::size() {
    return cache().frames.size();
}

void SpriteFrameCache::clear() {
    for (auto& [name, frame] : cache().frames) {
        frame->release();
    }
    cache().frames.clear();
    cache().atlasFrames.clear();
}

} // namespace engine
