#include "engine/text/FontCache.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"

#include <SDL_ttf.h>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

struct Entry {
    std::string key;
    FontHandle font;
};

struct State {
    // The cache holds its own reference on the font library, so fonts stay valid whatever else
    // starts or stops the library.
    bool libraryStarted = false;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> files; // full path -> bytes
    std::unordered_set<std::string> failed;                                    // names as asked
    std::list<Entry> fonts;                                                    // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

State& state() {
    static State s;
    return s;
}

bool startLibrary(State& s) {
    if (!s.libraryStarted) {
        if (TTF_Init() != 0) {
            logError("the font library could not start: %s", TTF_GetError());
            return false;
        }
        s.libraryStarted = true;
    }
    return true;
}

void noteFailure(State& s, const std::string& file) {
    s.failed.insert(file);
    Diagnostics::noteMissing(MissingKind::Font, file);
}

// The bytes of a font file, read once; nullptr when it cannot be found or read.
std::shared_ptr<const std::string> fileBytes(State& s, const std::string& file) {
    const std::string path = FileSystem::fullPath(file);
    if (path.empty()) {
        return nullptr;
    }
    if (auto it = s.files.find(path); it != s.files.end()) {
        return it->second;
    }
    std::optional<std::string> data = FileSystem::readFile(path);
    if (!data || data->empty()) {
        return nullptr;
    }
    auto bytes = std::make_shared<const std::string>(std::move(*data));
    s.files.emplace(path, bytes);
    return bytes;
}

} // namespace

FontHandle FontCache::get(const std::string& file, int pixelSize, int outline) {
    State& s = state();
    if (file.empty() || pixelSize <= 0 || s.failed.count(file) || !startLibrary(s)) {
        return nullptr;
    }
    const std::string key = file + '\n' + std::to_string(pixelSize) + '\n' + std::to_string(outline);
    if (auto it = s.index.find(key); it != s.index.end()) {
        s.fonts.splice(s.fonts.begin(), s.fonts, it->second);
        return it->second->font;
    }
    std::shared_ptr<const std::string> bytes = fileBytes(s, file);
    if (!bytes) {
        noteFailure(s, file);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* raw = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!raw) {
        logWarning("%s is not a usable font: %s", file.c_str(), TTF_GetError());
        noteFailure(s, file);
        return nullptr;
    }
    TTF_SetFontKerning(raw, 1);
    if (outline > 0) {
        TTF_SetFontOutline(raw, outline);
    }
    // The deleter keeps the bytes alive: the font reads them for as long as it is open.
    FontHandle font(raw, [bytes](TTF_Font* f) { TTF_CloseFont(f); });
    s.fonts.push_front({key, font});
    s.index[key] = s.fonts.begin();
    while (s.fonts.size() > kCapacity) {
        s.index.erase(s.fonts.back().key);
        s.fonts.pop_back();
    }
    return font;
}

void FontCache::clear() {
    State& s = state();
    s.index.clear();
    s.fonts.clear();
    s.files.clear();
    s.failed.clear();
}

size_t FontCache::size() {
    return state().fonts.size();
}

} // namespace engine
