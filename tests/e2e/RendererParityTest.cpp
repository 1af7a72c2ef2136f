// The same pictures on every renderer: the bot's tour of the game (splash, the first start's
// bubbles, users and editor, seats and boards, a few turns of a match with their minigames) runs in
// a real window on an X server of the test's own, once drawn by SDL's software renderer and once by
// OpenGL (Mesa, which draws with the processor under Xvfb). The first picture of each screen must
// agree between the two, block by block, within what their smoothing of scaled and rotated
// pictures may differ.
#include "core/GameLauncher.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "tests/e2e/Bot.hpp"
#include "tests/support/FrameDifference.hpp"
#include "tests/support/Harness.hpp"
#include "tests/support/XWindows.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Frames = std::map<std::string, std::vector<uint32_t>>;

constexpr int kWidth = 960, kHeight = 640;
// The renderers smooth scaled and rotated pictures each their own way, so single pixels may differ a
// lot; what a player sees is compared in blocks of 8 × 8 pixels: the mean colour of each block may
// differ by this much on one channel at most (the most is where the menus' borders swing: each
// renderer rotates their soft edges its own way). A missing or misplaced picture differs by far more.
constexpr int kBlock = 8;
constexpr int kBlockTolerance = 48;

// The largest difference of one channel between the mean colours of the same block in two frames.
int largestBlockDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int largest = 0;
    for (int by = 0; by < kHeight; by += kBlock) {
        for (int bx = 0; bx < kWidth; bx += kBlock) {
            int sums[2][3] = {};
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
                    for (int c = 0; c < 3; ++c) {
                        sums[0][c] += static_cast<int>((a[i] >> (8 * c)) & 0xff);
                        sums[1][c] += static_cast<int>((b[i] >> (8 * c)) & 0xff);
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                largest = std::max(largest, std::abs(sums[0][c] - sums[1][c]) / (kBlock * kBlock));
            }
        }
    }
    return largest;
}

// The tour in a window drawn by one renderer; the first picture of each screen it meets.
Frames tour(const std::string& renderer) {
    Frames frames;
    kqtest::Harness h(kWidth, kHeight, renderer);
    Utils::purgeSharedUtils();
    engine::setDeviceLanguageOverride("en");
    {
        kqbot::Bot bot(h, 1);
        bot.onScreen([&](const std::string& name) {
            if (!frames.count(name)) {
                frames[name] = h.frame();
            }
        });
        bot.launch();
        bot.firstStartProfile("Anna", 9);
        bot.seatFromMenu(3, 2);
        bot.playMatch(4);
        // Only a few turns are played: the match's end is not this test's business, a missing
        // asset or an error line on the way is.
        bot.checkHealth("end of the tour");
        for (const std::string& problem : bot.problems()) {
            if (problem.find("missing") != std::string::npos ||
                problem.find("error line") != std::string::npos) {
                ADD_FAILURE() << renderer << ": " << problem;
            }
        }
    }
    engine::Director::instance().reset();
    ToastAlert::finalize();
    Utils::purgeSharedUtils();
    endGameLauncher();
    engine::setDeviceLanguageOverride("");
    return frames;
}

TEST(RendererParity, TheTourLooksTheSameOnTheSoftwareRendererAndOnOpenGl) {
    const kqtest::XWindows windows;
    if (!windows.ready()) {
        GTEST_SKIP() << "Xvfb is not installed (tools/debian-packages.txt lists it)";
    }
    const Frames software = tour("software");
    const Frames openGl = tour("opengl");
    ASSERT_GE(software.size(), 8u) << "the tour reached too few screens";
    EXPECT_EQ(software.size(), openGl.size());
    for (const auto& [name, picture] : software) {
        SCOPED_TRACE(name);
        const auto other = openGl.find(name);
        ASSERT_NE(other, openGl.end()) << "OpenGL's tour did not reach this screen";
        const kqtest::FrameDifference d = kqtest::compareFrames(picture, other->second);
        ASSERT_TRUE(d.sameSize);
        ASSERT_EQ(picture.size(), static_cast<size_t>(kWidth * kHeight));
        const int blocks = largestBlockDifference(picture, other->second);
        EXPECT_LE(blocks, kBlockTolerance);
        std::printf("%-20s pixels differing %6ld (largest %3d, mean %.2f); largest block difference %3d\n",
                    name.c_str(), d.pixels, d.largest, d.mean, blocks);
    }
}

} // namespace
