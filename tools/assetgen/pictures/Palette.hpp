#pragma once
// The colours every picture draws with, so that three hundred pictures read as one set, and the
// tone rules that derive shadow and highlight from a base colour (light comes from the top left).
#include <cstdint>

namespace assetgen {

// A colour with components in 0..1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The colour written as 0xRRGGBB.
constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The colour darkened by the fraction f (0.18 gives the shadow tone of a base colour).
constexpr Rgb darker(Rgb c, double f = 0.18) {
    return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f)};
}

// The colour lightened towards white by the fraction f (0.20 gives the highlight tone).
constexpr Rgb lighter(Rgb c, double f = 0.20) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f};
}

// The colour a fraction t of the way from a to b.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Base, shadow and highlight of one material.
struct Tones {
    Rgb base;
    Rgb shadow;
    Rgb highlight;
};

// The three tones of a base colour by the house rule (shadow −18 %, highlight +20 %).
constexpr Tones tonesOf(Rgb base) {
    return {base, darker(base), lighter(base)};
}

namespace pal {
inline constexpr Rgb kOutline = hex(0x2B2140); // every outline: dark, never pure black
inline constexpr Rgb kWhite = hex(0xFFFFFF);
inline constexpr Rgb kStar = hex(0xFFF8E1);

inline constexpr Rgb kNight = hex(0x120C2E);
inline constexpr Rgb kDeep = hex(0x241A56);
inline constexpr Rgb kNebula = hex(0x5B3FA8);

inline constexpr Tones kPurple = {hex(0x6A3FC8), hex(0x4B2A96), hex(0x8E66E6)};
inline constexpr Rgb kRim = hex(0xF4D35E); // the gold rim of purple boxes
inline constexpr Tones kGreen = {hex(0x3CC46B), hex(0x23954B), hex(0x7BE39A)};

inline constexpr Rgb kBonus = hex(0x2FB5F0);
inline constexpr Rgb kMalus = hex(0xF05D5E);
inline constexpr Rgb kAmber = hex(0xF0A202);
inline constexpr Rgb kGlow = hex(0xFFF3B0);

// Player colours by player number 1..5 (index 0 is player 1).
inline constexpr Rgb kPlayers[5] = {hex(0x1F77D0), hex(0xF0A202), hex(0xD1495B), hex(0x2BA84A),
                                    hex(0x7B4FBF)};

// Planet colours by board number 1..5 (MARS, SATURN, JUPITER, PLUTO, VENUS).
inline constexpr Rgb kPlanets[5] = {hex(0xE07A4F), hex(0xE9C46A), hex(0xD4A373), hex(0xA8DADC),
                                    hex(0xF4A6C1)};
} // namespace pal

} // namespace assetgen
