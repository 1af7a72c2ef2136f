// The generated pictures: every picture the game names is there (an atlas frame or a file), the
// five atlases are sound (frames inside their picture, apart, unique, not blank), they fit the
// memory budget, and the generator writes the same bytes on every run.
#include "core/ArtCatalog.hpp"
#include "engine/drawing/AtlasFrameList.hpp"
#include "engine/drawing/PictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string format(const char* fmt, int n) {
    // snprintf cuts off what does not fit and still ends the text with a zero. The longest names
    // built here, such as 2x2_building01.png, have 18 characters. fmt must hold a single int
    // conversion.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

// Every picture name of this family that the game asks for, with %d patterns expanded.
std::vector<std::string> ourPictures() {
    std::vector<std::string> out;
    auto ours = [&](std::initializer_list<const char*> names) {
        out.insert(out.end(), names.begin(), names.end());
    };
    // Both bounds are included and the format sets the padding: help%02d.png from 0 to 19 gives 20
    // names, help00.png to help19.png.
    auto pattern = [&](const char* fmt, int from, int to) {
        for (int i = from; i <= to; ++i) {
            out.push_back(format(fmt, i));
        }
    };
    // The list does not say whether a picture is an atlas frame or a loose file; resolves() tries
    // both, so a picture can move between them without a change here.
    ours({"Loading.webp", "ovlogo.webp", "zblogo.png", "icon.png", "logo.png", "title_en.png", "title_es.png",
          "title_it.png",
          // The titles of the game's other languages.
          "title_fr.png", "title_de.png", "title_pt.png", "title_ru.png", "title_ar.png", "title_hi.png",
          // Boxes, bands, tabs.
          "box_name.png", "box_pause.png", "box_purple_big.png", "box_purple_mid.png", "box_purple_small.png",
          "box_small.png", "box_text.png", "band_green.png", "band_purple.png", "tab_central.png",
          "tab_lateral.png",
          // Buttons.
          "button_add.png", "button_back.png", "button_close.png", "button_delete.png", "button_edit.png",
          "button_green.png", "button_help.png", "button_help_small.png", "button_menu.png",
          "button_multi.png", "button_name.png", "button_next.png", "button_no.png", "button_options.png",
          "button_pause.png", "button_play.png", "button_plus.png", "button_purple.png", "button_quit.png",
          "button_replay.png", "button_select.png", "button_single.png", "button_sound_off.png",
          "button_sound_off_small.png", "button_sound_on.png", "button_sound_on_small.png", "button_turn.png",
          "button_user.png", "button_yes.png",
          // Cards, marks, holes, widgets.
          "card_arrow.png", "card_back.png", "card_back_small.png", "card_char.png", "card_front.png",
          "card_front_small.png", "card_games.png", "card_map.png", "card_name.png", "card_no.png",
          "card_player.png", "card_question.png", "card_tiles.png", "card_wins.png", "card_yes.png",
          "hole_back.png", "hole_front.png", "radio_off.png", "radio_on.png", "hand1.png", "hand2.png",
          "shadow.png",
          // Dice and badges.
          "dice_back.png", "dice_bonus.png", "dice_effect.png", "dice_lollipop.png", "dice_malus.png",
          "dice_shield.png", "dice_tv.png",
          // Tokens.
          "token_selected.png",
          // Backgrounds and scenery.
          "back_cyan.png", "back_purple.png", "back_red.png", "back_yellow.png", "basket.png",
          "basket_blue.png", "basket_net.png", "basket_red.png", "basket_table.png", "border_bottom.png",
          "border_left.png", "border_right.png", "chest_background.png", "chest_spiral.png", "curtain.png",
          "gameover_background.png", "gameover_spiral.png", "glass_help.png", "glass_home.png",
          "glass_map.png", "space.png", "theatre.png", "whac.png",
          // Game over and standings.
          "bar_4.png", "bar_5.png", "bar_podium.png", "fire_purple.png", "fire_red.png", "fire_yellow.png",
          "podium.png", "podium_effect.png", "win_bottom.png", "win_center.png", "win_left.png",
          "win_purple.png", "win_red.png", "win_right.png", "win_yellow.png"});
    pattern("dice_%d.png", 1, 6);
    pattern("token_%d.png", 1, 5);
    pattern("token_%d_plus.png", 1, 5);
    pattern("planet%d.png", 1, 5);
    pattern("help%02d.png", 0, 19);
    return out;
}

