/*
 * Lays out a string at the current pixel density, paints it into one texture and draws that
 * texture as a quad. Setters that change measurements call relayout, which picks the rendered size
 * and condensing, updates the content size and marks the texture dirty; colour and alignment
 * setters only mark it dirty. Drawing relayouts when the density has changed, then turns a dirty
 * label into a texture by looking up its raster key in a shared cache, painting only on a miss.
 * Fallback fonts, default direction, the raster counter and the texture cache are process-wide
 * state. Layout and ink work in device pixels with y down, while content size, text bounds and the
 * drawn quad are in units with y up.
 */
#include "engine/text/Label.hpp"

#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/Renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>

namespace engine {
namespace {

// The shared texture cache keeps at most this many textures and this many pixels.
constexpr size_t kSharedTextures = 64;
// A budget of 8,388,608 pixels, about 32 MiB at four bytes a pixel.
constexpr int64_t kSharedPixels = 8 * 1024 * 1024;

std::vector<std::string>& fallbackChain() {
    static std::vector<std::string> chain;
    return chain;
}

TextDirection& defaultDirection() {
    static TextDirection direction = TextDirection::FirstStrong;
    return direction;
}

// Counts real paintings only: a cache hit in updateTexture leaves it unchanged.
uint64_t& rasterizations() {
    static uint64_t count = 0;
    return count;
}

// Textures shared by labels of identical content, least recently used first out. The cache holds one
// reference on each. It is never destroyed at exit (the renderer, and its textures, are gone by then);
// Label::clearTextureCache empties it while the renderer still lives.
struct SharedTextures {
    struct Entry {
        std::string key;
        Texture* texture;
        Label::Placement placement;
    };
    SDL_Renderer* owner = nullptr;
    std::list<Entry> entries; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    int64_t pixels = 0;

    static SharedTextures& get() {
        static auto* cache = new SharedTextures;
        return *cache;
    }

    // Textures belong to one renderer: when another one is current, the old entries are dropped
    // without touching them (their renderer already destroyed them).
    void follow(SDL_Renderer* renderer) {
        // The owner starts as null, so the first call simply adopts the renderer.
        if (renderer != owner) {
            if (!entries.empty()) {
                logWarning("label textures outlived their renderer; %zu dropped", entries.size());
            }
            entries.clear();
            index.clear();
            pixels = 0;
            owner = renderer;
        }
    }

    // A hit becomes the most recent entry. Splicing relinks the list node without invalidating
    // iterators, so the index needs no update.
    const Entry* find(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) {
            return nullptr;
        }
        entries.splice(entries.begin(), entries, it->second);
        return &*it->second;
    }

    // The key must not be in the cache yet: a second entry would take over the index slot and
    // leave the first one unreachable in the list. updateTexture inserts only after find has
    // missed.
    void insert(const std::string& key, Texture* texture, const Label::Placement& placement) {
        texture->retain();
        entries.push_front({key, texture, placement});
        index[key] = entries.begin();
        pixels += static_cast<int64_t>(texture->width()) * texture->height();
        // The newest entry survives even when it alone exceeds the pixel budget: a 4096 × 4096
        // texture (16,777,216 pixels) pushes out everything else but stays itself.
        while (entries.size() > kSharedTextures || (pixels > kSharedPixels && entries.size() > 1)) {
            dropOldest();
        }
    }

    void dropOldest() {
        Entry& e = entries.back();
        // The size is read before the release, which may destroy the texture, and must match what
        // insert added or the pixel total drifts.
        pixels -= static_cast<int64_t>(e.texture->width()) * e.texture->height();
        e.texture->release();
        // The key belongs to the list entry, so the index is cleaned before the entry is popped.
        index.erase(e.key);
        entries.pop_back();
    }

