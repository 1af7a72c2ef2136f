// The cast family of pictures: it draws exactly the frames the art catalog names, each once,
// inside its own picture and not blank; token faces stay in the token's round well; pictures
// the game swaps in one sprite share one size; the basket animation moves without jumps and
// loops; and the exported character drawing stands where it is asked to.
#include "core/ArtCatalog.hpp"
#include "tools/assetgen/pictures/AtlasPlan.hpp"
#include "tools/assetgen/pictures/TokenPictures.hpp"
#include "tools/assetgen/pictures/cast/CastPictures.hpp"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace art = kq::art;

// The 32 characters a player picks and the three computer players.
std::vector<art::CharacterArt> everyCharacter() {
    std::vector<art::CharacterArt> all(art::kCharacters.begin(), art::kCharacters.end());
    all.insert(all.end(), art::kComputerCharacters.begin(), art::kComputerCharacters.end());
    return all;
}

// Every frame name the catalog lists, in catalog order (duplicates kept, to be counted).
std::vector<std::string> catalogNames() {
    std::vector<std::string> names;
    for (const art::CharacterArt& c : everyCharacter()) {
        names.push_back(c.portrait);
        names.push_back(c.token);
    }
    auto addAll = [&](const auto& list) {
        for (const char* n : list) {
            names.push_back(n);
        }
    };
    addAll(art::kMemoryPictures);
    addAll(art::kSequencePictures);
    addAll(art::kNumbersPictures);
    addAll(art::kHolesPictures);
    addAll(art::kInoutHeroines);
    names.push_back(art::kInoutVillain);
    names.push_back(art::kWhereisMungo);
    names.push_back(art::kWhereisTibbs);
    names.push_back(art::kWhereisPolice);
    addAll(art::kWhoisPictures);
    names.push_back(art::kPimbo);
    for (int n = 1; n <= art::kBasketFrames; ++n) {
        names.push_back(art::basketFrame(art::kBasketLeftFrames, n));
        names.push_back(art::basketFrame(art::kBasketRightFrames, n));
    }
    addAll(art::kMinigameCharacters);
    addAll(art::kMinigameLogos);
    addAll(art::kTutorialCharacters);
    return names;
}

// A picture drawn into its own transparent surface.
struct Drawn {
    int width = 0;
    int height = 0;
    assetgen::PictureGroup group = assetgen::PictureGroup::Ui;
    std::vector<uint32_t> pixels; // premultiplied ARGB, row by row

    uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(pixels[y * width + x] >> 24); }
};

Drawn draw(const assetgen::PictureSpec& spec) {
    Drawn d;
    d.width = spec.width;
    d.height = spec.height;
    d.group = spec.group;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
    cairo_t* cr = cairo_create(s);
    spec.draw(cr, spec.width, spec.height);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    d.pixels.resize(static_cast<size_t>(spec.width) * spec.height);
    for (int y = 0; y < spec.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        std::copy(row, row + spec.width, d.pixels.begin() + static_cast<ptrdiff_t>(y) * spec.width);
    }
    cairo_surface_destroy(s);
    return d;
}

// The family is drawn once for the whole suite: drawing three hundred pictures takes seconds.
class CastPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        list_ = std::make_unique<assetgen::PictureList>(assetgen::castPictures());
        drawn_ = std::make_unique<std::map<std::string, Drawn>>();
        for (const assetgen::PictureSpec& p : *list_) {
            (*drawn_)[p.name] = draw(p);
        }
    }
    static void TearDownTestSuite() {
        list_.reset();
        drawn_.reset();
    }
    static const assetgen::PictureList& list() { return *list_; }
    static const Drawn& picture(const std::string& name) { return drawn_->at(name); }

private:
    static std::unique_ptr<assetgen::PictureList> list_;
    static std::unique_ptr<std::map<std::string, Drawn>> drawn_;
};

std::unique_ptr<assetgen::PictureList> CastPictures::list_;
std::unique_ptr<std::map<std::string, Drawn>> CastPictures::drawn_;

TEST_F(CastPictures, DrawsEveryCatalogFrameExactlyOnce) {
    const std::vector<std::string> names = catalogNames();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "the catalog names a frame twice";
    std::map<std::string, int> count;
    for (const assetgen::PictureSpec& p : list()) {
        ++count[p.name];
    }
    for (const std::string& n : names) {
        EXPECT_EQ(count[n], 1) << n;
    }
    // Nothing beyond the catalog: the game could never ask for it.
    EXPECT_EQ(list().size(), names.size());
    for (const assetgen::PictureSpec& p : list()) {
        EXPECT_TRUE(unique.contains(p.name)) << p.name;
        EXPECT_TRUE(p.name.ends_with(".png")) << p.name;
    }
}

