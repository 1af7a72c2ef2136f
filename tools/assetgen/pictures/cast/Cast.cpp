/*
 * Describes how characters look as plain data and hands the descriptions out by number. Small
 * builder functions each fill one Look with body plan, clothes, features, colours and stature, and
 * buildCast sets 32 of them in id order. castLook, castFace and castBackdrop turn an id into an
 * index by the same rule, 101 to 132 for the cast and 141 to 143 for the computer players, so the
 * tables of looks, expressions and backdrops must stay in step. Any other id falls back to entry
 * 0. The lookups at the end return characters that have no id in this numbering.
 */
#include "tools/assetgen/pictures/cast/Cast.hpp"

#include <array>

namespace assetgen::cast {

namespace {

using F = Feature;

// Skin tones.
constexpr Rgb kSkinPale = hex(0xF9DCC8);
// These are compile-time constants, so they are ready before any of the lookups below builds its
// static Look, whichever is called first. Several looks share each tone, so an edit here recolours
// all of them at once.
constexpr Rgb kSkinFair = hex(0xF2C4A0);
constexpr Rgb kSkinTan = hex(0xE3AC82);
constexpr Rgb kSkinOlive = hex(0xD9A574);
constexpr Rgb kSkinBrown = hex(0xB97A4E);
constexpr Rgb kSkinDeep = hex(0x8A5533);
constexpr Rgb kSkinDark = hex(0x6B3E24);
constexpr Rgb kSkinEast = hex(0xF5D3B3);

// Eye colours.
constexpr Rgb kEyeBrown = hex(0x5A3A2A);
constexpr Rgb kEyeBlue = hex(0x3A78D8);
constexpr Rgb kEyeGreen = hex(0x3C9A5A);
constexpr Rgb kEyeViolet = hex(0x6A4AB8);

// Used as accent2 by ollo, clover and tibbs, so changing it changes all three.
constexpr Rgb kPink = hex(0xFF9EB5);
// Black hair is lifted off the outline colour so that the outline still reads around it.
constexpr Rgb kSoftBlack = hex(0x40344E);

// First in buildCast, so this look belongs to id 101 and is also what castLook returns for an id
// outside both ranges.
Look luma() {
    // Designated initialisers must follow the order in which Look declares its fields, so a new
    // line has to go in at the right place or the code won't compile. A field that is left out
    // takes the default from Look. Naming Body::Human here keeps this look independent of that
    // default.
    return {.body = Body::Human,
            .age = Age::Kid,
            .hair = Hair::Bob,
            .ears = Ears::Pointy,
            .outfit = Outfit::Tunic,
            .bottom = Bottom::Leggings,
            .feet = Feet::Boots,
            .features = F::Antennae | F::Star,
            .skin = hex(0xC3AEF5),
            .hairColour = hex(0x2FC2B2),
            .eyeColour = kEyeViolet,
            .top = hex(0xFF7A6B),
            .trim = hex(0xFFD84D),
            .bottomColour = hex(0xFFF4E0),
            .shoes = hex(0x7B4FBF),
            .accent = hex(0xFFD84D),
            .stature = 0.8};
}

// Leaves out body, head, ears, eyes, bottom and feet, so all of these come from Look's defaults.
// Changing one of those defaults would alter this look and the others that omit the same field.
Look gus() {
    return {.age = Age::Elder,
            .hair = Hair::BaldTufts,
            .outfit = Outfit::Cardigan,
            .features = F::Glasses | F::Moustache | F::Wrinkles,
            .skin = kSkinFair,
            .hairColour = hex(0xF0EEF4),
            .eyeColour = kEyeBlue,
            .top = hex(0xE0A030),
            .trim = hex(0x9CCBF0),
            .bottomColour = hex(0x7A5A40),
            .shoes = hex(0x5A3A2A),
            .accent = hex(0x8A5A2A),
            .accent2 = hex(0x7A4A2A),
            .stature = 0.95};
}

// The robots (bix, kettle, dot and volta) follow one pattern: metal outfit, no hair, ears or
// bottom, and top given the same value as skin. When recolouring one, change skin and top together
// to keep the head and body matched.
Look bix() {
    // A lone flag is turned into a Features value by name, as in Features(F::Propeller), while
    // flags joined with | already give something the field accepts. No eyeColour is set, so that
    // field keeps its default.
    return {.body = Body::Robot,
            .head = HeadShape::Box,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Screen,
            .outfit = Outfit::Metal,
            .bottom = Bottom::None,
            .features = Features(F::Propeller),
            .skin = hex(0xEEF2F8),
            .top = hex(0xEEF2F8),
            .accent = hex(0xFF8A3D),
            .accent2 = hex(0x2FB5F0),
            .stature = 0.7};
}

Look nia() {
    return {.age = Age::Teen,
            .hair = Hair::Braids,
            .outfit = Outfit::Jacket,
            .features = F::Beads | F::Headband,
            .skin = kSkinDeep,
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0x3CC46B),
            .trim = hex(0xFFF4E0),
            .bottomColour = hex(0x3A5BA8),
            .shoes = hex(0xF4F4F8),
            .accent = hex(0xF4C542),
            .stature = 0.92};
}

// The animals (ollo, biscuit and clover here, mungo and tibbs further down) all combine
// Body::Animal with Outfit::Fur, Bottom::None, Feet::Paws and a tail of their own kind. A new
// animal needs all of these set, since an omitted field falls back to Look's default rather than
// to something suited to an animal.
Look ollo() {
    return {.body = Body::Animal,
            .hair = Hair::None,
            .ears = Ears::Round,
            .outfit = Outfit::Fur,
            .bottom = Bottom::None,
            .feet = Feet::Paws,
            .tail = Tail::Hamster,
            .features = F::Pouches | F::BuckTeeth,
            .skin = hex(0xF0A860),
            .skin2 = hex(0xFFF1DC),
            .eyeColour = kEyeBrown,
            .accent2 = kPink,
            .stature = 0.55};
}

// A dress goes with Bottom::None here and in amara and vivi, and none of the three sets
// bottomColour, since there is no separate garment to colour.
Look poppy() {
    return {.age = Age::Kid,
            .hair = Hair::Bunches,
            .outfit = Outfit::Dress,
            .bottom = Bottom::None,
            .features = F::Bows | F::Freckles | F::Collar | F::Lashes,
            .skin = kSkinTan,
            .hairColour = hex(0x5A3420),
            .eyeColour = kEyeGreen,
            .top = hex(0xE84A5F),
            .trim = hex(0xFFFFFF),
            .shoes = hex(0xE84A5F),
            .accent = hex(0xFFD23F),
            .stature = 0.72};
}

Look kofi() {
    return {.hair = Hair::Crop,
            .outfit = Outfit::Chef,
            .features = F::ChefHat | F::Bandana | F::Brows,
            .skin = kSkinDark,
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0xFAFAFC),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x3B3350),
            .shoes = hex(0x2E2648),
            .accent = hex(0xE23B3B),
            .stature = 1.0};
}