// The pictures the other two picture families draw (the board family, and the cast with the
// frame names of core/ArtCatalog.hpp), in parts that each family adds as a whole.
struct Part {
    // The label also becomes the test's name once punctuation and spaces are stripped, so labels
    // must still differ after that. names must not be empty, because the skip message takes its
    // first element.
    const char* label;
    std::vector<std::string> names;
};

// Test listings name a part by its label.
void PrintTo(const Part& part, std::ostream* os) {
    *os << part.label;
}

template <typename Names> std::vector<std::string> listOf(const Names& names) {
    return std::vector<std::string>(std::begin(names), std::end(names));
}

// GoogleTest calls this while it registers the tests, before any suite setup has run, so it must
// not rely on the loaded atlases.
std::vector<Part> otherFamilies() {
    namespace art = kq::art;
    std::vector<Part> parts;
    Part boards{"boards: board card pictures", {}};
    for (int i = 1; i <= 5; ++i) {
        boards.names.push_back(format("board%d.png", i));
    }
    parts.push_back(boards);
    Part buildings{"boards: buildings", {}};
    // The building numbers have gaps, so they are listed one by one instead of counted; 2 becomes
    // 2x2_building02.png.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 23}) {
        buildings.names.push_back(format("2x2_building%02d.png", n));
    }
    parts.push_back(buildings);
    Part characters{"cast: portraits and token faces", {}};
    for (const art::CharacterArt& c : art::kCharacters) {
        characters.names.push_back(c.portrait);
        characters.names.push_back(c.token);
    }
    for (const art::CharacterArt& c : art::kComputerCharacters) {
        characters.names.push_back(c.portrait);
        characters.names.push_back(c.token);
    }
    parts.push_back(characters);
    parts.push_back({"cast: Memory", listOf(art::kMemoryPictures)});
    parts.push_back({"cast: Sequence", listOf(art::kSequencePictures)});
    parts.push_back({"cast: Numbers", listOf(art::kNumbersPictures)});
    parts.push_back({"cast: Holes", listOf(art::kHolesPictures)});
    Part inout{"cast: In & Out", listOf(art::kInoutHeroines)};
    inout.names.push_back(art::kInoutVillain);
    parts.push_back(inout);
    parts.push_back({"cast: Where Is", {art::kWhereisMungo, art::kWhereisTibbs, art::kWhereisPolice}});
    parts.push_back({"cast: Who Is", listOf(art::kWhoisPictures)});
    parts.push_back({"cast: Disappearing", {art::kPimbo}});
    Part shooters{"cast: basket shooters", {}};
    // Frames count from 1 up to and including kBasketFrames, and each number stands for two
    // pictures, one from the left set and one from the right.
    for (int i = 1; i <= art::kBasketFrames; ++i) {
        shooters.names.push_back(art::basketFrame(art::kBasketLeftFrames, i));
        shooters.names.push_back(art::basketFrame(art::kBasketRightFrames, i));
    }
    parts.push_back(shooters);
    parts.push_back({"cast: minigame characters", listOf(art::kMinigameCharacters)});
    parts.push_back({"cast: minigame logos", listOf(art::kMinigameLogos)});
    parts.push_back({"cast: tutorial guides", listOf(art::kTutorialCharacters)});
    return parts;
}

