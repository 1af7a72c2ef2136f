#include "tools/assetgen/pictures/cast/MinigamePictures.hpp"

#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/cast/Cast.hpp"
#include "tools/assetgen/pictures/cast/Compose.hpp"

#include <array>

namespace assetgen::cast {

namespace {

// Small cards frame their picture in 195 × 196 and big cards in 195 × 346, scaling it to the
// frame's width. Memory, Sequence, Numbers, In & Out and Where Is only ever show their cards at
// half size, so their pictures are drawn at half the frame: the card's fit doubles them and the
// card halves them again, which leaves them 1:1 on screen and a quarter of the atlas space.
constexpr int kHalfSmallW = 98;
constexpr int kHalfSmallH = 98;
constexpr int kHalfBigW = 98;
constexpr int kHalfBigH = 173;
// Who Is shows its big cards at full size and walks the same pictures across the stage at full
// size: the whole frame.
constexpr int kBigW = 195;
constexpr int kBigH = 346;
// Numbers draws up to eight copies on a half-size big card, in slots (frame width 195 - 20) / 2 -
// 6 = 81.5 wide and (346 - 20) / 4 - 6 = 75.5 high: about 38 on screen. The figures stand taller
// than wide, so the picture is cut to the figure (30 × 41) and a copy fills its slot's height.
constexpr int kNumbersWidth = 30;
constexpr int kNumbersHeight = 41;
// Outlines of the half-size pictures: a little under the 3 of full size, as the cards' own 5 at
// half size (2.5 on screen).
constexpr double kHalfOutline = 2.4;
// The Numbers copies are tiny; a thinner line keeps their faces open.
constexpr double kNumbersOutline = 1.6;
// A hole's window is 123 wide and 135 high; the character sprite is scaled by 123 / width, so
// every Holes picture is 123 wide. It rises until its top meets the window's top; 140 tall leaves
// the lower edge behind the rim.
constexpr int kHoleW = 123;
constexpr int kHoleH = 140;
// Pimbo shares Disappearing's grid with "card_question.png" (176 square): the same size.
constexpr int kPimboSize = 176;

PictureSpec medallion(const char* name, const Look& look, RigPose rig, Rgb backdrop, PictureGroup group) {
    const Look* l = &look;
    return {name, kHalfSmallW, kHalfSmallH, group, [l, rig, backdrop](cairo_t* cr, int w, int h) {
                drawMedallion(cr, *l, rig, backdrop, w, h, kHalfOutline);
            }};
}

RigPose withFace(Mouth mouth, double look) {
    RigPose r = rigFor(Pose::Stand);
    r.mouth = mouth;
    r.look = look;
    return r;
}

// A standing figure filling a big card's picture: the full frame, or half of it.
PictureSpec standing(const char* name, const Look& look, Pose pose, bool half, PictureGroup group) {
    const Look* l = &look;
    const double margin = half ? 5.0 : 10.0;
    const double outline = half ? kHalfOutline : 3.0;
    return {name, half ? kHalfBigW : kBigW, half ? kHalfBigH : kBigH, group,
            [l, pose, margin, outline](cairo_t* cr, int w, int h) {
                drawFitted(cr, *l, rigFor(pose), {margin, margin, w - 2 * margin, h - 2 * margin}, false,
                           View::Full, outline);
            }};
}

// Memory: fifteen distinct faces, strongest colours on the pairs dealt first.
constexpr std::array<int, 15> kMemoryCast = {102, 101, 103, 105, 109, 110, 111, 114,
                                             115, 122, 130, 132, 126, 128, 117};
// Sequence: seven children and robots in seven clearly different colours.
struct Posed {
    int id;
    Pose pose;
};
constexpr std::array<Posed, 7> kSequenceCast = {{{106, Pose::Stand},
                                                 {125, Pose::Cheer},
                                                 {104, Pose::PointRight},
                                                 {110, Pose::Stand},
                                                 {120, Pose::Wave},
                                                 {122, Pose::Cheer},
                                                 {117, Pose::Stand}}};
// Numbers: five compact figures that stay recognisable at 40 on screen.
constexpr std::array<int, 5> kNumbersCast = {105, 119, 130, 103, 128};
// Holes: fourteen risers with compact heads (so they fill the hole's window), the first seven
// (the only ones ever shown) clearly unlike each other.
constexpr std::array<Posed, 14> kHolesCast = {{{113, Pose::Cheer},
                                               {110, Pose::Wave},
                                               {126, Pose::Cheer},
                                               {105, Pose::Cheer},
                                               {103, Pose::Wave},
                                               {131, Pose::Cheer},
                                               {115, Pose::Wave},
                                               {107, Pose::Wave},
                                               {111, Pose::Cheer},
                                               {125, Pose::Wave},
                                               {122, Pose::Wave},
                                               {132, Pose::Cheer},
                                               {121, Pose::Wave},
                                               {124, Pose::Cheer}}};
// Who Is: the pose of each picture's character (kq::art::kWhoisCharacters), varied so that the
// parade does not march in step.
constexpr std::array<Pose, 12> kWhoisPoses = {Pose::Walk, Pose::Stride, Pose::Walk,  Pose::Stride,
                                              Pose::Walk, Pose::Stride, Pose::Cheer, Pose::Stride,
                                              Pose::Wave, Pose::Walk,   Pose::Wave,  Pose::Stride};

constexpr Rgb kHeroSky = hex(0xBFE9FF);
constexpr Rgb kVillainDusk = hex(0xE2CCFF);
constexpr Rgb kMungoPeach = hex(0xFFE0B8);
constexpr Rgb kTibbsMint = hex(0xD4F2E4);
constexpr Rgb kPoliceBlue = hex(0xD8E4FF);

} // namespace

PictureList minigamePictures() {
    namespace art = kq::art;
    PictureList list;
    for (size_t i = 0; i < art::kMemoryPictures.size(); ++i) {
        const int id = kMemoryCast[i];
        list.push_back(medallion(art::kMemoryPictures[i], castLook(id), castFace(id), castBackdrop(id),
                                 PictureGroup::Memory));
    }
    for (size_t i = 0; i < art::kSequencePictures.size(); ++i) {
        list.push_back(standing(art::kSequencePictures[i], castLook(kSequenceCast[i].id),
                                kSequenceCast[i].pose, true, PictureGroup::Sequence));
    }
    for (size_t i = 0; i < art::kNumbersPictures.size(); ++i) {
        const Look* l = &castLook(kNumbersCast[i]);
        list.push_back({art::kNumbersPictures[i], kNumbersWidth, kNumbersHeight, PictureGroup::Numbers,
                        [l](cairo_t* cr, int w, int h) {
                            drawFitted(cr, *l, rigFor(Pose::Stand), {1, 1, w - 2.0, h - 2.0}, false,
                                       View::Full, kNumbersOutline);
                        }});
    }
    for (size_t i = 0; i < art::kHolesPictures.size(); ++i) {
        const Look* l = &castLook(kHolesCast[i].id);
        const Pose pose = kHolesCast[i].pose;
        list.push_back({art::kHolesPictures[i], kHoleW, kHoleH, PictureGroup::Holes,
                        [l, pose](cairo_t* cr, int w, int h) { drawRiser(cr, *l, rigFor(pose), w, h); }});
    }
    // The heroines smile straight out; the villain grins sideways with its tongue out.
    for (int i = 0; i < 3; ++i) {
        list.push_back(medallion(art::kInoutHeroines[static_cast<size_t>(i)], glimmerjetLook(i),
                                 withFace(i == 0 ? Mouth::Grin : Mouth::Smile, 0.0), kHeroSky,
                                 PictureGroup::InOut));
    }
    list.push_back(medallion(art::kInoutVillain, villainLook(), withFace(Mouth::Cheeky, 0.25), kVillainDusk,
                             PictureGroup::InOut));
    list.push_back(medallion(art::kWhereisMungo, mungoLook(), withFace(Mouth::Grin, -0.2), kMungoPeach,
                             PictureGroup::WhereIs));
    list.push_back(medallion(art::kWhereisTibbs, tibbsLook(), withFace(Mouth::Smile, 0.2), kTibbsMint,
                             PictureGroup::WhereIs));
    list.push_back(medallion(art::kWhereisPolice, policeLook(), withFace(Mouth::Smile, 0.0), kPoliceBlue,
                             PictureGroup::WhereIs));
    for (size_t i = 0; i < art::kWhoisPictures.size(); ++i) {
        list.push_back(standing(art::kWhoisPictures[i], castLook(art::kWhoisCharacters[i]), kWhoisPoses[i],
                                false, PictureGroup::WhoIs));
    }
    list.push_back(
        {art::kPimbo, kPimboSize, kPimboSize, PictureGroup::Disappearing, [](cairo_t* cr, int w, int h) {
             drawFitted(cr, pimboLook(), rigFor(Pose::Stand), {8, 8, w - 16.0, h - 16.0});
         }});
    return list;
}

} // namespace assetgen::cast
