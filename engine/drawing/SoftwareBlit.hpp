#pragma once
#include <SDL.h>
#include <cstdint>

namespace engine {

// Plain copies of 32-bit pictures, and translucent fills, straight into the software renderer's
// output, to the very bytes SDL's own blitters write, only faster: a whole frame of a translucent
// pane or of a copied map costs SDL a pixel at a time, here eight or four at a time and rows as plain
// memory copies, and a dim behind a dialog four pixels at a time. Sources are ARGB8888; the output is
// ARGB8888 (an off-screen picture) or RGB888 (a window).

// Whether pictures can be copied into a surface of this format here.
bool canBlitInto(const SDL_Surface* output);
// The output's pixel at (x, y), and whether the output keeps an alpha (an off-screen picture does,
// a window does not).
uint32_t* pixelAt(SDL_Surface* output, int x, int y);
bool keepsAlpha(const SDL_Surface* output);

// Copies w × h pixels without blending, as SDL does: the output keeps no alpha if its format has
// none (its fourth byte is cleared).
void copyPixels(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                bool outputHasAlpha);

// Whether blendPixels lands the bytes of the SDL in use (found out once, with a few probe pixels).
bool canBlendLikeSdl();
// Blends w × h pixels by their own alpha with SDL's arithmetic for ARGB8888 pictures: each colour
// (s·a >> 8) + (d·(255−a) >> 8) and alpha (s_a·255 >> 8) + (d_a·(255−a) >> 8), each factor but
// 255 − a one more in later SDL versions; a transparent pixel leaves the output as it was, an
// opaque one is copied.
void blendPixels(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h);

// Whether fillBlended lands the bytes of the SDL in use (found out once, with a few probe pixels).
bool canFillLikeSdl();
// Blends one colour over w × h pixels as SDL fills a blended rectangle, a pixel at a time: the
// colour is first multiplied by its alpha, then each channel becomes d·(255−a)/255 + c·a/255 and
// the alpha d_a·(255−a)/255 + a (cleared where the output keeps no alpha).
void fillBlended(uint32_t* dst, int dstPitch, int w, int h, SDL_Color color, bool outputHasAlpha);

// The pixels of a streaming texture on the software renderer, which keeps them in its own memory:
// nullptr for other textures. Pitch in bytes.
const uint32_t* texturePixels(SDL_Texture* texture, int& pitch);

} // namespace engine