fs::path generatedFolder() {
    const char* dir = std::getenv("KQ_GENERATED_RESOURCES");
    // Without the variable the path is empty, and names joined to it are then looked up relative
    // to the working directory.
    return dir ? fs::path(dir) : fs::path();
}

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture file decoded the way the game decodes it, as 32-bit RGBA.
Surface loadPicture(const fs::path& p) {
    Surface raw(IMG_Load(p.string().c_str()));
    if (!raw) {
        return nullptr;
    }
    // The decoded surface can come in various pixel formats. RGBA32 fixes the byte order in memory
    // as R, G, B, A on every platform, which alphaAt relies on. raw is freed on return, and the
    // converted copy belongs to the caller.
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    // Alpha is the fourth byte of a pixel. pitch is the row length in bytes and may exceed width *
    // 4, so rows are stepped by it: x = 10, y = 2 with a pitch of 400 reads byte 843. The caller
    // keeps x and y inside the surface.
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

// Frame coordinates are pixels in this picture. The picture is held by a unique_ptr, so an Atlas
// can be moved but not copied.
struct Atlas {
    std::string plist;
    engine::AtlasFrameList frames;
    Surface picture;
};

// The menu atlases and the loose pictures, read once for the whole suite.
class GeneratedPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
        // Atlases must be numbered from 0 without gaps, since loading stops at the first number
        // that has no plist.
        for (int i = 0; fs::is_regular_file(generatedFolder() / ("menu-" + std::to_string(i) + ".plist"));
             ++i) {
            Atlas a;
            a.plist = "menu-" + std::to_string(i) + ".plist";
            const std::string xml = readFile(generatedFolder() / a.plist);
            std::string error;
            auto parsed = engine::parseAtlasFrameList(xml, &error);
            // Fatal, because the result is dereferenced next. It leaves this function, so the
            // atlases loaded before stay in the list and the later ones are not read.
            ASSERT_TRUE(parsed) << a.plist << ": " << error;
            a.frames = *parsed;
            a.picture = loadPicture(generatedFolder() / a.frames.textureFileName);
            ASSERT_TRUE(a.picture) << a.frames.textureFileName << ": " << IMG_GetError();
            atlases().push_back(std::move(a));
        }
    }
    // Each suite built on this class runs the setup again, and the setup appends. Without
    // clearing, the second suite would hold every atlas twice.
    static void TearDownTestSuite() { atlases().clear(); }

    static std::vector<Atlas>& atlases() {
        static std::vector<Atlas> a;
        return a;
    }

    // Where a picture's pixels are: its atlas frame, else its own file (decoded on the spot).
    struct Pixels {
        // surface does not own the pixels: it points to an atlas picture, which lives until the
        // suite ends, or to owned. Moving a Pixels keeps it valid, because the surface itself
        // stays where it is.
        const SDL_Surface* surface = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        Surface owned;
    };
    static Pixels pixelsOf(const std::string& name) {
        Pixels p;
        for (const Atlas& a : atlases()) {
            for (const engine::AtlasFrame& f : a.frames.frames) {
                if (f.name == name) {
                    p.surface = a.picture.get();
                    p.x = f.x;
                    p.y = f.y;
                    p.width = f.width;
                    p.height = f.height;
                    return p;
                }
            }
        }
        // Reached when no atlas has the name. The whole file is the picture, so x and y stay 0. If
        // it cannot be loaded, surface stays null and the caller has to check it.
        p.owned = loadPicture(generatedFolder() / name);
        if (p.owned) {
            p.surface = p.owned.get();
            p.width = p.owned->w;
            p.height = p.owned->h;
        }
        return p;
    }

    static bool resolves(const std::string& name) {
        for (const Atlas& a : atlases()) {
            for (const engine::AtlasFrame& f : a.frames.frames) {
                if (f.name == name) {
                    return true;
                }
            }
        }
        // Existence is enough here; the file is not decoded, which keeps going through the long
        // name lists cheap.
        return fs::is_regular_file(generatedFolder() / name);
    }
};

TEST_F(GeneratedPictures, EveryPictureOfThisFamilyResolvesToAFrameOrAFile) {
    for (const std::string& name : ourPictures()) {
        EXPECT_TRUE(resolves(name)) << name;
    }
}

// Each part of the other families is checked as soon as its family writes any of it; until then
// the case is skipped, naming what it could not check yet.
class OtherFamilyPictures : public GeneratedPictures, public ::testing::WithParamInterface<Part> {};

TEST_P(OtherFamilyPictures, ResolveOnceTheirPartIsGenerated) {
    const Part& part = GetParam();
    bool any = false;
    // This first pass decides between skipping and checking. One resolved name is enough to make
    // the second pass demand all of them, so a half-written part fails.
    for (const std::string& n : part.names) {
        any = any || resolves(n);
    }
    if (!any) {
        // GTEST_SKIP returns from the test. The first name is spelled out, hence the minus one:
        // the five boards read "board1.png and 4 more".
        GTEST_SKIP() << part.label << " not generated yet; unchecked: " << part.names.front() << " and "
                     << part.names.size() - 1 << " more";
    }
    for (const std::string& n : part.names) {
        EXPECT_TRUE(resolves(n)) << part.label << ": " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, OtherFamilyPictures, ::testing::ValuesIn(otherFamilies()),
                         [](const ::testing::TestParamInfo<Part>& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter
                             // name and needs each name to be unique. "cast: In & Out" becomes
                             // castInOut.
                             std::string id;
                             for (const char* c = info.param.label; *c; ++c) {
                                 // isalnum is undefined for negative values other than EOF, which
                                 // a plain char can hold, so the cast comes first.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     id += *c;
                                 }
                             }
                             return id;
                         });

