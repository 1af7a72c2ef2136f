// One row per drawing path of the renderer: many copies of one picture drawn the engine's way
// (sprites in a scene) and the cheapest hand-written SDL way to the same pixels, on a texture of the
// baseline's own. A row whose ratio jumps shows a fall into an expensive path.
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/drawing/TransformCache.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace kqbench {
namespace {

// Frame height used to turn y-up design positions into SDL's y-down pixels. The baseline counts
// one pixel per design unit.
constexpr int kHeight = 640;
constexpr int kQuads = 600;

// How one row draws its quads.
struct Row {
    // The table in runSlowPathTable() fills these fields by position, so their order matters. The
    // defaults describe the plain row: white and 255 leave the picture unmodulated.
    const char* name;
    Color3 color = Color3::white();
    uint8_t opacity = 255;
    float rotation = 0.0f;
    float scale = 1.0f;
    bool clipped = false;
    bool opaqueBackground = false;
};

// A 64 × 32 picture with transparent corners, or a 960 × 640 opaque background.
SDL_Surface* makeSurface(bool background) {
    const int w = background ? 960 : 64, h = background ? 640 : 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The shape is a diamond around the middle (31.5, 15.5). Pixel (0, 0) sums to about
            // 1.95 and is transparent; pixel (31, 0) sums to about 0.98 and is filled.
            const bool inside =
                background || std::abs(x - 31.5f) / 32.0f + std::abs(y - 15.5f) / 16.0f <= 1.0f;
            // pitch is in bytes, hence the division by 4 for 32-bit pixels. Red and green vary
            // with x and y, so a shifted or mirrored picture shows up as differing pixels; on the
            // wide background they wrap, x = 100 giving 300 & 255 = 44.
            px[y * (s->pitch / 4) + x] =
                inside ? 0xff000000u | (uint32_t(x * 3 & 255) << 16) | (uint32_t(y * 5 & 255) << 8) | 0x60u
                       : 0;
        }
    }
    return s;
}

// Centre of quad i, design units (y up).
Vec2 centreOf(int i, bool background) {
    if (background) {
        return {480, 320};
    }
    // Scatters the quads without random numbers, so both sides get the same places: quad 0 at (40,
    // 30), quad 1 at (77, 53). Centres stay within 40 to 919 and 30 to 609, which keeps an
    // unscaled 64 × 32 quad wholly inside a 960 × 640 frame.
    return {40.0f + static_cast<float>((i * 37) % 880), 30.0f + static_cast<float>((i * 23) % 580)};
}

// The clip of the clipped row, design units.
const Rect kClip(100, 100, 700, 400);