// Age::Elder and F::Wrinkles are separate settings, and the four elders (gus, mabel, amara and
// omar) give both. This is also the one look with a skirt, so unlike the dresses it needs a
// bottomColour.
Look mabel() {
    return {.age = Age::Elder,
            .hair = Hair::Bun,
            .outfit = Outfit::Cardigan,
            .bottom = Bottom::Skirt,
            .features = F::Needles | F::Pearls | F::Wrinkles | F::Lashes,
            .skin = kSkinPale,
            .hairColour = hex(0xC9C7D6),
            .eyeColour = kEyeBlue,
            .top = hex(0xE58FB5),
            .trim = hex(0xFFF4F8),
            .bottomColour = hex(0x8E4B7A),
            .shoes = hex(0x6A3A5A),
            .accent = hex(0xF05D5E),
            .accent2 = hex(0xFFD84D),
            .stature = 0.92};
}

// An example of a creature made on the human body plan: the wide head, stalk eyes, missing ears
// and orange skin make the difference, while overalls and the default feet are used as for anyone
// else.
Look zed() {
    return {.body = Body::Human,
            .age = Age::Kid,
            .head = HeadShape::Wide,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Stalks,
            .outfit = Outfit::Overalls,
            .features = F::Star | F::Freckles,
            .skin = hex(0xFF9A3C),
            .eyeColour = kEyeViolet,
            .top = hex(0xFFE9C8),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x2F7FD0),
            .shoes = hex(0x2E2648),
            .accent = hex(0xF4D35E),
            .stature = 0.8};
}

Look ravi() {
    return {.age = Age::Kid,
            .hair = Hair::Crop,
            .outfit = Outfit::Tee,
            .bottom = Bottom::Shorts,
            .features = Features(F::BackCap),
            .skin = kSkinBrown,
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0x3A86FF),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0xC8A66A),
            .shoes = hex(0xF05D5E),
            .accent = hex(0x2BA84A),
            .accent2 = hex(0xF4F4F8),
            .stature = 0.75};
}