    // Unlike follow, this releases each reference, so it needs the renderer that owns the textures
    // to be alive.
    void clear() {
        while (!entries.empty()) {
            dropOldest();
        }
    }
};

// Falls back to 1 without a renderer or with a density that is not positive, because layout
// results are divided by it.
float currentDensity() {
    Renderer* r = Renderer::current();
    const float d = r ? r->pixelsPerUnit() : 1.0f;
    return d > 0.0f ? d : 1.0f;
}

int toPixels(float units, float density) {
    return static_cast<int>(std::lround(units * density));
}

// Draws src over dst at (dx, dy); both ARGB8888 with straight (not premultiplied) alpha, so edges
// keep their colour where a stroke and a fill overlap.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    SDL_Surface* conv = src->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? src
                            : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) {
        return;
    }
    // Only the overlap of the two pictures is visited, so negative offsets and sources reaching
    // past the edge are cut instead of writing outside dst.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + conv->w), y1 = std::min(dst->h, dy + conv->h);
    SDL_LockSurface(conv);
    for (int y = y0; y < y1; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                          (y - dy) * conv->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = x0; x < x1; ++x) {
            const uint32_t sp = s[x - dx];
            const uint32_t sa = sp >> 24;
            if (sa == 0) {
                continue;
            }
            const uint32_t dp = d[x];
            const uint32_t da = dp >> 24;
            // An opaque source hides what lies below, and an empty destination has no colour to
            // mix in, so the source pixel is stored exactly.
            if (sa == 255 || da == 0) {
                d[x] = sp;
                continue;
            }
            // Weights scaled by 255 * 255: source sa * 255, destination da * (255 - sa).
            const uint32_t ws = sa * 255, wd = da * (255 - sa), wt = ws + wd;
            // The weights cannot sum to 0, since sa is above 0 here, and the products fit in 32
            // bits. White at alpha 128 over opaque black gives ws = 32640, wd = 32385 and wt =
            // 65025: each channel becomes 128 and the alpha 255.
            auto mix = [&](int shift) {
                const uint32_t sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
                return ((sc * ws + dc * wd + wt / 2) / wt) << shift;
            };
            const uint32_t outA = (wt + 127) / 255;
            d[x] = (outA << 24) | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(conv);
    if (conv != src) {
        SDL_FreeSurface(conv);
    }
}

// Direction and script are settings of the font itself, and fonts are shared, so they are set
// before each run; otherwise a run would inherit those of the previous one. Null when the library
// cannot render the run.
SDL_Surface* renderRun(TTF_Font* font, const TextRun& run, Color4 color) {
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.scriptTag);
    return TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
}

// The picture squeezed to a share of its width (the old one is freed); the old one itself when it
// cannot be.
SDL_Surface* narrower(SDL_Surface* canvas, float share) {
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(canvas->w) * share)));
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, width, canvas->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!narrow) {
        return canvas;
    }
    // On failure the wide picture is returned, so the caller must carry on with the returned
    // pointer and not the one passed in.
    if (SDL_SoftStretchLinear(canvas, nullptr, narrow, nullptr) != 0) {
        SDL_FreeSurface(narrow);
        return canvas;
    }
    SDL_FreeSurface(canvas);
    return narrow;
}

} // namespace

Label::Label(const std::string& text, const std::string& fontFile, bool systemFont, float size, Size box,
             HAlign h, VAlign v)
    : text_(text), fontFile_(fontFile), systemFont_(systemFont), fontSize_(size), box_(box), hAlign_(h),
      vAlign_(v) {
    setAnchorPoint({0.5f, 0.5f});
    // Laying out at once gives the label a content size before it is first drawn. The density is
    // that of the current renderer; draw corrects it if it differs.
    relayout(currentDensity());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, Size box,
                            HAlign h, VAlign v) {
    return autoreleased(new Label(text, fontFile, false, size, box, h, v));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float size, Size box,
                                   HAlign h, VAlign v) {
    // A system font the platform does not have is not a missing asset: the chain's first font
    // stands in for it.
    std::string file = fontName;
    // With no fallback chain the unknown name is kept. When the first fallback stands in,
    // fontChain drops its second occurrence.
    if (!FileSystem::exists(fontName) && !fallbackChain().empty()) {
        file = fallbackChain().front();
    }
    return autoreleased(new Label(text, file, true, size, box, h, v));
}

// Best set before labels are created: the call itself does not lay out existing labels again.
void Label::setFallbackFonts(std::vector<std::string> files) {
    fallbackChain() = std::move(files);
}

const std::vector<std::string>& Label::fallbackFonts() {
    return fallbackChain();
}

uint64_t Label::rasterizationCount() {
    return rasterizations();
}

void Label::clearTextureCache() {
    SharedTextures::get().clear();
}

void Label::setDefaultTextDirection(TextDirection direction) {
    defaultDirection() = direction;
}

TextDirection Label::defaultTextDirection() {
    return defaultDirection();
}