// The game decodes PNG and WebP pictures itself, straight into their textures: every picture it
// ships must come out exactly as SDL_image gives it.
TEST_F(GeneratedPictures, TheGamesOwnDecodersGiveSdlImagesPixels) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(generatedFolder())) {
        const std::string name = entry.path().filename().string();
        const bool picture = entry.path().extension() == ".png" || entry.path().extension() == ".webp";
        if (!picture || name.find("-contact") != std::string::npos) {
            continue;
        }
        SCOPED_TRACE(name);
        const engine::DecodedPicture ours = engine::decodePicture(entry.path().string());
        ASSERT_NE(ours.surface, nullptr) << ours.error;
        Surface raw(IMG_Load(entry.path().string().c_str()));
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        // The comparison below is byte for byte, so the game's decoder has to deliver ARGB8888
        // too; the same picture in another channel order would count as different.
        Surface reference(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_EQ(ours.surface->w, reference->w);
        ASSERT_EQ(ours.surface->h, reference->h);
        int differing = 0;
        // Rows are compared one at a time, over width * 4 bytes, because the two surfaces may
        // differ in pitch and the padding behind a row is not picture data. A row that differs
        // adds 1.
        for (int y = 0; y < reference->h; ++y) {
            differing +=
                std::memcmp(static_cast<const uint8_t*>(ours.surface->pixels) + y * ours.surface->pitch,
                            static_cast<const uint8_t*>(reference->pixels) + y * reference->pitch,
                            static_cast<size_t>(reference->w) * 4) != 0;
        }
        EXPECT_EQ(differing, 0) << "rows differ";
        ++checked;
    }
    // Without a minimum the test would pass on a folder with hardly any pictures in it.
    EXPECT_GT(checked, 20);
}

TEST_F(GeneratedPictures, FramesLieInsideTheirPictureTwoPixelsFromTheEdgeAndFromEachOther) {
    for (const Atlas& a : atlases()) {
        const int w = a.picture->w;
        const int h = a.picture->h;
        const auto& fr = a.frames.frames;
        // In a picture 1024 wide, a frame 100 wide may start anywhere from x = 2 to x = 922.
        for (const engine::AtlasFrame& f : fr) {
            EXPECT_GE(f.x, 2) << a.plist << " " << f.name;
            EXPECT_GE(f.y, 2) << a.plist << " " << f.name;
            EXPECT_LE(f.x + f.width, w - 2) << a.plist << " " << f.name;
            EXPECT_LE(f.y + f.height, h - 2) << a.plist << " " << f.name;
        }
        for (size_t i = 0; i < fr.size(); ++i) {
            for (size_t j = i + 1; j < fr.size(); ++j) {
                // Grown by the 2-pixel gap, one frame must still miss the other.
                const bool apart =
                    fr[i].x + fr[i].width + 2 <= fr[j].x || fr[j].x + fr[j].width + 2 <= fr[i].x ||
                    fr[i].y + fr[i].height + 2 <= fr[j].y || fr[j].y + fr[j].height + 2 <= fr[i].y;
                // Separation on one axis suffices. A frame at x = 2 with width 10 needs its right
                // neighbour at x = 14 or beyond, since 2 + 10 + 2 = 14.
                EXPECT_TRUE(apart) << a.plist << ": " << fr[i].name << " and " << fr[j].name;
            }
        }
    }
}