TEST_F(CastPictures, PicturesLeaveATransparentBorderAndAreNotBlank) {
    for (const assetgen::PictureSpec& p : list()) {
        const Drawn& d = picture(p.name);
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 0; x < d.width; ++x) {
            top += d.alpha(x, 0) != 0;
            bottom += d.alpha(x, d.height - 1) != 0;
        }
        for (int y = 0; y < d.height; ++y) {
            left += d.alpha(0, y) != 0;
            right += d.alpha(d.width - 1, y) != 0;
        }
        EXPECT_EQ(top + bottom + left + right, 0)
            << p.name << " touches its edge (top " << top << ", bottom " << bottom << ", left " << left
            << ", right " << right << ")";
        int solid = 0;
        for (uint32_t px : d.pixels) {
            solid += (px >> 24) > 128;
        }
        EXPECT_GT(solid, static_cast<int>(d.pixels.size() / 20)) << p.name << " is nearly blank";
    }
}

TEST_F(CastPictures, PicturesGoToTheAtlasOfTheScreensThatShowThem) {
    using assetgen::PictureGroup;
    std::map<std::string, PictureGroup> expected;
    for (const art::CharacterArt& c : everyCharacter()) {
        expected[c.portrait] = expected[c.token] = PictureGroup::Cast;
    }
    for (const char* name : art::kTutorialCharacters) {
        expected[name] = PictureGroup::Cast;
    }
    // Each minigame's own pictures, host and logo share the atlas of that minigame.
    for (size_t i = 0; i < art::kMinigameLogos.size(); ++i) {
        expected[art::kMinigameLogos[i]] = expected[art::kMinigameCharacters[i]] =
            assetgen::kMinigameGroups[i];
    }
    for (const char* name : art::kInoutHeroines) {
        expected[name] = PictureGroup::InOut;
    }
    expected[art::kInoutVillain] = PictureGroup::InOut;
    for (const char* name : art::kHolesPictures) {
        expected[name] = PictureGroup::Holes;
    }
    for (const char* name : art::kMemoryPictures) {
        expected[name] = PictureGroup::Memory;
    }
    for (int n = 1; n <= art::kBasketFrames; ++n) {
        expected[art::basketFrame(art::kBasketLeftFrames, n)] = PictureGroup::Court;
        expected[art::basketFrame(art::kBasketRightFrames, n)] = PictureGroup::Court;
    }
    for (const char* name : art::kSequencePictures) {
        expected[name] = PictureGroup::Sequence;
    }
    for (const char* name : art::kNumbersPictures) {
        expected[name] = PictureGroup::Numbers;
    }
    for (const char* name : art::kWhoisPictures) {
        expected[name] = PictureGroup::WhoIs;
    }
    expected[art::kWhereisMungo] = expected[art::kWhereisTibbs] = expected[art::kWhereisPolice] =
        PictureGroup::WhereIs;
    expected[art::kPimbo] = PictureGroup::Disappearing;
    for (const assetgen::PictureSpec& p : list()) {
        const auto it = expected.find(p.name);
        ASSERT_NE(it, expected.end()) << p.name << " belongs to no screen's atlas";
        EXPECT_EQ(p.group, it->second) << p.name;
    }
}

TEST_F(CastPictures, TokenFacesStayInTheTokensWell) {
    for (const art::CharacterArt& c : everyCharacter()) {
        const Drawn& d = picture(c.token);
        EXPECT_EQ(d.width, assetgen::kTokenFaceDiameter) << c.token;
        EXPECT_EQ(d.height, assetgen::kTokenFaceDiameter) << c.token;
        const double r = assetgen::kTokenFaceDiameter / 2.0;
        int outside = 0;
        for (int y = 0; y < d.height; ++y) {
            for (int x = 0; x < d.width; ++x) {
                if (d.alpha(x, y) != 0 && std::hypot(x + 0.5 - d.width / 2.0, y + 0.5 - d.height / 2.0) > r) {
                    ++outside;
                }
            }
        }
        EXPECT_EQ(outside, 0) << c.token;
    }
}

