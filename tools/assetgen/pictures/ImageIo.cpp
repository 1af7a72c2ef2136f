/*
 * Turns Cairo drawings into straight RGBA pixels and writes pictures to disk. toRgba undoes
 * Cairo's premultiplication and then lets bleedColours fill the rim of fully transparent pixels;
 * its result suits writeWebp and the pixel overload of writePng. The surface overload of writePng
 * bypasses both steps and leaves the conversion to Cairo. No state is kept between calls, and the
 * writers report failure only through their return value.
 */
#include "ImageIo.hpp"

#include <png.h>
#include <webp/encode.h>

#include <cstdio>

namespace assetgen {

namespace {

// Gives transparent pixels the average colour of their visible 8-neighbours, `passes` times.
void bleedColours(RgbaImage& img, int passes) {
    const int w = img.width;
    const int h = img.height;
    // One flag per pixel: 1 where the colour is usable, either because alpha is above 0 or because
    // an earlier pass filled it in. Alpha itself is never changed.
    std::vector<std::uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < known.size(); ++i) {
        known[i] = img.pixels[i * 4 + 3] > 0 ? 1 : 0;
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Newly filled pixels are flagged in a copy, so they count as sources only from the next
        // pass on. Flagging them in place would let a colour run right and down across the picture
        // within one pass; this way each pass reaches exactly one pixel further.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (known[i]) {
                    continue;
                }
                int r = 0;
                int g = 0;
                int b = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        const size_t j =
                            static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                        if (known[j]) {
                            r += img.pixels[j * 4];
                            g += img.pixels[j * 4 + 1];
                            b += img.pixels[j * 4 + 2];
                            ++n;
                        }
                    }
                }
                if (n > 0) {
                    // Adding n / 2 rounds the average to nearest: a red sum of 51 from 3
                    // neighbours gives (51 + 1) / 3 = 17. Writing straight into img is harmless,
                    // since this pass reads colours only from pixels flagged before it began.
                    img.pixels[i * 4] = static_cast<std::uint8_t>((r + n / 2) / n);
                    img.pixels[i * 4 + 1] = static_cast<std::uint8_t>((g + n / 2) / n);
                    img.pixels[i * 4 + 2] = static_cast<std::uint8_t>((b + n / 2) / n);
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
}

} // namespace

RgbaImage toRgba(cairo_surface_t* surface) {
    // Pending drawing has to reach the pixel memory before it is read directly below.
    cairo_surface_flush(surface);
    RgbaImage img;
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* data = cairo_image_surface_get_data(surface);
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    for (int y = 0; y < img.height; ++y) {
        // Rows are found by Cairo's stride, which may exceed width × 4; the output is packed
        // without padding. Reading whole 32-bit words assumes an image surface in a 32-bit format
        // with alpha in the top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF;
            unsigned g = (p >> 8) & 0xFF;
            unsigned b = p & 0xFF;
            // Divides the alpha back out, rounding to nearest: a stored red of 64 at alpha 128
            // becomes (64 × 255 + 64) / 128 = 128. Alpha 255 needs no change, and alpha 0 would
            // divide by zero.
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            std::uint8_t* out = &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                                             static_cast<size_t>(x)) *
                                            4];
            // A stored component larger than its alpha would come out above 255 and wrap round in
            // the cast to a byte, so it is capped first.
            out[0] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
            out[1] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
            out[2] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    // Runs last because it averages straight colours; premultiplied ones would darken the result
    // at soft edges.
    bleedColours(img, 2);
    return img;
}

bool writeWebp(const std::string& path, const RgbaImage& image) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 2)) {
        return false;
    }
    config.exact = 1; // keep the bled colours under transparent pixels
    config.thread_level = 0;
    WebPPicture pic;
    if (!WebPPictureInit(&pic)) {
        return false;
    }
    // Must be set before the import, so that the pixels are held as ARGB; the default YUV form
    // would lose colour precision before the lossless encoder sees them.
    pic.use_argb = 1;
    pic.width = image.width;
    pic.height = image.height;
    if (!WebPPictureImportRGBA(&pic, image.pixels.data(), image.width * 4)) {
        WebPPictureFree(&pic);
        return false;
    }
    // The encoder writes to memory, and the file is opened only once encoding has succeeded, so a
    // failed encode leaves an existing file at this path untouched.
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &pic) != 0;
    WebPPictureFree(&pic);
    bool written = false;
    if (ok) {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            written = std::fwrite(writer.mem, 1, writer.size, f) == writer.size;
            // fclose stands first so that the file is closed even after a short write; its own
            // result counts too, because buffered data may fail to reach the disk only then.
            written = (std::fclose(f) == 0) && written;
        }
    }
    WebPMemoryWriterClear(&writer);
    return written;
}

bool writePng(const std::string& path, const RgbaImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const bool ok =
        png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width * 4, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

// Cairo converts to straight alpha itself here, so bleedColours plays no part and fully
// transparent pixels carry no neighbour colour.
bool writePng(const std::string& path, cairo_surface_t* surface) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace assetgen
