/*
 * Renders the whole list of pictures and writes it out as atlases and loose files.
 * generatePictures checks the list, draws each picture once onto its own surface, then hands each
 * atlas its share of the surfaces through writeAtlas and the Loose ones to writeLoose. An atlas
 * consists of a picture, a plist with the frame positions and a contact sheet for viewing by eye.
 * The first failure stops further output, but files already written stay. The surfaces live until
 * the end, since both the atlas and its contact sheet read them.
 */
#include "PicturesGenerator.hpp"

#include "AllPictures.hpp"
#include "AtlasPacker.hpp"
#include "AtlasPlan.hpp"
#include "Canvas.hpp"
#include "ImageIo.hpp"
#include "TextArt.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// Atlases stay within 4096 on a side, the texture limit of the phones and GPUs the game targets.
constexpr int kMaxAtlasSide = 4096;
// Frames keep 2 pixels from each other and from the edge (the atlas format's rule).
constexpr int kGap = 2;

// Pairs a picture with its drawn surface. It owns neither: spec points into the list held by
// generatePictures, which also destroys the surfaces, so copies may be handed around freely as
// long as that call runs.
struct Rendered {
    const PictureSpec* spec = nullptr;
    cairo_surface_t* surface = nullptr;
};

// Draws one picture on a fresh transparent surface of exactly the spec's size. The caller owns the
// surface returned; after a drawing error it is destroyed here and the result is null.
cairo_surface_t* render(const PictureSpec& spec) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
    cairo_t* cr = cairo_create(s);
    spec.draw(cr, spec.width, spec.height);
    // A Cairo context keeps its first error and ignores later drawing, so a single check after the
    // draw function covers all of its calls. The status has to be read before the context is
    // destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: drawing %s failed: %s\n", spec.name.c_str(),
                     cairo_status_to_string(status));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

bool writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps each newline a single byte on every platform, so the text comes out the
    // same everywhere.
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

// The atlas's picture file name.
std::string pictureName(int index) {
    return "menu-" + std::to_string(index) + (atlasIsPng(index) ? ".png" : ".webp");
}