// Neither coat look, this one or tomo, sets trim, so that colour stays at Look's default for both.
Look yuki() {
    return {.age = Age::Teen,
            .hair = Hair::Long,
            .outfit = Outfit::Coat,
            .bottom = Bottom::Leggings,
            .feet = Feet::Boots,
            .features = F::Earmuffs | F::Lashes,
            .skin = kSkinEast,
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0x8EC9F0),
            .bottomColour = hex(0x4B3A6E),
            .shoes = hex(0xF4F0FF),
            .accent = hex(0xFFFFFF),
            .accent2 = hex(0xFF7FA8),
            .stature = 0.9};
}

Look rosa() {
    return {.hair = Hair::Ponytail,
            .outfit = Outfit::Tee,
            .features = F::Hoops | F::Lashes | F::Lipstick,
            .skin = kSkinBrown,
            .hairColour = hex(0x3E2418),
            .eyeColour = kEyeBrown,
            .top = hex(0x2BA8A0),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x2C3E7A),
            .shoes = hex(0xD1495B),
            .accent = hex(0xF4C542),
            .accent2 = hex(0xC2365A),
            .stature = 0.98};
}

Look theo() {
    return {.age = Age::Kid,
            .hair = Hair::Messy,
            .outfit = Outfit::Hoodie,
            .features = F::Goggles | F::Freckles,
            .skin = kSkinTan,
            .hairColour = hex(0xA0462A),
            .eyeColour = kEyeGreen,
            .top = hex(0xF28A30),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x3A5BA8),
            .shoes = hex(0x2E2648),
            .accent = hex(0xC9A35A),
            .accent2 = hex(0x7FD6E8),
            .stature = 0.78};
}

// Bottom::None is written out although the outfit is a tunic, because luma shows that a tunic can
// also be worn over leggings. With no hair there is no hairColour to give either.
Look blim() {
    return {.body = Body::Human,
            .age = Age::Kid,
            .head = HeadShape::Wide,
            .hair = Hair::None,
            .ears = Ears::None,
            .outfit = Outfit::Tunic,
            .bottom = Bottom::None,
            .feet = Feet::Boots,
            .features = Features(F::Frills),
            .skin = hex(0x9FE3C8),
            .eyeColour = kEyeViolet,
            .top = hex(0x7B4FBF),
            .trim = hex(0xF4D35E),
            .shoes = hex(0x7B4FBF),
            .accent2 = hex(0xF0508E),
            .stature = 0.75};
}

// top and bottomColour hold the same value so that the suit matches above and below, and trim and
// shoes share the orange. Each pair has to be edited together.
Look sam() {
    return {.age = Age::Kid,
            .hair = Hair::Crop,
            .outfit = Outfit::SpaceSuit,
            .bottom = Bottom::Trousers,
            .feet = Feet::Boots,
            .features = Features(F::Helmet),
            .skin = kSkinOlive,
            .hairColour = hex(0x6B4226),
            .eyeColour = kEyeBrown,
            .top = hex(0xF4F4F8),
            .trim = hex(0xF28C28),
            .bottomColour = hex(0xF4F4F8),
            .shoes = hex(0xF28C28),
            .accent = hex(0x2F7FD0),
            .stature = 0.78};
}

Look amara() {
    return {.age = Age::Elder,
            .hair = Hair::ShortCurly,
            .outfit = Outfit::Dress,
            .bottom = Bottom::None,
            .features = F::HeadWrap | F::Hoops | F::Wrinkles | F::Lashes,
            .skin = kSkinDark,
            .hairColour = hex(0xF0EEF4),
            .eyeColour = kEyeBrown,
            .top = hex(0x7B4FBF),
            .trim = hex(0xF4C542),
            .shoes = hex(0xF29E38),
            .accent = hex(0xF29E38),
            .accent2 = hex(0x7B2FBF),
            .stature = 0.92};
}

// Differs from bix mainly in HeadShape::Kettle and Eyes::Lens; the body plan and outfit are the
// same, so the head carries most of the character.
Look kettle() {
    return {.body = Body::Robot,
            .head = HeadShape::Kettle,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Lens,
            .outfit = Outfit::Metal,
            .bottom = Bottom::None,
            .features = Features(F::Steam),
            .skin = hex(0xD98A4E),
            .top = hex(0xD98A4E),
            .accent = hex(0xFFC23D),
            .accent2 = hex(0x3CC46B),
            .stature = 0.85};
}

Look leo() {
    return {.hair = Hair::Quiff,
            .outfit = Outfit::Jacket,
            .features = F::Whistle | F::Brows,
            .skin = kSkinFair,
            .hairColour = hex(0xF2C84B),
            .eyeColour = kEyeBlue,
            .top = hex(0xD1495B),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x2C3E7A),
            .shoes = hex(0xF4F4F8),
            .accent = hex(0x2FB5F0),
            .stature = 1.02};
}