void Label::setTextDirection(TextDirection direction) {
    // A label without a direction of its own compares unequal to any value, so naming one lays out
    // again even if it equals the default.
    if (direction_ != direction) {
        direction_ = direction;
        relayout(density_);
    }
}

TextDirection Label::getTextDirection() const {
    return direction_.value_or(defaultDirection());
}

void Label::setMinimumFontSize(float size) {
    // Sizes below 1 are raised to 1, which keeps the shrinking steps above zero.
    size = std::max(1.0f, size);
    if (size != minimumSize_) {
        minimumSize_ = size;
        relayout(density_);
    }
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        relayout(density_);
    }
}

void Label::setTextColor(Color4 color) {
    if (color != textColor_) {
        textColor_ = color;
        // Colour does not affect measurements, so the layout stays and only the picture is
        // renewed.
        textureDirty_ = true;
    }
}

void Label::enableOutline(Color4 color, int width) {
    width = std::max(0, width);
    if (color != outlineColor_) {
        outlineColor_ = color;
        textureDirty_ = true;
    }
    // The stroke width is part of the text style and can change what fits, so it needs a new
    // layout, unlike the stroke colour.
    if (width != outlineWidth_) {
        outlineWidth_ = width;
        relayout(density_);
    }
}

void Label::disableOutline() {
    // Keeping the colour means only the width changes.
    enableOutline(outlineColor_, 0);
}

void Label::setDimensions(Size box) {
    if (box != box_) {
        box_ = box;
        relayout(density_);
    }
}

void Label::setAlignment(HAlign h, VAlign v) {
    if (h != hAlign_ || v != vAlign_) {
        hAlign_ = h;
        vAlign_ = v;
        // Alignment is applied in ink, after layout, so line breaks and sizes remain valid.
        textureDirty_ = true;
    }
}

void Label::setOverflow(Overflow overflow) {
    if (overflow != overflow_) {
        overflow_ = overflow;
        relayout(density_);
    }
}

// The label's own font comes first, followed by the fallbacks in their given order, each name
// once.
std::vector<std::string> Label::fontChain() const {
    std::vector<std::string> chain{fontFile_};
    for (const std::string& f : fallbackChain()) {
        if (std::find(chain.begin(), chain.end(), f) == chain.end()) {
            chain.push_back(f);
        }
    }
    return chain;
}

int Label::outlinePixelsAt(float size) const {
    if (outlineWidth_ <= 0) {
        return 0;
    }
    // In proportion to the size drawn: a stroke as thick as a small text's own strokes fills its
    // letters in.
    const float share = fontSize_ > 0.0f ? std::min(1.0f, size / fontSize_) : 1.0f;
    // A 4 unit stroke on a size 40 label shrunk to 20 at density 2 has share 0.5, so 2 units or 4
    // pixels. The minimum of 1 keeps an enabled stroke from rounding away.
    return std::max(1, toPixels(static_cast<float>(outlineWidth_) * share, density_));
}

// Lays the text out at a trial size without changing the label; relayout and the fitting methods
// decide which result to keep. It reads density_, so that must be set first.
TextLayout Label::layoutAt(const std::vector<std::string>& chain, float size, float condensing) const {
    TextStyle style;
    style.fonts = chain;
    style.pixelSize = std::max(1, toPixels(size, density_));
    style.outline = outlinePixelsAt(size);
    style.direction = getTextDirection();
    // Letters to be squeezed get a wider limit: a 200 unit box at density 1 and condensing 0.8
    // allows 250 pixels. The small addition makes a quotient such as 249.9995 count as 250 instead
    // of 249. A width of 0 sets no limit.
    style.maxWidth =
        box_.width > 0.0f
            ? std::max(1, static_cast<int>(std::floor(box_.width * density_ / condensing + 1e-3f)))
            : 0;
    if (overflow_ == Overflow::OneLine) {
        // Measured whole while sizes are tried; cut to an ellipsis only when letters are at their
        // narrowest.
        style.ellipsis = true;
        // The uncut width is what fitOnOneLine compares with the box to work out how far to
        // condense.
        if (condensing >= 1.0f) {
            style.maxWidth = 0;
        }
    }
    return TextLayout::compute(text_, style);
}

