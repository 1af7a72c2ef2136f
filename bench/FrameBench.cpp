// One frame of a board-sized scene (3,000 atlas quads in three staggered layers, some rotated, some
// translucent) drawn by the engine, side by side with a baseline that draws the same pixels with the
// cheapest SDL calls written by hand. Rounds are interleaved; medians and spreads are printed as a
// ratio. The two frames are compared pixel by pixel first, so both are known to draw the same thing.
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/drawing/TransformCache.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace engine;

namespace kqbench {
namespace {

constexpr int kWidth = 960, kHeight = 640;
constexpr int kLayers = 3, kColumns = 20, kRows = 50; // 3 × 1,000 quads
constexpr int kTilesInAtlas = 16;
constexpr int kLabels = 50;
const char* const kFont = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// What both sides draw, decided once.
struct Quad {
    int tile;       // atlas cell
    float x, y;     // centre, design units (y up)
    float rotation; // degrees clockwise
    uint8_t opacity;
};

// A label as the baseline draws it: its own texture of the same text, and where it goes.
struct TextQuad {
    SDL_Texture* texture;
    SDL_FRect dst;
};

struct Bench {
    std::vector<TextQuad> texts;
    SDL_Surface* atlasSurface = nullptr;
    SDL_Texture* baselineAtlas = nullptr; // the baseline's own texture, made the same way
    std::vector<Quad> quads;
    std::array<TransformedPicture, kTilesInAtlas> rotatedTiles{}; // the baseline's, made on first use
    Scene* scene = nullptr;
};

Bench& bench() {
    static Bench b;
    return b;
}

// An atlas of 16 diamond tiles of 64 × 32 in flat colours with transparent corners.
SDL_Surface* makeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int t = 0; t < kTilesInAtlas; ++t) {
        const int ox = (t % 4) * 64, oy = (t / 4) * 32;
        const uint32_t colour =
            0xff000000u | (uint32_t(40 + t * 12) << 16) | (uint32_t(200 - t * 9) << 8) | uint32_t(90 + t * 5);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool inside = std::abs(x - 31.5f) / 32.0f + std::abs(y - 15.5f) / 16.0f <= 1.0f;
                px[(oy + y) * (s->pitch / 4) + ox + x] = inside ? colour : 0;
            }
        }
    }
    return s;
}

// 50 one-line labels on top of the map; the baseline renders the same text with the font library
// and places it where the label's layout puts its picture.
void buildLabels() {
    auto& b = bench();
    TTF_Font* font = TTF_OpenFont(kFont, 20);
    SDL_Renderer* r = Director::instance().getRenderer()->sdlRenderer();
    for (int i = 0; i < kLabels; ++i) {
        const std::string text = "Player " + std::to_string(i % 5 + 1) + " - tile " + std::to_string(i);
        Label* label = Label::createWithTTF(text, kFont, 20);
        const float x = 100.0f + (i % 5) * 180.0f, y = 40.0f + (i / 5) * 60.0f;
        label->setPosition(x, y);
        b.scene->addChild(label, 10);
        const auto& layout = label->layout();
        const engine::TextLine& line = layout.lines().front();
        const engine::TextRun& run = line.runs.front();
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, run.scriptTag);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* canvas =
            SDL_CreateRGBSurfaceWithFormat(0, run.width, run.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(canvas, nullptr, 0);
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs, nullptr, canvas, nullptr);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, canvas);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const Size content = label->getContentSize();
        const float top = static_cast<float>(line.y + run.top);
        const float bottom =
            (y - content.height * 0.5f) + (static_cast<float>(layout.height()) - (top + run.height));
        b.texts.push_back({t,
                           {(x - content.width * 0.5f) + static_cast<float>(run.x),
                            kHeight - (bottom + static_cast<float>(run.height)),
                            static_cast<float>(run.width), static_cast<float>(run.height)}});
        SDL_FreeSurface(glyphs);
        SDL_FreeSurface(canvas);
    }
    TTF_CloseFont(font);
}