// Fur is the outfit used for undressed bodies, not just hairy ones. The looks that have it set
// skin and skin2 and leave top, trim, bottomColour and shoes alone, here on a jelly body that
// floats instead of standing on feet.
Look quog() {
    return {.body = Body::Jelly,
            .head = HeadShape::Tall,
            .hair = Hair::None,
            .ears = Ears::None,
            .outfit = Outfit::Fur,
            .bottom = Bottom::None,
            .feet = Feet::Float,
            .features = Features(F::Bowtie),
            .skin = hex(0xD59BF0),
            .skin2 = hex(0xF2D9FF),
            .eyeColour = kEyeViolet,
            .accent = hex(0xFFD84D),
            .stature = 0.85};
}

Look hana() {
    return {.hair = Hair::SideBob,
            .outfit = Outfit::Jacket,
            .features = F::Headset | F::Lashes,
            .skin = kSkinEast,
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0x6A3FC8),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x3B3350),
            .shoes = hex(0x2E2648),
            .accent = hex(0x2FD0C0),
            .stature = 0.96};
}

Look omar() {
    return {.age = Age::Elder,
            .hair = Hair::ShortCurly,
            .outfit = Outfit::Cardigan,
            .features = F::FlatCap | F::Beard | F::Wrinkles,
            .skin = hex(0x9C6640),
            .hairColour = hex(0xF0EEF4),
            .eyeColour = kEyeBrown,
            .top = hex(0x5A9A6A),
            .trim = hex(0xFFF4E0),
            .bottomColour = hex(0x6E5A4A),
            .shoes = hex(0x4A3A2A),
            .accent = hex(0x9A7A58),
            .stature = 0.95};
}

// Shares Eyes::Screen with bix and orbi. None of these three sets eyeColour.
Look dot() {
    return {.body = Body::Robot,
            .head = HeadShape::Tv,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Screen,
            .outfit = Outfit::Metal,
            .bottom = Bottom::None,
            .features = Features(F::TvAntennae),
            .skin = hex(0xF27BAA),
            .top = hex(0xF27BAA),
            .accent = hex(0x7CF0D8),
            .accent2 = hex(0xFFD84D),
            .stature = 0.8};
}

// The only look with Age::Baby, and with 0.5 the smallest stature among the 32 cast members. Ears,
// bottom and feet are spelled out, so changes to those defaults in Look leave this one as it is.
Look ivy() {
    return {.age = Age::Baby,
            .hair = Hair::Fringe,
            .ears = Ears::Human,
            .outfit = Outfit::Overalls,
            .bottom = Bottom::Trousers,
            .feet = Feet::Boots,
            .features = F::PompomHat | F::Bib,
            .skin = hex(0xC68A5E),
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0xFFFFFF),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x8ED1C6),
            .shoes = hex(0xFFC23D),
            .accent = hex(0x9BD14B),
            .accent2 = hex(0xFFE27A),
            .stature = 0.5};
}

// The tunic colour is a darker shade of the skin grey, so the garment stays close to the body and
// the orange trim stands out. Bottom::None works as it does in blim.
Look nubs() {
    return {.body = Body::Human,
            .age = Age::Kid,
            .head = HeadShape::Rock,
            .hair = Hair::None,
            .ears = Ears::None,
            .outfit = Outfit::Tunic,
            .bottom = Bottom::None,
            .feet = Feet::Boots,
            .features = Features(F::Crystals),
            .skin = hex(0x9AA6BC),
            .eyeColour = kEyeViolet,
            .top = hex(0x8592AA),
            .trim = hex(0xF28C28),
            .shoes = hex(0x6E7A92),
            .accent = hex(0x6FE0F0),
            .accent2 = hex(0xB48CFF),
            .stature = 0.72};
}

// The one cast member that sets neither accent nor accent2. Before adding a feature that is
// painted in one of these colours, give the look a value for it, or Look's default will show.
Look marco() {
    return {.age = Age::Teen,
            .hair = Hair::Curly,
            .outfit = Outfit::Hoodie,
            .features = Features(F::Brows),
            .skin = kSkinOlive,
            .hairColour = hex(0x3A2A22),
            .eyeColour = kEyeBrown,
            .top = hex(0xFFC93C),
            .trim = hex(0xFFFFFF),
            .bottomColour = hex(0x4A4A6A),
            .shoes = hex(0xF05D5E),
            .stature = 0.92};
}

Look biscuit() {
    return {.body = Body::Animal,
            .hair = Hair::None,
            .ears = Ears::Floppy,
            .outfit = Outfit::Fur,
            .bottom = Bottom::None,
            .feet = Feet::Paws,
            .tail = Tail::Dog,
            .features = Features(F::Bandana),
            .skin = hex(0xE8B884),
            .skin2 = hex(0xFFF4E6),
            .eyeColour = kEyeBrown,
            .accent = hex(0x2F7FD0),
            .accent2 = hex(0x9A6238),
            .stature = 0.6};
}

