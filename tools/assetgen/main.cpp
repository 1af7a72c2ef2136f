// assetgen: writes every generated asset of the game into one output folder.
// Usage: assetgen --out DIR [--only NAME]
#include "PicturesGenerator.hpp"
#include "assetgen/audio/AudioGenerator.hpp"
#include "assetgen/boards/Tilesets.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Generator {
    const char* name;
    bool (*run)(const std::string& outDir);
};

// Each family draws or synthesizes its own files; they share nothing but the output folder.
const Generator kGenerators[] = {
    {"pictures", assetgen::generatePictures},
    {"audio", assetgen::audio::generateAudio},
    {"boards", assetgen::boards::generateBoardTilesets},
};

} // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: assetgen --out DIR [--only NAME]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    std::filesystem::create_directories(outDir);
    for (const auto& g : kGenerators) {
        if (!only.empty() && only != g.name) {
            continue;
        }
        if (!g.run(outDir)) {
            std::fprintf(stderr, "assetgen: %s failed\n", g.name);
            return 1;
        }
    }
    return 0;
}
