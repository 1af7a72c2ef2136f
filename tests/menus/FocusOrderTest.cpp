// Where the keyboard and pad focus starts and the Tab order through the main menu, the exit dialog
// over it and the users list, in English and mirrored in Arabic.
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/ScrollView.hpp"
#include "menus/MenuScene.hpp"
#include "menus/UsersScene.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ScrollItem.hpp"

#include <SDL.h>
#include <map>
#include <string>

using namespace engine;

namespace {

struct Expected {
    const char* language;
    const char* start;
    const char* order;
};

struct FocusOrder : kqtest::MenuScenesTest, ::testing::WithParamInterface<const char*> {
    const char* deviceLanguage() const override { return GetParam(); }
    std::map<const Node*, std::string> names;

    void SetUp() override {
        kqtest::MenuScenesTest::SetUp();
        LocalizedString("0035", "OK"); // the first text look-up sets the reading direction
    }

    // The Tab order as names, joined by spaces; unnamed candidates show as "?".
    std::string order() const {
        std::string out;
        for (const Node* n : Focus::order()) {
            const auto it = names.find(n);
            out += (out.empty() ? "" : " ") + (it == names.end() ? std::string("?") : it->second);
        }
        return out;
    }
    std::string current() const {
        const auto it = names.find(Focus::current());
        return it == names.end() ? "-" : it->second;
    }
    // The first key shows the ring on the starting focus.
    void showRing() {
        h.pressKey(SDLK_TAB);
        h.step();
    }
    const Expected& pick(const Expected (&table)[2]) const {
        return std::string(GetParam()) == table[0].language ? table[0] : table[1];
    }
};

} // namespace

TEST_P(FocusOrder, MainMenuStartsOnMultiPlayerAndReadsRowByRow) {
    skipTutorials();
    run(MenuScene::scene);
    h.advance(1.0);
    auto* menu = h.find<MenuScene>();
    const char* labels[] = {"help", "options", "users", "quit", "single", "multi"};
    for (int i = 0; i < MenuScene::kButtonCount; ++i) {
        names[menu->getButton(i)] = labels[i];
    }
    showRing();
    // Tab takes the two big buttons from the top, then the side buttons row by row (the bottom row
    // read right to left in Arabic); the arrows still go by the layout.
    const Expected table[] = {{"en", "multi", "multi single help options users quit"},
                              {"ar", "multi", "multi single help options quit users"}};
    EXPECT_EQ(current(), pick(table).start);
    EXPECT_EQ(order(), pick(table).order);
    std::string tabs = current();
    for (int i = 0; i < MenuScene::kButtonCount; ++i) {
        h.pressKey(SDLK_TAB);
        tabs += " " + current();
    }
    EXPECT_EQ(tabs, pick(table).order + std::string(" multi"));
    h.pressKey(SDLK_LEFT);
    EXPECT_EQ(current(), "help") << "left of multi player";

    // After the mouse, the back key itself opens the exit dialog with its ring on no, the safe
    // answer, which Enter presses. The back key opens and closes it too, and the focus comes back
    // to where it was.
    const std::string before = current();
    Focus::usedPointer();
    freshPress();
    h.pressKey(SDLK_ESCAPE);
    h.advance(0.5);
    auto* quit = h.find<QuitAlert>();
    ASSERT_NE(quit, nullptr);
    names[quit->getYesButton()] = "yes";
    names[quit->getNoButton()] = "no";
    EXPECT_TRUE(Focus::isRingVisible());
    const Expected dialog[] = {{"en", "no", "no yes"}, {"ar", "no", "yes no"}};
    EXPECT_EQ(current(), pick(dialog).start);
    EXPECT_EQ(order(), pick(dialog).order);
    freshPress();
    h.pressKey(SDLK_RETURN);
    h.advance(0.5);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr) << "no closed the dialog";
    EXPECT_FALSE(Director::instance().hasEnded()) << "the game goes on";
    EXPECT_EQ(current(), before);
    freshPress();
    h.pressBack();
    h.advance(0.5);
    ASSERT_NE(h.find<QuitAlert>(), nullptr);
    freshPress();
    h.pressBack();
    h.advance(0.5);
    EXPECT_EQ(h.find<QuitAlert>(), nullptr);
    EXPECT_EQ(current(), before);
}

TEST_P(FocusOrder, UsersListStartsOnAddAndWalksTheCardsScrollingThemIn) {
    skipTutorials();
    for (const char* name : {"ANNA", "BEN", "CLEO", "DAN", "EVA"}) {
        addUser(name);
    }
    run(UsersScene::scene);
    h.advance(0.6);
    auto* users = h.find<UsersScene>();
    names[users->getBackButton()] = "back";
    names[users->getAddButton()] = "add";
    int n = 0;
    for (Node* child : users->getList()->getContainer()->getChildren()) {
        if (auto* card = dynamic_cast<ScrollItem*>(child)) {
            const std::string k = std::to_string(card->getTag() + 1);
            names[card->getEditButton()] = "edit" + k;
            names[card->getDeleteButton()] = "delete" + k;
            ++n;
        }
    }
    ASSERT_EQ(n, 5);
    showRing();
    const Expected table[] = {
        {"en", "add", "back add edit1 delete1 edit2 delete2 edit3 delete3 edit4 delete4 edit5 delete5"},
        {"ar", "add", "add back delete5 edit5 delete4 edit4 delete3 edit3 delete2 edit2 delete1 edit1"}};
    EXPECT_EQ(current(), pick(table).start);
    EXPECT_EQ(order(), pick(table).order);
    // Down into the cards, then right along them to the last (arrows go where they point in every
    // language): the list scrolls each card into view.
    h.pressKey(SDLK_DOWN);
    std::string walk = current();
    for (int i = 0; i < 10; ++i) {
        h.pressKey(SDLK_RIGHT);
        walk += " " + current();
    }
    EXPECT_EQ(walk, "delete3 edit4 delete4 edit5 delete5 delete5 delete5 delete5 delete5 delete5 delete5");
    EXPECT_EQ(current(), "delete5");
    const Rect card = Focus::current()->getParent()->getParent()->getWorldBoundingBox();
    EXPECT_LE(card.maxX(), win.width) << "the whole last card shows";
    const Rect shown = Focus::current()->getWorldBoundingBox();
    EXPECT_LE(shown.maxX(), win.width);
    EXPECT_GT(users->getList()->getScrolledPercentHorizontal(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EnglishAndArabic, FocusOrder, ::testing::Values("en", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