// At 1.04 this has the largest stature of any look here, with leo next at 1.02. A layout that must
// fit the whole cast can use this look as its tall case and ivy as its small one.
Look bruno() {
    return {.hair = Hair::Crop,
            .outfit = Outfit::Jacket,
            .features = F::Beard | F::Brows,
            .skin = kSkinPale,
            .hairColour = hex(0xC8602A),
            .eyeColour = kEyeBlue,
            .top = hex(0x3F8A5A),
            .trim = hex(0xF4E8D0),
            .bottomColour = hex(0x3A5BA8),
            .shoes = hex(0x7A4A2A),
            .accent = hex(0xF4E8D0),
            .stature = 1.04};
}

// The orb plan, shared with pip, pairs Body::Orb with Feet::Hover and a metal outfit. Unlike the
// robots, neither orb gives a top colour; skin is the main colour that is set.
Look orbi() {
    return {.body = Body::Orb,
            .head = HeadShape::Round,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Screen,
            .outfit = Outfit::Metal,
            .bottom = Bottom::None,
            .feet = Feet::Hover,
            .features = Features(F::Ring),
            .skin = hex(0x9CC0F0),
            .accent = hex(0xF4D35E),
            .accent2 = hex(0x7CF0D8),
            .stature = 0.7};
}

// Top, trim, bottomColour and accent all hold the same navy, so the uniform matches from cap to
// trousers only while the four values stay equal. The gold in accent2 is the contrast.
Look lola() {
    return {.hair = Hair::Long,
            .outfit = Outfit::Uniform,
            .features = F::PilotCap | F::Lashes | F::Lipstick,
            .skin = kSkinPale,
            .hairColour = hex(0xF6E3A6),
            .eyeColour = kEyeBlue,
            .top = hex(0x2C3E7A),
            .trim = hex(0x2C3E7A),
            .bottomColour = hex(0x2C3E7A),
            .shoes = hex(0x2E2648),
            .accent = hex(0x2C3E7A),
            .accent2 = hex(0xF4C542),
            .stature = 1.0};
}

// Hair::Leafy still takes its colour value from hairColour, and the shoes repeat that green, so
// the two should be changed together.
Look vivi() {
    return {.body = Body::Human,
            .age = Age::Kid,
            .hair = Hair::Leafy,
            .ears = Ears::None,
            .outfit = Outfit::Dress,
            .bottom = Bottom::None,
            .features = F::Flower | F::Lashes,
            .skin = hex(0x9AD86E),
            .hairColour = hex(0x4FA84A),
            .eyeColour = kEyeGreen,
            .top = hex(0xFFB347),
            .trim = hex(0xFFF4E0),
            .shoes = hex(0x4FA84A),
            .accent = hex(0xFFE066),
            .accent2 = hex(0xFF8FB1),
            .stature = 0.75};
}

Look tomo() {
    return {.age = Age::Kid,
            .hair = Hair::BowlCut,
            .outfit = Outfit::Coat,
            .feet = Feet::Boots,
            .features = Features(F::Scarf),
            .skin = kSkinEast,
            .hairColour = kSoftBlack,
            .eyeColour = kEyeBrown,
            .top = hex(0x2C4E9A),
            .bottomColour = hex(0x3B3350),
            .shoes = hex(0x7A4A2A),
            .accent = hex(0xE23B3B),
            .stature = 0.76};
}

// This is the last entry of buildCast, id 132. Inserting a character before it would shift the ids
// of those that follow.
Look clover() {
    return {.body = Body::Animal,
            .hair = Hair::None,
            .ears = Ears::Bunny,
            .outfit = Outfit::Fur,
            .bottom = Bottom::None,
            .feet = Feet::Paws,
            .tail = Tail::Bunny,
            .features = F::BuckTeeth | F::Star,
            .skin = hex(0xF3EEFB),
            .skin2 = hex(0xFFFFFF),
            .eyeColour = kEyeViolet,
            .accent = hex(0x3CC46B),
            .accent2 = kPink,
            .stature = 0.58};
}