// A box side of 0 sets no limit in that direction. With a box width, a layout that had to split a
// word counts as not fitting even if its lines are narrow enough, so shrinkToFit goes on to
// smaller sizes.
bool Label::fitsBox(const TextLayout& layout) const {
    const float slack = 0.5f; // rounding of the box to whole pixels
    const bool widthOk =
        box_.width <= 0.0f || (layout.width() <= box_.width * density_ + slack && !layout.brokeWord());
    const bool heightOk = box_.height <= 0.0f || layout.height() <= box_.height * density_ + slack;
    return widthOk && heightOk;
}

void Label::shrinkToFit(const std::vector<std::string>& chain) {
    // Candidate sizes step down one unit at a time; smaller always fits at least as well, so the
    // largest fitting step is found by bisection. A word may be cut only at the smallest size.
    const int steps = static_cast<int>(std::ceil(fontSize_ - minimumSize_));
    // The last step is clamped to the minimum: from 20.5 down to 12 there are 9 steps, 19.5, 18.5
    // and so on to 12.5, then 12 instead of 11.5. Callers make sure the font size is above the
    // minimum, so there is at least one step.
    auto sizeAt = [&](int k) { return std::max(minimumSize_, fontSize_ - static_cast<float>(k)); };
    // Step 0, the full size, has already failed in relayout. From 30 with minimum 10, hi is 20: if
    // 22 is the largest fitting size, the probes are 20 (fits), 25 (fails), 22 (fits) and 23
    // (fails), ending at step 8, size 22.
    int lo = 1, hi = steps; // the answer lies in [lo, hi]; hi itself when nothing fits
    TextLayout fitting;     // the layout at hi, once some size was found to fit
    bool fittingAtHi = false;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        TextLayout probe = layoutAt(chain, sizeAt(mid));
        if (fitsBox(probe)) {
            hi = mid;
            fitting = std::move(probe);
            fittingAtHi = true;
        } else {
            lo = mid + 1;
        }
    }
    renderedSize_ = sizeAt(hi);
    // When no probe fitted, hi is still the last step, which was never measured, so the minimum
    // size is laid out now and may overflow the box.
    layout_ = fittingAtHi ? std::move(fitting) : layoutAt(chain, renderedSize_);
}

// Tries three means in turn, each only if the one before was not enough: a smaller size, narrower
// letters, then an ellipsis. It expects the full-size layout in layout_ and condensing_ at 1, as
// relayout leaves them. Without a box width nothing is adjusted.
void Label::fitOnOneLine(const std::vector<std::string>& chain) {
    if (layout_.lines().empty() || fitsBox(layout_) || box_.width <= 0.0f) {
        return;
    }
    if (fontSize_ > minimumSize_) {
        shrinkToFit(chain);
        if (fitsBox(layout_)) {
            return;
        }
    }
    // At the smallest size: the letters drawn narrower, as much as the box needs and they may be.
    const float boxPixels = box_.width * density_;
    // A line of 125 pixels in a box of 100 needs 0.8 of its width.
    const float needed = boxPixels / static_cast<float>(std::max(1, layout_.width()));
    if (needed >= 1.0f) {
        return; // as wide as the box allows; only too tall for it
    }
    if (needed >= kNarrowest) {
        // The layout is kept whole; rasterize squeezes the finished picture.
        condensing_ = needed;
        return;
    }
    condensing_ = kNarrowest;
    // A condensing below 1 makes layoutAt keep its width limit, so this layout can be cut with an
    // ellipsis.
    layout_ = layoutAt(chain, renderedSize_, condensing_);
}

void Label::relayout(float density) {
    // The density is stored and the size and condensing reset first, because the measuring below
    // reads them and must not start from an earlier fit.
    density_ = density;
    const std::vector<std::string> chain = fontChain();
    renderedSize_ = fontSize_;
    condensing_ = 1.0f;
    layout_ = layoutAt(chain, fontSize_);
    if (overflow_ == Overflow::OneLine) {
        fitOnOneLine(chain);
    } else if (overflow_ == Overflow::Shrink && !layout_.lines().empty() && !fitsBox(layout_) &&
               fontSize_ > minimumSize_) {
        shrinkToFit(chain);
    }
    // Taken after fitting, since the stroke scales with the size finally chosen.
    outlinePixels_ = outlinePixelsAt(renderedSize_);
    // A side the box leaves open takes the measured text size, converted from pixels to units.
    const float w = box_.width > 0.0f ? box_.width : static_cast<float>(layout_.width()) / density_;
    const float h = box_.height > 0.0f ? box_.height : static_cast<float>(layout_.height()) / density_;
    Node::setContentSize({w, h});
    textureDirty_ = true;
}

