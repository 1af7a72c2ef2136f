/*
 * Renders one vector drawing as a PNG for each listed size and then as an SVG. Both kinds go
 * through the same scaling and drawing step, so they differ only in the cairo surface behind it.
 * The first PNG that fails ends the run, leaving earlier files in place and the SVG unwritten.
 */
#include "DesktopIcons.hpp"

#include "BrandPictures.hpp"
#include "ImageIo.hpp"

#include <cairo-svg.h>
#include <cstdio>
#include <filesystem>

namespace assetgen {
namespace {

// The sizes the desktops look up in the hicolor theme.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The icon is drawn at this size and scaled, so small sizes are the same drawing, not a downscale.
constexpr double kDrawnSide = 512.0;

bool drawInto(cairo_surface_t* surface, double side) {
    cairo_t* cr = cairo_create(surface);
    // The drawing always works in 512 units; for a 16 pixel icon the scale is 16 / 512 = 0.03125.
    cairo_scale(cr, side / kDrawnSide, side / kDrawnSide);
    drawIconPicture(cr, static_cast<int>(kDrawnSide), static_cast<int>(kDrawnSide));
    // Read the status before the destroy, which may free the context; cairo errors are sticky, so
    // one check covers all the drawing.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return ok;
}

std::string folder(const std::string& outDir, const std::string& size) {
    const std::string dir = outDir + "/icons/hicolor/" + size + "/apps";
    // Creates missing parents and accepts an existing folder, so repeated runs work.
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

bool writeDesktopIcons(const std::string& outDir, const std::string& appId) {
    for (int side : kSizes) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        const std::string path = folder(outDir, size) + "/" + appId + ".png";
        const bool ok = drawInto(surface, side) && writePng(path, surface);
        cairo_surface_destroy(surface);
        if (!ok) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    const std::string svg = folder(outDir, "scalable") + "/" + appId + ".svg";
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kDrawnSide, kDrawnSide);
    const bool drawn = drawInto(surface, kDrawnSide);
    // Finishing writes out the remaining SVG data, so a failed write may show in the surface
    // status only afterwards.
    cairo_surface_finish(surface);
    const bool ok = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", svg.c_str());
    }
    return ok;
}

} // namespace assetgen