// The computer players: machines and a space pet, so no one takes them for one of the family.
// 141, the easy one: a small round robot pup that hovers, big friendly eyes, a single antenna bulb.
Look pip() {
    // Eyes::Big comes with an eyeColour here, whereas the other metal looks use screens or a lens
    // and leave that colour out.
    return {.body = Body::Orb,
            .head = HeadShape::Round,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Big,
            .outfit = Outfit::Metal,
            .bottom = Bottom::None,
            .feet = Feet::Hover,
            .features = Features(F::Antennae),
            .skin = hex(0x8EE3C8),
            .skin2 = hex(0xE6FFF6),
            .eyeColour = hex(0x2E7D6A),
            .accent = hex(0xFFB03D),
            .accent2 = hex(0xFF7A6B),
            .stature = 0.6};
}

// 142, the medium one: a jelly-like space pet in a bubble helmet, floating on its tentacles.
Look zorb() {
    // Uses the same plan as quog (jelly body, fur outfit, floating feet), but with a round head
    // instead of a tall one and with different features and colours, which keeps the two apart.
    return {.body = Body::Jelly,
            .head = HeadShape::Round,
            .hair = Hair::None,
            .ears = Ears::None,
            .outfit = Outfit::Fur,
            .bottom = Bottom::None,
            .feet = Feet::Float,
            .features = F::Helmet | F::Crystals,
            .skin = hex(0xFF9F5A),
            .skin2 = hex(0xFFE0C2),
            .eyeColour = hex(0x3A2A6A),
            .accent = hex(0x7CD8FF),
            .accent2 = hex(0xB08CFF),
            .stature = 0.75};
}

// 143, the hard one: a tall steel robot with a lens eye, a headset and a star on its chest.
Look volta() {
    // Built like bix, with the same box head, but taller at 0.95 against 0.7 and with a lens in
    // place of the screen.
    return {.body = Body::Robot,
            .head = HeadShape::Box,
            .hair = Hair::None,
            .ears = Ears::None,
            .eyes = Eyes::Lens,
            .outfit = Outfit::Metal,
            .bottom = Bottom::None,
            .features = F::Headset | F::Star,
            .skin = hex(0x6F7FA8),
            .top = hex(0x6F7FA8),
            .accent = hex(0xFF4F6D),
            .accent2 = hex(0xFFD84D),
            .stature = 0.95};
}

// Both tables of three run in the order of ids 141, 142 and 143, the same order as the computers
// array in castLook. Reordering one without the others would give a player someone else's backdrop
// or expression.
constexpr std::array<uint32_t, 3> kComputerBackdrops = {0xD2F7EC, 0xFFE4CC, 0xDCE3F5};
constexpr std::array<Mouth, 3> kComputerExpressions = {Mouth::Grin, Mouth::Open, Mouth::Smirk};

// Index 0..2 of a computer character id 141..143, else -1.
int computerIndex(int id) {
    // The -1 serves as "not a computer player", so callers must test for it before casting to
    // size_t, where it would become a huge index. For example, 142 gives 1, while 132 and 144 give
    // -1.
    return (id >= 141 && id <= 143) ? id - 141 : -1;
}

// The position in this list is the id minus 101, and kBackdrops and kExpressions are read with the
// same index. A new member therefore needs an entry in all three tables, a size of 33 in each, and
// a wider upper bound in castFace, castLook and castBackdrop.
std::array<Look, 32> buildCast() {
    // If an entry is removed while the size stays at 32, this still compiles: the later characters
    // move up by one and the last place is filled with a default Look.
    return {luma(), gus(),  bix(),   nia(),     ollo(),  poppy(),  kofi(), mabel(), zed(),  ravi(),  yuki(),
            rosa(), theo(), blim(),  sam(),     amara(), kettle(), leo(),  quog(),  hana(), omar(),  dot(),
            ivy(),  nubs(), marco(), biscuit(), bruno(), orbi(),   lola(), vivi(),  tomo(), clover()};
}

// Packed colour values, eight to a row, turned into Rgb by castBackdrop. The first value of the
// third row has index 16 and so belongs to id 117, kettle.
constexpr std::array<uint32_t, 32> kBackdrops = {
    0xFFE9A8, 0xCDE7FF, 0xFFD6B8, 0xD9F2C9, 0xCFE9FF, 0xFFE0A3, 0xFFD3CF, 0xE3F1FF,
    0xD7E6FF, 0xFFE3B0, 0xFFD9E6, 0xFFE7B8, 0xCFEFE6, 0xFFE0EE, 0xFFE2C4, 0xE2D7FF,
    0xCFF2EA, 0xD5E6FF, 0xFFF2B8, 0xD2F4F0, 0xFFE6C9, 0xE6DCFF, 0xFFE4EC, 0xF6E2FF,
    0xD6E4FF, 0xD4EEFF, 0xFFEBC2, 0xFFE2D6, 0xFFE6B3, 0xFFE1EC, 0xDDEBFF, 0xD8F3D0,
};