void buildScene() {
    auto& b = bench();
    b.atlasSurface = makeAtlas();
    Texture* ours = Texture::createFromSurface(b.atlasSurface, false);
    std::vector<SpriteFrame*> frames;
    for (int t = 0; t < kTilesInAtlas; ++t) {
        frames.push_back(SpriteFrame::create(ours, (t % 4) * 64, (t / 4) * 32, 64, 32));
        frames.back()->retain();
    }
    b.baselineAtlas =
        SDL_CreateTextureFromSurface(Director::instance().getRenderer()->sdlRenderer(), b.atlasSurface);
    SDL_SetTextureBlendMode(b.baselineAtlas, SDL_BLENDMODE_BLEND);

    b.scene = Scene::create();
    b.scene->retain();
    int n = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        Node* parent = Node::create();
        b.scene->addChild(parent, layer);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c, ++n) {
                Quad q;
                q.tile = (n * 7) % kTilesInAtlas;
                q.x = 16.0f + c * 48.0f + (r % 2 ? 24.0f : 0.0f) + layer * 5.0f;
                q.y = 8.0f + r * 12.5f + layer * 3.0f;
                q.rotation = n % 20 == 0 ? 30.0f : 0.0f; // one in twenty rotated
                q.opacity = n % 10 == 3 ? 160 : 255;     // one in ten translucent
                b.quads.push_back(q);
                Sprite* s = Sprite::createWithSpriteFrame(frames[q.tile]);
                s->setPosition(q.x, q.y);
                s->setRotation(q.rotation);
                s->setOpacity(q.opacity);
                parent->addChild(s);
            }
        }
    }
    buildLabels();
    Director::instance().runWithScene(b.scene);
}

// The baseline: the same quads through plain SDL calls, modulation set only when it changes.
void drawBaseline() {
    auto& b = bench();
    SDL_Renderer* r = Director::instance().getRenderer()->sdlRenderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    uint8_t alpha = 255;
    SDL_SetTextureAlphaMod(b.baselineAtlas, alpha);
    for (const Quad& q : b.quads) {
        if (q.opacity != alpha) {
            alpha = q.opacity;
            SDL_SetTextureAlphaMod(b.baselineAtlas, alpha);
        }
        const SDL_Rect src{(q.tile % 4) * 64, (q.tile / 4) * 32, 64, 32};
        const SDL_FRect dst{q.x - 32.0f, kHeight - q.y - 16.0f, 64.0f, 32.0f};
        if (q.rotation == 0.0f) {
            SDL_RenderCopyF(r, b.baselineAtlas, &src, &dst);
            continue;
        }
        // Rotated tiles: each kind transformed once, then copied.
        TransformedPicture& picture = b.rotatedTiles[static_cast<size_t>(q.tile)];
        SdlQuadCall copy;
        copy.kind = SdlQuadCall::Kind::CopyEx;
        copy.src = src;
        copy.dst = dst;
        copy.angle = q.rotation;
        if (!picture.texture) {
            picture = makeTransformedPicture(r, b.baselineAtlas, copy);
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_SetTextureAlphaMod(picture.texture, alpha);
        copyTransformedInstead(copy, picture);
        SDL_RenderCopyF(r, picture.texture, &copy.src, &copy.dst);
    }
    for (const TextQuad& t : b.texts) {
        SDL_RenderCopyF(r, t.texture, nullptr, &t.dst);
    }
    SDL_RenderPresent(r);
}

void drawOurs() {
    Director::instance().drawFrame();
}

} // namespace

bool runFrameBench() {
    LaunchOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.resourcePaths = {KQ_GENERATED_RESOURCES};
    if (!Host::start(options)) {
        return false;
    }
    std::printf("\n== board-sized frame: 3,000 quads and 50 labels ==\n");
    buildScene();
    const long diff = differingPixels(drawOurs, drawBaseline);
    std::printf("pixels that differ between engine and baseline: %ld of %d\n", diff, kWidth * kHeight);
    const uint64_t rasterized = Label::rasterizationCount();
    const Pair pair =
        interleave("frame/board-sized scene, engine and baseline interleaved", drawOurs, drawBaseline, 40, 5);
    printRatio("board-sized frame", pair, 1.25);
    printTarget("frame under 16.7 ms on one core", median(pair.ours) < 1.0 / 60.0);
    std::printf("labels rasterized while redrawing the unchanged frame: %llu\n",
                static_cast<unsigned long long>(Label::rasterizationCount() - rasterized));
    bench().scene->release();
    for (const TransformedPicture& picture : bench().rotatedTiles) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
        }
    }
    bench() = Bench{};
    Host::shutdown();
    return diff == 0;
}

} // namespace kqbench
