/*
 * Turns a UTF-8 string into glyph outlines that can be replayed on a cairo context. shapeText
 * loads the font on first use, lets HarfBuzz choose and place the glyphs, and measures their ink;
 * textInBox wraps that path in a transform that fits a box, and drawText strokes and fills the
 * result. The loaded fonts are shared static state, and the returned paths point into it.
 */
#include "TextArt.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace assetgen {

namespace {

const char* fontFile(Font font) {
    switch (font) {
    case Font::Rounded:
        return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    case Font::Arabic:
        return "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf";
    case Font::Devanagari:
        return "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf";
    }
    return "";
}

// One loaded face, shared by every picture for the life of the generator.
struct LoadedFont {
    FT_Face ftFace = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    hb_font_t* hbFont = nullptr;
    double unitsPerEm = 1000;
};

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "assetgen: FreeType did not start\n");
            std::abort();
        }
        return l;
    }();
    return lib;
}

const LoadedFont& loaded(Font font) {
    // Kept for the whole run (the fonts serve every picture), so never torn down.
    static auto& fonts = *new std::map<Font, LoadedFont>();
    auto it = fonts.find(font);
    if (it != fonts.end()) {
        return it->second;
    }
    LoadedFont f;
    // A missing font is a broken build machine (the fonts are listed Debian packages): stop loudly
    // rather than write pictures without their letters.
    if (FT_New_Face(library(), fontFile(font), 0, &f.ftFace) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", fontFile(font));
        std::abort();
    }
    // Unhinted outlines keep their shape at any scale, which matters because textInBox resizes
    // them after shaping.
    f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.ftFace, FT_LOAD_NO_HINTING);
    // HarfBuzz opens the same file and face index as FreeType, since the glyph numbers it picks
    // are later drawn through the cairo face.
    hb_blob_t* blob = hb_blob_create_from_file(fontFile(font));
    hb_face_t* face = hb_face_create(blob, 0);
    f.unitsPerEm = hb_face_get_upem(face);
    f.hbFont = hb_font_create(face);
    // The font holds its own reference to the face, and the face to the blob, so only the local
    // references are dropped here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    // Map nodes do not move when other fonts are added, so references and pointers to an entry
    // stay valid.
    return fonts.emplace(font, f).first->second;
}

void setFont(cairo_t* cr, const LoadedFont& f, double size) {
    cairo_set_font_face(cr, f.cairoFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
}

} // namespace

TextShape shapeText(const std::string& utf8, Font font, double size) {
    const LoadedFont& f = loaded(font);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8.c_str(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f.hbFont, buf, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    // HarfBuzz hands the glyphs of a right-to-left line over in visual order, so one pass from the
    // left places them for every script.
    auto glyphs = std::make_shared<std::vector<cairo_glyph_t>>();
    // Positions come in font units: at size 50 with 1000 units per em, k is 0.05 and an advance of
    // 600 moves the pen 30.
    const double k = size / f.unitsPerEm;
    double penX = 0;
    double penY = 0;
    for (unsigned int i = 0; i < count; ++i) {
        cairo_glyph_t g;
        // After shaping, this field holds a glyph index of the font, no longer a Unicode
        // character.
        g.index = info[i].codepoint;
        g.x = (penX + pos[i].x_offset) * k;
        // HarfBuzz counts y upwards and cairo downwards, hence the sign.
        g.y = -(penY + pos[i].y_offset) * k;
        glyphs->push_back(g);
        penX += pos[i].x_advance;
        penY += pos[i].y_advance;
    }
    hb_buffer_destroy(buf);

    TextShape shape;
    const LoadedFont* fp = &f;
    // The closure shares ownership of the glyphs, so the path can be copied and replayed after
    // this function returns.
    shape.path = [glyphs, fp, size](cairo_t* cr) {
        cairo_save(cr);
        setFont(cr, *fp, size);
        cairo_glyph_path(cr, glyphs->data(), static_cast<int>(glyphs->size()));
        // Restores the font and the transform but not the path, which cairo keeps outside the
        // saved state.
        cairo_restore(cr);
    };
    // Measure the ink on a scratch surface: the outline path's extents are the letters' true box.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    shape.path(cr);
    cairo_path_extents(cr, &shape.x1, &shape.y1, &shape.x2, &shape.y2);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return shape;
}

PathFn textInBox(const std::string& utf8, Font font, double size, double cx, double cy, double w, double h) {
    TextShape s = shapeText(utf8, font, size);
    double scale = 1.0;
    // Text without ink, such as a lone space, has a zero box; scale stays 1 and the division is
    // avoided.
    if (s.width() > 0 && s.height() > 0) {
        // Ink 300 by 40 in a box 150 by 60 gives min(1, 0.5, 1.5), so 0.5.
        scale = std::min({1.0, w / s.width(), h / s.height()});
    }
    const double mx = (s.x1 + s.x2) / 2;
    const double my = (s.y1 + s.y2) / 2;
    PathFn inner = s.path;
    return [inner, scale, mx, my, cx, cy](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, scale, scale);
        // Runs first on the points: the ink's middle goes to the origin, is scaled there, then
        // lands on (cx, cy).
        cairo_translate(cr, -mx, -my);
        inner(cr);
        cairo_restore(cr);
    };
}

void drawText(cairo_t* cr, const std::string& utf8, Font font, double size, double cx, double cy, double w,
              double h, Rgb fill, double outline) {
    PathFn p = textInBox(utf8, font, size, cx, cy, w, h);
    // Doubled because the fill covers the inner half of the stroke: an outline of 3 strokes 6 and
    // leaves 3 showing.
    strokeOutline(cr, p, outline * 2);
    fillPath(cr, p, fill);
}

} // namespace assetgen
