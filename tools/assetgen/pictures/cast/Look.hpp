#pragma once
// What a character looks like: body plan, proportions, colours, hair, outfit and the signature
// pieces. One Look describes one figure; the figure renderer draws it in any pose.
#include "tools/assetgen/pictures/cast/Ink.hpp"

#include <cstdint>

namespace assetgen::cast {

// The body plan decides which parts exist and how they are shaped.
enum class Body {
    Human,  // head, torso, two arms, two legs
    Animal, // a furry pet: chubby pear body, paws, muzzle, tail
    Robot,  // metal box body, tube limbs, screen or lens face
    Jelly,  // a floating dome with tentacles
    Orb,    // a floating ball that is head and body at once, with small arms
    Ball,   // a round little creature on two feet (Pimbo)
};

// Proportions of human and animal bodies.
enum class Age {
    Baby,
    Kid,
    Teen,
    Adult,
    Elder,
    Athlete, // a young sports player: teen proportions with longer arms, to lift a ball overhead
};

enum class HeadShape { Round, Wide, Tall, Box, Tv, Kettle, Rock };

enum class Hair {
    None,
    Crop,       // short, neat
    Messy,      // short with tufts
    Bob,        // chin length with a straight fringe
    SideBob,    // chin length, side parting
    Long,       // straight to the shoulders and beyond, fringe
    Ponytail,   // pulled back into a high tail that swings out
    Bunches,    // two high pigtails to the sides
    Braids,     // many long braids
    Bun,        // a big bun on top
    Curly,      // a tall mop of curls
    Quiff,      // a tall wave at the front
    BowlCut,    // round helmet of hair with a fringe
    BaldTufts,  // bald top, tufts over the ears
    Puff,       // curly puff ponytail on top
    Flame,      // wild spikes flicking up like a flame
    Fringe,     // a single curl peeking out under a hat
    ShortCurly, // close curls
    Leafy,      // leaves instead of hair
};

enum class Ears { None, Human, Pointy, Round, Floppy, Bunny, Cat, Monkey };

enum class Eyes { Big, Screen, Stalks, Lens };

enum class Outfit {
    Fur,
    Tee,
    Dress,
    Cardigan,
    Hoodie,
    Coat,
    SpaceSuit,
    Chef,
    Jacket,
    Tunic,
    Uniform,
    Overalls,
    Metal
};

enum class Bottom { None, Trousers, Shorts, Skirt, Leggings };

enum class Feet { Shoes, Boots, Paws, Float, Hover };

enum class Tail { None, Cat, Monkey, Dog, Bunny, Hamster };

// Signature pieces and small details; a Look carries a set of them.
enum class Feature : uint64_t {
    Glasses = 1ull << 0,
    Moustache = 1ull << 1,
    Beard = 1ull << 2,
    ChefHat = 1ull << 3,
    Needles = 1ull << 4,
    BackCap = 1ull << 5,
    Earmuffs = 1ull << 6,
    Goggles = 1ull << 7,
    Helmet = 1ull << 8,
    HeadWrap = 1ull << 9,
    Steam = 1ull << 10,
    Headband = 1ull << 11,
    Whistle = 1ull << 12,
    Headset = 1ull << 13,
    FlatCap = 1ull << 14,
    Antennae = 1ull << 15,
    TvAntennae = 1ull << 16,
    Propeller = 1ull << 17,
    PompomHat = 1ull << 18,
    Crystals = 1ull << 19,
    Flower = 1ull << 20,
    PilotCap = 1ull << 21,
    Scarf = 1ull << 22,
    Frills = 1ull << 23,
    Ring = 1ull << 24,
    Bandana = 1ull << 25,
    Bows = 1ull << 26,
    Beads = 1ull << 27,
    Hoops = 1ull << 28,
    Pearls = 1ull << 29,
    Freckles = 1ull << 30,
    JetPack = 1ull << 31,
    Mask = 1ull << 32,
    Cape = 1ull << 33,
    PoliceCap = 1ull << 34,
    Bowtie = 1ull << 35,
    BuckTeeth = 1ull << 36,
    Pouches = 1ull << 37,
    Bib = 1ull << 39,
    Lashes = 1ull << 40,
    Star = 1ull << 41,     // a star emblem on the chest
    Brows = 1ull << 42,    // visible eyebrows (adults, elders)
    Wrinkles = 1ull << 43, // smile lines (elders)
    Spring = 1ull << 44,   // a bouncy spring curl on top (Pimbo)
    Collar = 1ull << 45,   // a shirt collar
    Lipstick = 1ull << 48,
    Stripes = 1ull << 49, // tabby stripes on fur
};

// A set of features.
struct Features {
    uint64_t bits = 0;
    constexpr Features() = default;
    constexpr Features(Feature f) : bits(static_cast<uint64_t>(f)) {}
    constexpr Features operator|(Features o) const {
        Features r;
        r.bits = bits | o.bits;
        return r;
    }
    constexpr bool has(Feature f) const { return (bits & static_cast<uint64_t>(f)) != 0; }
};

constexpr Features operator|(Feature a, Feature b) {
    return Features(a) | Features(b);
}

struct Look {
    Body body = Body::Human;
    Age age = Age::Adult;
    HeadShape head = HeadShape::Round;
    Hair hair = Hair::Crop;
    Ears ears = Ears::Human;
    Eyes eyes = Eyes::Big;
    Outfit outfit = Outfit::Tee;
    Bottom bottom = Bottom::Trousers;
    Feet feet = Feet::Shoes;
    Tail tail = Tail::None;
    Features features;
    Rgb skin = hex(0xF2C4A0);  // skin, fur, metal or jelly
    Rgb skin2 = hex(0xFFF1DC); // muzzle, belly, inner ears, face plate
    Rgb hairColour = hex(0x5A3420);
    Rgb eyeColour = hex(0x3A2A4A);
    Rgb top = hex(0x3A86FF);
    Rgb trim = hex(0xFFFFFF); // collars, stripes, cuffs, buttons
    Rgb bottomColour = hex(0x2C3E7A);
    Rgb shoes = hex(0x5A3A2A);
    Rgb accent = hex(0xF4D35E);  // the signature piece's main colour
    Rgb accent2 = hex(0xE0487A); // its second colour
    double stature = 1.0;        // height relative to an adult, for scenes with several figures
};

} // namespace assetgen::cast