// Labels with equal keys share one texture, so a new setting that alters the picture must be added
// here. Floats are written in hexadecimal, which is exact: two nearly equal densities do not
// collapse into one key.
std::string Label::rasterKey() const {
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, "%a %a %a %a %a %d %d %d %d %02x%02x%02x%02x %02x%02x%02x%02x",
                  density_, renderedSize_, condensing_, box_.width, box_.height, outlinePixels_,
                  static_cast<int>(hAlign_), static_cast<int>(vAlign_), static_cast<int>(getTextDirection()),
                  textColor_.r, textColor_.g, textColor_.b, textColor_.a, outlineColor_.r, outlineColor_.g,
                  outlineColor_.b, outlineColor_.a);
    std::string key = numbers;
    for (const std::string& f : fontChain()) {
        // The zero byte separates the names, so "ab", "c" and "a", "bc" give different keys.
        key += '\0';
        key += f;
    }
    key += '\0';
    key += text_;
    return key;
}

void Label::updateTexture(Renderer& renderer) {
    // Cleared before any work, so a label that cannot be painted is not tried again on each draw,
    // only after its next change.
    textureDirty_ = false;
    if (layout_.lines().empty()) {
        texture_ = nullptr;
        return;
    }
    const std::string key = rasterKey();
    if (texture_ && key == textureKey_) {
        return; // changed and changed back before it was drawn
    }
    texture_ = nullptr;
    textureKey_ = key;
    SharedTextures& shared = SharedTextures::get();
    // Must come before the lookup, or find could return a texture of a previous renderer.
    shared.follow(renderer.sdlRenderer());
    if (const SharedTextures::Entry* hit = shared.find(key)) {
        texture_ = hit->texture;
        placement_ = hit->placement;
        return;
    }
    Placement placement;
    // placement_ is replaced only on success, and a failed painting is not cached.
    if (Texture* texture = rasterize(placement)) {
        texture_ = texture;
        placement_ = placement;
        shared.insert(key, texture, placement);
    }
}

// Places the visible runs in uncondensed pixels, with y down from the top of the box, and finds
// the bounds of glyphs plus strokes. getTextBounds and rasterize both use it, so the reported
// bounds match the picture.
Label::Ink Label::ink() const {
    Ink ink;
    const int o = outlinePixels_;
    // Laid out in a box as much wider as the letters are drawn narrower.
    const float boxW =
        (box_.width > 0.0f ? box_.width * density_ : static_cast<float>(layout_.width())) / condensing_;
    ink.boxH = box_.height > 0.0f ? box_.height * density_ : static_cast<float>(layout_.height());
    // Negative when the text is taller than the box: centred text then sticks out at both ends,
    // bottom-aligned text at the top.
    const float freeH = ink.boxH - static_cast<float>(layout_.height());
    const int blockTop = static_cast<int>(std::lround(vAlign_ == VAlign::Top      ? 0.0f
                                                      : vAlign_ == VAlign::Center ? freeH * 0.5f
                                                                                  : freeH));
    for (const TextLine& line : layout_.lines()) {
        // Room for the stroke is counted on both sides. In a box of 100, a line of 60 with a
        // stroke of 2 leaves 36; centred, the stroke starts at 18 and the glyphs at 20.
        const float freeW = boxW - static_cast<float>(line.width + 2 * o);
        const int left = static_cast<int>(std::lround(hAlign_ == HAlign::Left     ? 0.0f
                                                      : hAlign_ == HAlign::Center ? freeW * 0.5f
                                                                                  : freeW));
        for (const TextRun& run : line.runs) {
            if (run.width <= 0) {
                continue;
            }
            // The blit points into layout_, so an Ink must not be used after a relayout.
            const Blit b{&run, left + o + run.x, blockTop + line.y + run.top};
            const int x0 = b.x - o, y0 = b.y - o, x1 = b.x + run.width + o, y1 = b.y + run.height + o;
            // The first run sets the bounds outright, so the box origin does not count as ink.
            if (ink.blits.empty()) {
                ink.minX = x0, ink.minY = y0, ink.maxX = x1, ink.maxY = y1;
            } else {
                ink.minX = std::min(ink.minX, x0), ink.minY = std::min(ink.minY, y0);
                ink.maxX = std::max(ink.maxX, x1), ink.maxY = std::max(ink.maxY, y1);
            }
            ink.blits.push_back(b);
        }
    }
    return ink;
}