// Each character's everyday expression, by id from 101.
constexpr std::array<Mouth, 32> kExpressions = {
    Mouth::Grin,  Mouth::Smile, Mouth::Grin,  Mouth::Grin,  Mouth::Grin,  Mouth::Grin,   Mouth::Grin,
    Mouth::Smile, Mouth::Grin,  Mouth::Grin,  Mouth::Smile, Mouth::Smile, Mouth::Cheeky, Mouth::Smile,
    Mouth::Grin,  Mouth::Grin,  Mouth::Smile, Mouth::Grin,  Mouth::Tiny,  Mouth::Smile,  Mouth::Smile,
    Mouth::Grin,  Mouth::Grin,  Mouth::Smile, Mouth::Smirk, Mouth::Grin,  Mouth::Grin,   Mouth::Smile,
    Mouth::Smile, Mouth::Grin,  Mouth::Smile, Mouth::Smile,
};

} // namespace

// Gives the standing rig with the character's usual mouth. Everything apart from the mouth stays
// as rigFor set it, and the result is a value the caller may go on changing.
RigPose castFace(int id) {
    RigPose r = rigFor(Pose::Stand);
    const int c = computerIndex(id);
    // The test on c comes before the cast, so -1 never reaches the array index. Id 142 gives c = 1
    // and Mouth::Open; id 113 gives c = -1, then index 12 and Mouth::Cheeky; id 200 falls to index
    // 0 and Mouth::Grin.
    r.mouth = c >= 0 ? kComputerExpressions[static_cast<size_t>(c)]
                     : kExpressions[static_cast<size_t>((id >= 101 && id <= 132) ? id - 101 : 0)];
    return r;
}

// Returns a reference into static storage, so it stays valid for the rest of the run and no Look
// is copied per call.
const Look& castLook(int id) {
    // Both arrays are built once, on the first call, whichever id is asked for. The language
    // guarantees that this initialisation happens only once even when several threads arrive
    // together, and the arrays are const afterwards.
    static const std::array<Look, 32> cast = buildCast();
    static const std::array<Look, 3> computers = {pip(), zorb(), volta()};
    // Computer ids have to be handled before the cast range, because the line below would treat
    // 141 to 143 as unknown and return luma.
    if (const int c = computerIndex(id); c >= 0) {
        return computers[static_cast<size_t>(c)];
    }
    // Clamps unknown ids to 0 instead of failing, since array indexing does no bounds check. Id
    // 117 gives 16, which is kettle; 100 and 133 both give 0, which is luma.
    const int i = (id >= 101 && id <= 132) ? id - 101 : 0;
    return cast[static_cast<size_t>(i)];
}

// Follows the same steps as castLook, so a look and its backdrop always agree, also for an unknown
// id. Id 142 gives index 1 and 0xFFE4CC; id 109 gives index 8 and 0xD7E6FF.
Rgb castBackdrop(int id) {
    if (const int c = computerIndex(id); c >= 0) {
        return hex(kComputerBackdrops[static_cast<size_t>(c)]);
    }
    const int i = (id >= 101 && id <= 132) ? id - 101 : 0;
    return hex(kBackdrops[static_cast<size_t>(i)]);
}

// Three looks that differ only in hair, skin and a few details over one shared uniform. The number
// is a plain index from 0 to 2, not an id like those castLook takes.
const Look& glimmerjetLook(int which) {
    // The lambda runs once, during the first call, which allows the shared base to be copied and
    // altered before the array becomes const.
    static const std::array<Look, 3> girls = [] {
        // Hair, skin and hairColour are left out on purpose, as each copy below sets its own. A
        // fourth variant that forgot them would get Look's defaults. An edit to the uniform here
        // reaches all three.
        Look base{.age = Age::Teen,
                  .outfit = Outfit::Uniform,
                  .bottom = Bottom::Leggings,
                  .feet = Feet::Boots,
                  .features = F::JetPack | F::Star | F::Lashes,
                  .eyeColour = kEyeBrown,
                  .top = hex(0x1FB8C8),
                  .trim = hex(0xFFFFFF),
                  .bottomColour = hex(0x1FB8C8),
                  .shoes = hex(0xFFFFFF),
                  .accent = hex(0xF4C542),
                  .accent2 = hex(0xC7CEDD),
                  .stature = 0.92};
        Look a = base;
        a.hair = Hair::Puff;
        a.skin = kSkinDeep;
        a.hairColour = kSoftBlack;
        a.accent = hex(0xF4C542);
        Look b = base;
        b.hair = Hair::Ponytail;
        b.skin = kSkinPale;
        b.hairColour = hex(0xE0602E);
        b.eyeColour = kEyeGreen;
        // Adds a flag to those inherited from base. Assigning F::Freckles alone would drop the
        // jet-pack, star and lashes.
        b.features = b.features | F::Freckles;
        // Copied from base rather than from b, so the green eyes and freckles don't carry over and
        // the brown eyes remain.
        Look c = base;
        c.hair = Hair::Bob;
        c.skin = kSkinEast;
        c.hairColour = kSoftBlack;
        return std::array<Look, 3>{a, b, c};
    }();
    // Both bounds are checked before the cast, so -1 and 5 each give the first look.
    return girls[static_cast<size_t>(which < 0 || which > 2 ? 0 : which)];
}