// Builds the same picture twice, as a scene of sprites and as a list of SDL copies, then compares
// pixels and times both. Needs a started Host.
bool runRow(const Row& row) {
    SDL_Renderer* r = Director::instance().getRenderer()->sdlRenderer();
    SDL_Surface* surface = makeSurface(row.opaqueBackground);
    Texture* ours = Texture::createFromSurface(surface, row.opaqueBackground);
    // The baseline sets modulation and blend directly through SDL. On the engine's texture that
    // would contradict the applied state the engine remembers for it.
    SDL_Texture* theirs = SDL_CreateTextureFromSurface(r, surface);
    // Each background covers the whole frame, so 20 of them already write 20 × 614,400 pixels.
    const int count = row.opaqueBackground ? 20 : kQuads;

    Scene* scene = Scene::create();
    Node* parent = scene;
    if (row.clipped) {
        ClipNode* clip = ClipNode::create(Director::instance().getWinSize());
        clip->setClipRect(kClip);
        scene->addChild(clip);
        parent = clip;
    }
    SpriteFrame* frame = SpriteFrame::create(ours, 0, 0, surface->w, surface->h);
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frame);
        s->setPosition(centreOf(i, row.opaqueBackground));
        s->setColor(row.color);
        s->setOpacity(row.opacity);
        s->setRotation(row.rotation);
        s->setScale(row.scale);
        parent->addChild(s);
    }
    Director::instance().runWithScene(scene);

    // The baseline's state is set once: every quad of a row shares it.
    SDL_SetTextureBlendMode(theirs, row.opaqueBackground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(theirs, row.color.r, row.color.g, row.color.b);
    SDL_SetTextureAlphaMod(theirs, row.opacity);
    const float w = static_cast<float>(surface->w) * row.scale,
                h = static_cast<float>(surface->h) * row.scale;
    std::vector<SDL_FRect> dst;
    for (int i = 0; i < count; ++i) {
        const Vec2 c = centreOf(i, row.opaqueBackground);
        // From centre to top-left corner with y flipped: quad 0 unscaled has centre (40, 30) and
        // lands at x = 40 - 32 = 8, y = 640 - 30 - 16 = 594.
        dst.push_back({c.x - w * 0.5f, kHeight - c.y - h * 0.5f, w, h});
    }
    // A picture drawn rotated or scaled the same way every frame is transformed once, then copied.
    SdlQuadCall transform;
    // The kind follows rotation alone. A scaled row stays a Copy, and its scaling shows only in
    // dst being 96 × 48 against a src of 64 × 32.
    transform.kind = row.rotation == 0.0f ? SdlQuadCall::Kind::Copy : SdlQuadCall::Kind::CopyEx;
    transform.src = {0, 0, surface->w, surface->h};
    // The first quad can stand for all: they share size and angle, and their corners fall on whole
    // pixels.
    transform.dst = dst.front();
    transform.angle = row.rotation;
    transform.blend = row.opaqueBackground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    TransformedPicture transformed;
    if (isTransformedCall(transform)) {
        transformed = makeTransformedPicture(r, theirs, transform);
        SDL_SetTextureBlendMode(transformed.texture, transformedBlend(transform));
        SDL_SetTextureColorMod(transformed.texture, row.color.r, row.color.g, row.color.b);
        SDL_SetTextureAlphaMod(transformed.texture, row.opacity);
    }
    // The clip's top edge is maxY = 500, which is 640 - 500 = 140 in pixels, giving (100, 140,
    // 700, 400).
    const SDL_Rect clipPx{static_cast<int>(kClip.minX()), kHeight - static_cast<int>(kClip.maxY()),
                          static_cast<int>(kClip.size.width), static_cast<int>(kClip.size.height)};
    auto baseline = [&] {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (row.clipped) {
            SDL_RenderSetClipRect(r, &clipPx);
        }
        for (const SDL_FRect& d : dst) {
            if (transformed.texture) {
                // copyTransformedInstead() rewrites the call it is given, so each quad starts from
                // a new copy of the template with its own dst.
                SdlQuadCall copy = transform;
                copy.dst = d;
                copyTransformedInstead(copy, transformed);
                SDL_RenderCopyF(r, transformed.texture, &copy.src, &copy.dst);
            } else {
                SDL_RenderCopyF(r, theirs, nullptr, &d);
            }
        }
        if (row.clipped) {
            SDL_RenderSetClipRect(r, nullptr);
        }
        SDL_RenderPresent(r);
    };
    auto engineFrame = [] { Director::instance().drawFrame(); };

    const long diff = differingPixels(engineFrame, baseline);
    const Pair pair = interleave(std::string("slow path/") + row.name, engineFrame, baseline, 20, 5);
    const Renderer::Stats& stats = Director::instance().getRenderer()->stats();
    char label[96];
    std::snprintf(label, sizeof label, "%-22s ×%-3d", row.name, count);
    printRatio(label, pair, 1.25);
    std::printf("  calls: %d copies, %d of pictures transformed once, %d with angle, %d geometry; pixels "
                "differing: %ld\n",
                stats.copies, stats.transformedCopies, stats.rotatedCopies, stats.geometry, diff);

    Director::instance().reset();
    // Both baseline textures belong to the renderer, so they are destroyed here, before the caller
    // shuts the Host down.
    if (transformed.texture) {
        SDL_DestroyTexture(transformed.texture);
    }
    SDL_DestroyTexture(theirs);
    SDL_FreeSurface(surface);
    // Only the pixels decide the result; a poor time ratio shows in the printed row but does not
    // fail it.
    return diff == 0;
}

} // namespace

// One Host serves all rows. Each row resets the Director when done, so the next can run its own
// scene.
bool runSlowPathTable() {
    LaunchOptions options;
    options.headless = true;
    if (!Host::start(options)) {
        return false;
    }
    std::printf("\n== slow-path table: engine against the cheapest SDL call for the same pixels ==\n");
    const Row rows[] = {
        {"plain"},
        {"colour-modulated", {200, 120, 80}},
        {"alpha-modulated", Color3::white(), 128},
        {"rotated", Color3::white(), 255, 30.0f},
        {"rotated and tinted", {200, 120, 80}, 255, 30.0f},
        {"scaled", Color3::white(), 255, 0.0f, 1.5f},
        {"clipped", Color3::white(), 255, 0.0f, 1.0f, true},
        {"opaque background", Color3::white(), 255, 0.0f, 1.0f, false, true},
    };
    bool same = true;
    for (const Row& row : rows) {
        // runRow() stands left of && so that the remaining rows still run and print after one has
        // differed.
        same = runRow(row) && same;
    }
    Host::shutdown();
    return same;
}

} // namespace kqbench