// Needs no texture, so it works before the first draw. The bottom edge is measured up from the
// box's bottom: with a box of 50 pixels, ink down to 40 and density 2, y is 5 units.
Rect Label::getTextBounds() const {
    const Ink drawn = ink();
    if (drawn.blits.empty() || density_ <= 0.0f) {
        return {};
    }
    return {static_cast<float>(drawn.minX) * condensing_ / density_,
            (drawn.boxH - static_cast<float>(drawn.maxY)) / density_,
            static_cast<float>(drawn.maxX - drawn.minX) * condensing_ / density_,
            static_cast<float>(drawn.maxY - drawn.minY) / density_};
}

Texture* Label::rasterize(Placement& placement) const {
    const Ink drawn = ink();
    const std::vector<Blit>& blits = drawn.blits;
    const int minX = drawn.minX, minY = drawn.minY, maxX = drawn.maxX, maxY = drawn.maxY;
    const int o = outlinePixels_;
    if (blits.empty()) {
        return nullptr; // only spaces: nothing to draw
    }
    // The canvas covers the ink only, not the whole box, so each run is shifted by minX and minY
    // when painted.
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) {
        logError("cannot make a %dx%d text picture: %s", maxX - minX, maxY - minY, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, 0);
    // One layer of runs; the font library would draw a colour of alpha 0 opaque, so such a layer is
    // left out.
    auto paint = [&](const std::vector<FontHandle>& fonts, Color4 color, int shift) {
        if (color.a == 0) {
            return;
        }
        for (const Blit& b : blits) {
            // The run's font number indexes the plain and the outline fonts alike. A missing font
            // or a run that fails to render is skipped and the rest is still drawn.
            TTF_Font* font = fonts[b.run->font].get();
            if (SDL_Surface* s = font ? renderRun(font, *b.run, color) : nullptr) {
                // A stroked run's picture starts one stroke width further left and up than its
                // plain one, hence the shift.
                blendOver(canvas, s, b.x - shift - minX, b.y - shift - minY);
                SDL_FreeSurface(s);
            }
        }
    };
    // Strokes first, all of them, so no stroke covers a neighbouring letter's fill.
    if (o > 0) {
        paint(layout_.outlineFonts(), outlineColor_, o);
    }
    paint(layout_.fonts(), textColor_, 0);
    if (condensing_ < 1.0f) {
        canvas = narrower(canvas, condensing_);
    }
    Texture* texture = Texture::createFromSurface(canvas, false);
    // Built after the squeeze and before the canvas is freed, because the width comes from the
    // final picture. The left edge is condensed too: 25 at 0.8 becomes 20.
    placement = {static_cast<float>(minX) * condensing_, drawn.boxH - static_cast<float>(maxY),
                 static_cast<float>(canvas->w), static_cast<float>(maxY - minY)};
    SDL_FreeSurface(canvas);
    ++rasterizations();
    return texture;
}

void Label::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) {
    if (opacity == 0 || text_.empty()) {
        return;
    }
    const float density = renderer.pixelsPerUnit() > 0.0f ? renderer.pixelsPerUnit() : 1.0f;
    // Checked before the dirty flag, which relayout sets, so a new density leads to a sharp
    // picture in the same draw.
    if (density != density_) {
        relayout(density);
    }
    if (textureDirty_) {
        updateTexture(renderer);
    }
    if (!texture_) {
        return;
    }
    TextureQuad q;
    q.texture = texture_.get();
    q.srcW = texture_->width();
    q.srcH = texture_->height();
    // Converting back with the density the picture was made at keeps the label's size in units the
    // same on denser screens.
    q.width = placement_.width / density_;
    q.height = placement_.height / density_;
    const Affine offset{1, 0, 0, 1, placement_.x / density_, placement_.y / density_};
    q.world = world * offset;
    // Tint and opacity are applied to the quad and are not part of the raster key, so fading a
    // label does not paint it again.
    q.color = color;
    q.opacity = opacity;
    renderer.drawTexture(q);
}

} // namespace engine