// Builds the atlas description. frames[i] and pack.frames[i] must belong to the same picture, so
// the sort below orders indices and leaves both vectors as they are.
std::string plistText(int index, const std::vector<Rendered>& frames, const PackResult& pack) {
    std::vector<size_t> byName(frames.size());
    for (size_t i = 0; i < byName.size(); ++i) {
        byName[i] = i;
    }
    // Sorting by name makes the order of entries independent of the order in the picture list.
    // Names are unique by the check in generatePictures, so no ties are left to the sort.
    std::sort(byName.begin(), byName.end(),
              [&](size_t a, size_t b) { return frames[a].spec->name < frames[b].spec->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (size_t i : byName) {
        // A 48 × 40 frame placed at (2, 2) is written as {{2,2},{48,40}}, measured from the top
        // left of the atlas.
        const PackRect& r = pack.frames[i];
        o << "        <key>" << frames[i].spec->name << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << r.x << ',' << r.y << "},{" << r.width
          << ',' << r.height << "}}</string>\n        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>format</key>\n        "
         "<integer>1</integer>\n"
      << "        <key>textureFileName</key>\n        <string>" << pictureName(index) << "</string>\n"
      << "        <key>size</key>\n        <string>{" << pack.width << ',' << pack.height << "}</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

// Every frame of the atlas, scaled down to fit its cell, on a checkerboard, with its name.
bool writeContactSheet(const std::string& path, const std::vector<Rendered>& frames) {
    constexpr int kColumns = 8;
    constexpr int kCell = 220;
    constexpr int kLabel = 24;
    std::vector<size_t> byName(frames.size());
    for (size_t i = 0; i < byName.size(); ++i) {
        byName[i] = i;
    }
    std::sort(byName.begin(), byName.end(),
              [&](size_t a, size_t b) { return frames[a].spec->name < frames[b].spec->name; });
    // Rounds up to whole rows: 17 frames give (17 + 7) / 8 = 3. With no frames, the max below
    // still leaves one empty row, so the sheet never has zero height.
    const int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    const int w = kColumns * kCell;
    const int h = std::max(1, rows) * (kCell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    for (size_t n = 0; n < byName.size(); ++n) {
        const Rendered& f = frames[byName[n]];
        const int cx = static_cast<int>(n % kColumns) * kCell;
        const int cy = static_cast<int>(n / kColumns) * (kCell + kLabel);
        // Checkerboard so that transparency shows.
        for (int ty = 0; ty < kCell - 8; ty += 12) {
            for (int tx = 0; tx < kCell - 8; tx += 12) {
                const bool dark = ((tx / 12) + (ty / 12)) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.88, dark ? 0.78 : 0.88, dark ? 0.82 : 0.9);
                // The board is 212 pixels wide, not a multiple of 12, so the last square, starting
                // at 204, is cut to 8 pixels to stay inside the cell.
                cairo_rectangle(cr, cx + 4 + tx, cy + 4 + ty, std::min(12, kCell - 8 - tx),
                                std::min(12, kCell - 8 - ty));
                cairo_fill(cr);
            }
        }
        // Shrinks to at most 208 pixels a side and never enlarges: a 294 × 173 card gets 208 / 294
        // ≈ 0.71 and shows at about 208 × 122, while a 48 × 40 icon stays at 1.
        const double fit = std::min({1.0, (kCell - 12.0) / f.spec->width, (kCell - 12.0) / f.spec->height});
        cairo_save(cr);
        cairo_translate(cr, cx + (kCell - f.spec->width * fit) / 2, cy + (kCell - f.spec->height * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, f.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string label =
            f.spec->name + "  " + std::to_string(f.spec->width) + "x" + std::to_string(f.spec->height);
        drawText(cr, label, Font::Rounded, 13, cx + kCell / 2.0, cy + kCell + kLabel / 2.0 - 2, kCell - 8,
                 kLabel - 6, pal::kOutline, 0);
    }
    cairo_destroy(cr);
    const bool ok = writePng(path, sheet);
    cairo_surface_destroy(sheet);
    return ok;
}

// Packs the frames, copies their pixels into one picture and writes the three files of the atlas.
// The mebibytes output is set only on success; the caller starts it at 0.
bool writeAtlas(const std::string& outDir, int index, const std::vector<Rendered>& frames,
                double& mebibytes) {
    std::vector<PackRect> sizes;
    for (const Rendered& f : frames) {
        sizes.push_back({0, 0, f.spec->width, f.spec->height});
    }
    const auto pack = packFrames(sizes, kGap, kMaxAtlasSide);
    if (!pack) {
        std::fprintf(stderr, "assetgen: the frames of menu-%d do not fit %dx%d\n", index, kMaxAtlasSide,
                     kMaxAtlasSide);
        return false;
    }
    RgbaImage atlas;
    atlas.width = pack->width;
    atlas.height = pack->height;
    // Starting from zeros leaves the gaps and unused areas fully transparent.
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Each frame is converted on its own before placement, so its bled colours come only from
        // itself and not from a neighbour in the atlas.
        const RgbaImage px = toRgba(frames[i].surface);
        const PackRect& r = pack->frames[i];
        for (int y = 0; y < px.height; ++y) {
            // Rows are copied as straight bytes instead of being composed with Cairo, whose
            // premultiplied pixels cannot hold a colour under alpha 0 and would lose the bleeding.
            std::memcpy(&atlas.pixels[(static_cast<size_t>(r.y + y) * static_cast<size_t>(atlas.width) +
                                       static_cast<size_t>(r.x)) *
                                      4],
                        &px.pixels[static_cast<size_t>(y) * static_cast<size_t>(px.width) * 4],
                        static_cast<size_t>(px.width) * 4);
        }
    }
    const std::string base = outDir + "/menu-" + std::to_string(index);
    const std::string picture = outDir + "/" + pictureName(index);
    const bool written = atlasIsPng(index) ? writePng(picture, atlas) : writeWebp(picture, atlas);
    // Evaluated left to right, so a failed step skips the ones after it: the plist is written only
    // once its picture exists.
    if (!written || !writeText(base + ".plist", plistText(index, frames, *pack)) ||
        !writeContactSheet(base + "-contact.png", frames)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", base.c_str());
        return false;
    }
    mebibytes = atlas.width * static_cast<double>(atlas.height) * 4 / (1024.0 * 1024.0);
    std::printf("pictures: menu-%d %dx%d, %zu frames, %.1f MiB decoded\n", index, atlas.width, atlas.height,
                frames.size(), mebibytes);
    return true;
}

bool writeLoose(const std::string& outDir, const Rendered& r) {
    const std::string path = outDir + "/" + r.spec->name;
    const std::string& n = r.spec->name;
    // The extension picks the format. Any name not ending in .webp, or with nothing before it, is
    // written as PNG.
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".webp") == 0) {
        return writeWebp(path, toRgba(r.surface));
    }
    return writePng(path, r.surface);
}

} // namespace

bool generatePictures(const std::string& outDir) {
    const auto start = std::chrono::steady_clock::now();
    const PictureList list = allPictures();
    std::set<std::string> names;
    for (const PictureSpec& p : list) {
        // The whole list is checked before anything is drawn, so a bad entry costs no output and
        // leaves no surface to free. Names must be unique across atlases and loose files alike;
        // insert reports a repeat through second.
        if (p.name.empty() || p.width <= 0 || p.height <= 0 || !p.draw || !names.insert(p.name).second) {
            std::fprintf(stderr, "assetgen: picture '%s' is empty, has no size or repeats a name\n",
                         p.name.c_str());
            return false;
        }
    }
    std::vector<Rendered> rendered;
    bool ok = true;
    for (const PictureSpec& p : list) {
        cairo_surface_t* s = render(p);
        if (!s) {
            ok = false;
            break;
        }
        // The pointer stays valid because list is const and outlives rendered.
        rendered.push_back({&p, s});
    }
    double total = 0;
    // Testing ok first skips the atlases altogether after a failed drawing and ends the loop at
    // the first atlas that fails.
    for (int a = 0; ok && a < kAtlasCount; ++a) {
        std::vector<Rendered> frames;
        for (const Rendered& r : rendered) {
            if (atlasOf(r.spec->group) == a) {
                frames.push_back(r);
            }
        }
        double mib = 0;
        ok = writeAtlas(outDir, a, frames, mib);
        total += mib;
    }
    size_t loose = 0;
    for (const Rendered& r : rendered) {
        if (ok && r.spec->group == PictureGroup::Loose) {
            ok = writeLoose(outDir, r);
            ++loose;
            if (!ok) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", r.spec->name.c_str());
            }
        }
    }
    // Reached on success and failure alike, and the one place that frees the collected surfaces.
    // The copies in each atlas's frames share these pointers and must not free them.
    for (const Rendered& r : rendered) {
        cairo_surface_destroy(r.surface);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (ok) {
        std::printf("pictures: %zu pictures (%zu loose), atlases %.1f MiB decoded, %.1f s\n", list.size(),
                    loose, total, seconds);
    }
    return ok;
}

} // namespace assetgen
