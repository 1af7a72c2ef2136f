// Reading atlas frame lists: good lists, damaged frames left out, non-lists refused.
#include "engine/drawing/AtlasFrameList.hpp"

#include <gtest/gtest.h>

using engine::parseAtlasFrameList;

namespace {

// The entries go unchanged into the frames dict. An empty texture still writes the textureFileName
// key, but with an empty string, which the refusal test relies on.
std::string listWith(const std::string& frames, const std::string& texture = "menu-0.webp") {
    return R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
           R"(</dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>textureFileName</key><string>)" +
           texture + R"(</string></dict></dict></plist>)";
}

std::string frame(const std::string& name, const std::string& rect) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string></dict>";
}

} // namespace

TEST(AtlasFrameList, ReadsFramesAndSkipsDamagedOnes) {
    const auto list = parseAtlasFrameList(
        listWith(frame("a.png", "{{2,2},{10,20}}") + frame("b.png", "{{ 14 , 2 },{ 5 , 5 }}") +
                 frame("neg.png", "{{-1,0},{5,5}}") + frame("empty.png", "{{0,0},{0,5}}") +
                 frame("huge.png", "{{0,0},{99999999999,5}}") + frame("junk.png", "{{x}}") +
                 frame("", "{{0,0},{1,1}}")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->textureFileName, "menu-0.webp");
    // Seven entries go in and two come out. A negative x, a zero width, a width beyond 32 bits, an
    // unreadable rectangle and an empty name each cost only their own entry.
    ASSERT_EQ(list->frames.size(), 2u);
    EXPECT_EQ(list->frames[0].name, "a.png");
    EXPECT_EQ(list->frames[0].height, 20);
    // Read from "{{ 14 , 2 },{ 5 , 5 }}", so blanks around the numbers are accepted.
    EXPECT_EQ(list->frames[1].x, 14);
}

TEST(AtlasFrameList, RefusesWhatIsNotAFrameList) {
    // The last text is well formed and has a good frame; only its missing texture name gets it
    // refused.
    for (const std::string& text :
         {std::string(""), std::string("<plist>"), std::string("<plist><dict/></plist>"),
          listWith(frame("a.png", "{{0,0},{1,1}}"), "")}) {
        // Fresh for each text, so a reason left by an earlier one cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(parseAtlasFrameList(text, &why)) << text;
        EXPECT_FALSE(why.empty());
    }
}