// A sprite that changes frames keeps its first frame's scale and anchor, so these sets must share
// one size: the Holes pictures (and the placeholder a new hole is scaled to), each shooter's
// animation, the portraits (cards and dialogs lay them out alike).
TEST_F(CastPictures, SwappedPicturesShareOneSize) {
    struct Set {
        const char* what;
        std::vector<std::string> names;
    };
    std::vector<Set> sets;
    sets.push_back({"holes", {art::kHolesPictures.begin(), art::kHolesPictures.end()}});
    sets.back().names.push_back(art::kHolesPlaceholder);
    for (const char* pattern : {art::kBasketLeftFrames, art::kBasketRightFrames}) {
        Set s{pattern, {}};
        for (int n = 1; n <= art::kBasketFrames; ++n) {
            s.names.push_back(art::basketFrame(pattern, n));
        }
        sets.push_back(s);
    }
    Set portraits{"portraits", {}};
    for (const art::CharacterArt& c : everyCharacter()) {
        portraits.names.push_back(c.portrait);
    }
    sets.push_back(portraits);
    for (const Set& s : sets) {
        const Drawn& first = picture(s.names.front());
        for (const std::string& n : s.names) {
            EXPECT_EQ(picture(n).width, first.width) << s.what << ": " << n;
            EXPECT_EQ(picture(n).height, first.height) << s.what << ": " << n;
        }
    }
}

// Silhouette overlap of two frames: the shared solid pixels over the pixels solid in either.
double overlap(const Drawn& a, const Drawn& b) {
    int both = 0;
    int either = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const bool sa = (a.pixels[i] >> 24) > 128;
        const bool sb = (b.pixels[i] >> 24) > 128;
        both += sa && sb;
        either += sa || sb;
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

TEST_F(CastPictures, ShooterAnimationsMoveSmoothlyAndLoop) {
    for (const char* pattern : {art::kBasketLeftFrames, art::kBasketRightFrames}) {
        int still = 0;
        for (int n = 1; n < art::kBasketFrames; ++n) {
            const Drawn& a = picture(art::basketFrame(pattern, n));
            const Drawn& b = picture(art::basketFrame(pattern, n + 1));
            still += a.pixels == b.pixels;
            // Consecutive frames cover mostly the same pixels: the figure moves, it never jumps.
            EXPECT_GT(overlap(a, b), 0.7) << pattern << " jumps between frames " << n << " and " << n + 1;
        }
        EXPECT_LE(still, 2) << pattern << " has frames that do not move";
        // The last frame is the rest pose the next throw starts from.
        EXPECT_EQ(picture(art::basketFrame(pattern, 1)).pixels,
                  picture(art::basketFrame(pattern, art::kBasketFrames)).pixels)
            << pattern;
    }
}

TEST(ArtCatalog, CharactersAreDistinctAndFoundById) {
    std::set<std::string> names;
    for (const art::CharacterArt& c : art::kCharacters) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_FALSE(std::string(c.name).empty());
        ASSERT_NE(art::character(c.id), nullptr) << c.id;
        EXPECT_EQ(art::character(c.id)->id, c.id);
    }
    EXPECT_EQ(names.size(), 32u);
    EXPECT_EQ(art::character(101)->id, 101);
    EXPECT_EQ(art::character(132)->id, 132);
    EXPECT_EQ(art::character(100), nullptr);
    EXPECT_EQ(art::character(133), nullptr);
    EXPECT_EQ(art::character(-1), nullptr);
    EXPECT_NE(art::character(art::kSinglePlayerCharacterId), nullptr);
}

TEST(ArtCatalog, BasketFrameNamesAreNumberedFromOne) {
    EXPECT_EQ(art::basketFrame(art::kBasketLeftFrames, 1), "shooter_blue_01.png");
    EXPECT_EQ(art::basketFrame(art::kBasketRightFrames, art::kBasketFrames), "shooter_red_50.png");
}

// drawCharacter puts the character's feet on the point it is given and makes it about as tall as
// asked, for every character, so other drawings can stand characters in their scenes.
TEST(DrawCharacter, StandsOnThePointItIsGiven) {
    constexpr int kW = 240;
    constexpr int kH = 320;
    constexpr double kX = 120;
    constexpr double kY = 290;
    constexpr double kHeight = 200;
    for (int id = 101; id <= 132; ++id) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        cairo_t* cr = cairo_create(s);
        assetgen::drawCharacter(cr, id, kX, kY, kHeight, assetgen::Pose::Stand);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        int top = kH, bottom = -1, left = kW, right = -1;
        for (int y = 0; y < kH; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < kW; ++x) {
                if ((row[x] >> 24) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        cairo_surface_destroy(s);
        ASSERT_GE(bottom, 0) << id << " draws nothing";
        // Feet on the point; the floating ones (a jelly, a hovering ball) a little above it.
        EXPECT_LE(bottom, kY + 8) << id << ": below the point";
        EXPECT_GE(bottom, kY - 0.12 * kHeight) << id << ": above the point";
        EXPECT_NEAR((left + right) / 2.0, kX, 0.2 * kHeight) << id << ": not centred on the point";
        EXPECT_LT(top, kY - 0.7 * kHeight) << id << ": too short";
        EXPECT_GT(assetgen::characterStature(id), 0.3) << id;
        EXPECT_LE(assetgen::characterStature(id), 1.1) << id;
    }
}

} // namespace