TEST_F(GeneratedPictures, FrameNamesAreUniqueAcrossTheAtlasesAndNoneIsALooseFileToo) {
    std::map<std::string, std::string> seen;
    for (const Atlas& a : atlases()) {
        for (const engine::AtlasFrame& f : a.frames.frames) {
            // emplace leaves an existing entry alone, so on a repeat the iterator still shows the
            // atlas that had the name first, and the message can give both. A repeat inside one
            // atlas is caught as well.
            auto [it, fresh] = seen.emplace(f.name, a.plist);
            EXPECT_TRUE(fresh) << f.name << " is in " << it->second << " and " << a.plist;
            // pixelsOf takes a frame before a file, so a file of the same name would go unnoticed
            // there.
            EXPECT_FALSE(fs::exists(generatedFolder() / f.name)) << f.name << " is a frame and a file";
        }
    }
}

// A frame without a single visible pixel is a picture whose drawing failed.
TEST_F(GeneratedPictures, EveryFrameShowsSomething) {
    for (const Atlas& a : atlases()) {
        for (const engine::AtlasFrame& f : a.frames.frames) {
            long visible = 0;
            for (int y = f.y; y < f.y + f.height; ++y) {
                for (int x = f.x; x < f.x + f.width; ++x) {
                    visible += alphaAt(a.picture.get(), x, y) > 16 ? 1 : 0;
                }
            }
            // More than one pixel in 50 must be visible: a frame of 100 by 100 needs at least 201.
            // A frame without area fails, as 0 is not greater than 0.
            EXPECT_GT(visible * 50, static_cast<long>(f.width) * f.height) << a.plist << " " << f.name;
        }
    }
}

// Full-screen backdrops are drawn without blending only when every pixel is opaque.
TEST_F(GeneratedPictures, BackdropsAreFullyOpaque) {
    for (const char* name : {"space.png", "basket.png", "whac.png", "Loading.webp", "chest_background.png",
                             "gameover_background.png"}) {
        Pixels p = pixelsOf(name);
        // Fatal, since the loops read through surface. A picture found in an atlas is checked over
        // its own rectangle, not the whole atlas.
        ASSERT_TRUE(p.surface) << name;
        long clear = 0;
        for (int y = p.y; y < p.y + p.height; ++y) {
            for (int x = p.x; x < p.x + p.width; ++x) {
                clear += alphaAt(p.surface, x, y) < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(clear, 0) << name;
    }
}

TEST_F(GeneratedPictures, LoosePicturesDecode) {
    for (const char* name : {"Loading.webp", "ovlogo.webp", "zblogo.png", "icon.png"}) {
        // Loaded from the folder directly, without looking in the atlases, so these pictures must
        // exist as files of their own.
        Surface s = loadPicture(generatedFolder() / name);
        ASSERT_TRUE(s) << name << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << name;
    }
}

// The menu atlases stay loaded for the whole game: together at most 64 MiB of RGBA.
TEST_F(GeneratedPictures, AtlasesFitTheMemoryBudget) {
    double bytes = 0;
    for (const Atlas& a : atlases()) {
        // An RGBA pixel takes four bytes, so one atlas of 4096 by 4096 comes to 64 MiB and would
        // use up the budget alone. Starting with 4.0 makes the product a double, which avoids int
        // overflow.
        bytes += 4.0 * a.picture->w * a.picture->h;
    }
    EXPECT_LE(bytes, 64.0 * 1024 * 1024);
}

std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // Subfolders are not entered. Keying by bare file name lets two folders be compared although
    // their paths differ.
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file()) {
            out[e.path().filename().string()] = readFile(e.path());
        }
    }
    return out;
}

TEST(PictureGenerator, TwoRunsWriteIdenticalFiles) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("kq-pictures-" + std::to_string(::getpid()));
    const fs::path runs[2] = {base / "a", base / "b"};
    for (const fs::path& out : runs) {
        fs::create_directories(out);
        // The quotes keep paths with spaces in one piece for the shell. Standard output is
        // discarded, while standard error is left alone.
        const std::string cmd =
            std::string("\"") + KQ_ASSETGEN + "\" --only pictures --out \"" + out.string() + "\" > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const auto a = folderContents(runs[0]);
    const auto b = folderContents(runs[1]);
    EXPECT_GT(a.size(), 10u);
    ASSERT_EQ(a.size(), b.size());
    // The sizes are equal, so finding each name of the first run in the second also proves that
    // the second has no others.
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the binary contents of both
        // files on a mismatch.
        EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
    }
    fs::remove_all(base);
}

} // namespace