// One fixed look, built on the first call and shared by all callers. The yellow of eyeColour and
// trim is the same value, as is the dark tone of top and shoes, so change them in pairs to keep
// the costume matched.
const Look& villainLook() {
    static const Look l{.age = Age::Kid,
                        .hair = Hair::Flame,
                        .ears = Ears::Pointy,
                        .outfit = Outfit::Tunic,
                        .bottom = Bottom::Leggings,
                        .feet = Feet::Boots,
                        .features = F::Mask | F::Cape | F::Brows,
                        .skin = hex(0xA47BE0),
                        .hairColour = hex(0xE0389A),
                        .eyeColour = hex(0xF4C542),
                        .top = hex(0x2E2648),
                        .trim = hex(0xF4C542),
                        .bottomColour = hex(0x3B3350),
                        .shoes = hex(0x2E2648),
                        .accent = hex(0x22A99A),
                        .accent2 = hex(0x5A2A8A),
                        .stature = 0.8};
    return l;
}

// Follows the animal pattern of ollo but is the only animal with hair, which is why it also sets
// hairColour.
const Look& mungoLook() {
    static const Look l{.body = Body::Animal,
                        .hair = Hair::Fringe,
                        .ears = Ears::Monkey,
                        .outfit = Outfit::Fur,
                        .bottom = Bottom::None,
                        .feet = Feet::Paws,
                        .tail = Tail::Monkey,
                        .features = Features(F::Bandana),
                        .skin = hex(0xA8663A),
                        .skin2 = hex(0xF6D3B0),
                        .hairColour = hex(0x7A4424),
                        .eyeColour = kEyeBrown,
                        .accent = hex(0xD1495B),
                        .accent2 = hex(0xF4C542),
                        .stature = 0.55};
    return l;
}

// Another animal at the same stature as mungo, 0.55. F::Stripes and F::Scarf are ordinary flags
// joined to the usual fur, paws and tail settings.
const Look& tibbsLook() {
    static const Look l{.body = Body::Animal,
                        .hair = Hair::None,
                        .ears = Ears::Cat,
                        .outfit = Outfit::Fur,
                        .bottom = Bottom::None,
                        .feet = Feet::Paws,
                        .tail = Tail::Cat,
                        .features = F::Stripes | F::Scarf,
                        .skin = hex(0x8E9BC0),
                        .skin2 = hex(0xF4F4FA),
                        .eyeColour = kEyeGreen,
                        .accent = hex(0xF4C542),
                        .accent2 = kPink,
                        .stature = 0.55};
    return l;
}

// The uniform rests on two blues used twice each: top with accent, and trim with bottomColour.
// Body, age and feet are left to Look's defaults.
const Look& policeLook() {
    static const Look l{.hair = Hair::Crop,
                        .outfit = Outfit::Uniform,
                        .features = F::PoliceCap | F::Whistle,
                        .skin = kSkinBrown,
                        .hairColour = kSoftBlack,
                        .eyeColour = kEyeBrown,
                        .top = hex(0x2C4A8A),
                        .trim = hex(0x1E2A4A),
                        .bottomColour = hex(0x1E2A4A),
                        .shoes = hex(0x1E1A2E),
                        .accent = hex(0x2C4A8A),
                        .accent2 = hex(0xF4C542),
                        .stature = 1.0};
    return l;
}

// The only look with Body::Ball. It has Feet::Shoes but no shoes colour, so that field keeps its
// default, and the fur outfit means that skin and skin2 are the body colours it sets.
const Look& pimboLook() {
    static const Look l{.body = Body::Ball,
                        .head = HeadShape::Round,
                        .hair = Hair::None,
                        .ears = Ears::None,
                        .outfit = Outfit::Fur,
                        .bottom = Bottom::None,
                        .feet = Feet::Shoes,
                        .features = Features(F::Spring),
                        .skin = hex(0x3FCFC0),
                        .skin2 = hex(0xCFF7F1),
                        .eyeColour = kEyeViolet,
                        .accent = hex(0xFFD84D),
                        .stature = 0.5};
    return l;
}

} // namespace assetgen::cast
