// assetgen: writes every generated asset of the game into one output folder.
// Usage: assetgen --out DIR [--only NAME] [--app-id ID]
#include "DesktopIcons.hpp"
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

// The desktop's icons are no resource of the game: written only when asked for by name, into a
// folder of their own (the hicolor theme's layout under it).
constexpr const char* kDesktopIcons = "icons";

} // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::string only;
    std::string appId = "kinquest";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--app-id") == 0 && i + 1 < argc) {
            appId = argv[++i];
        } else {
            std::fprintf(stderr, "usage: assetgen --out DIR [--only NAME] [--app-id ID]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    std::filesystem::create_directories(outDir);
    if (only == kDesktopIcons) {
        return assetgen::writeDesktopIcons(outDir, appId) ? 0 : 1;
    }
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
