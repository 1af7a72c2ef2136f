// The main of every test program: headless SDL drivers and the asset folders, then the tests.
// Set here rather than through CTest so a test program run by hand behaves the same.
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KQ_SOURCE_RESOURCES", KQ_SOURCE_RESOURCES, 0);
    setenv("KQ_GENERATED_RESOURCES", KQ_GENERATED_RESOURCES, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
