/*
 * Turns property-list atlases into named, reference-counted frames that share a texture. addAtlas
 * reads the list, fetches the picture, checks each rectangle and stores a frame for it through
 * add. The cache holds one reference per stored frame, and each frame holds one on its texture.
 * The names loaded per atlas are kept so that removeAtlas can later drop those entries.
 */
#include "engine/SpriteFrame.hpp"

#include "engine/Diagnostics.hpp"
#include "engine/FileSystem.hpp"
#include "engine/Log.hpp"
#include "engine/Texture.hpp"

#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Cache {
    // The map holds raw pointers, so erasing or replacing an entry must be paired with a release.
    std::unordered_map<std::string, SpriteFrame*> frames; // each retained
    // The transparent std::less<> lets removeAtlas search by string_view without building a
    // string.
    std::map<std::string, std::vector<std::string>, std::less<>> atlasFrames;
};

Cache& cache() {
    static Cache c;
    return c;
}

// "{{x,y},{w,h}}" -> four integers.
bool parseFrameRect(const char* text, int& x, int& y, int& w, int& h) {
    // Blanks in the pattern match any amount of white space, including none: "{{2,4},{30,40}}"
    // yields 2, 4, 30 and 40. Fewer than four numbers counts as failure.
    return std::sscanf(text, " { { %d , %d } , { %d , %d } }", &x, &y, &w, &h) == 4;
}

std::string directoryOf(std::string_view name) {
    const auto slash = name.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/a.plist" gives "ui/",
    // and a bare name gives an empty string.
    return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

// The <dict> that follows <key>name</key> in a property-list dictionary.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string_view(k.text().get()) == key) {
            // A property list stores each key and its value as neighbouring siblings, so the value
            // is whatever element comes next, a string as well as a dictionary. A missing key
            // yields an empty node, on which further pugixml look-ups also come back empty;
            // addAtlas can therefore chain look-ups and test the results once.
            return k.next_sibling();
        }
    }
    return {};
}

} // namespace

// The rectangle is not checked against the texture here; addAtlas does that before calling. The
// opacity of the region is determined once and stored. The result is autoreleased, so a caller
// that keeps it must retain it.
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

bool SpriteFrameCache::addAtlas(std::string_view plistName) {
    const auto text = FileSystem::readFile(plistName);
    if (!text) {
        Diagnostics::noteMissing(MissingKind::Picture, std::string(plistName));
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        logError("atlas %.*s is not a readable frame list", static_cast<int>(plistName.size()),
                 plistName.data());
        return false;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    const std::string textureName = valueOf(metadata, "textureFileName").text().get();
    if (!frames || textureName.empty()) {
        logError("atlas %.*s has no frames or no picture", static_cast<int>(plistName.size()),
                 plistName.data());
        return false;
    }
    std::string picture = directoryOf(plistName) + textureName;
    Texture* texture = TextureCache::get(picture);
    if (!texture) {
        return false;
    }
    // The entry is created only after the list and picture have loaded, so a failed load records
    // no atlas. Adding an atlas twice lists its names twice, which removeAtlas tolerates.
    auto& names = cache().atlasFrames[std::string(plistName)];
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        int x = 0, y = 0, w = 0, h = 0;
        const pugi::xml_node rect = valueOf(key.next_sibling(), "frame");
        // A bad rectangle costs only its own frame; the loop goes on with the others. In a picture
        // 128 wide, x = 100 with w = 28 just fits and w = 29 is rejected.
        if (!parseFrameRect(rect.text().get(), x, y, w, h) || x < 0 || y < 0 || w <= 0 || h <= 0 ||
            x + w > texture->width() || y + h > texture->height()) {
            logError("atlas %.*s: frame %s lies outside its picture", static_cast<int>(plistName.size()),
                     plistName.data(), name.c_str());
            continue;
        }
        add(name, SpriteFrame::create(texture, x, y, w, h));
        names.push_back(name);
    }
    // The frames hold the texture now; the file cache need not.
    TextureCache::remove(picture);
    return true;
}

void SpriteFrameCache::removeAtlas(std::string_view plistName) {
    auto it = cache().atlasFrames.find(plistName);
    if (it == cache().atlasFrames.end()) {
        return;
    }
    for (const auto& name : it->second) {
        // A name may already be gone, for instance when it was listed twice. Only the cache's
        // reference is released, so a frame retained elsewhere lives on.
        if (auto f = cache().frames.find(name); f != cache().frames.end()) {
            f->second->release();
            cache().frames.erase(f);
        }
    }
    cache().atlasFrames.erase(it);
}

// The pointer is borrowed: retain it to keep it beyond removeAtlas, clear or a replacement under
// the same name.
SpriteFrame* SpriteFrameCache::get(std::string_view name) {
    auto it = cache().frames.find(std::string(name));
    return it == cache().frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::add(const std::string& name, SpriteFrame* frame) {
    // Retaining comes before releasing the old entry, so adding the same frame again under its
    // name takes its count from 1 to 2 and back instead of through 0.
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
    // Clearing the map does not release raw pointers, so the references are given back first.
    for (auto& [name, frame] : cache().frames) {
        frame->release();
    }
    cache().frames.clear();
    cache().atlasFrames.clear();
}

} // namespace engine
