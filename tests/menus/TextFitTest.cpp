// Every text that has a fixed box, where the game shows it, in the nine languages: it fits its box
// without shrinking below 70 % of its size and without a line outside the box (the lines as laid
// out; an accent over a capital or the outline may reach a little beyond them). One table: a row is
// a place (the real widget that shows the texts, built in the language) and the keys shown there.
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/Director.hpp"
#include "engine/text/Label.hpp"
#include "menus/HelpScene.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/ToastAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr float kSmallestShare = 0.7f;

struct Place {
    const char* where;
    std::vector<const char*> keys;
    // Builds the widget in the current language and returns the label that shows the texts.
    std::function<Label*(kqtest::MenuScenesTest&)> label;
};

// A row's widget lives until the next frame, and a row runs no frame.
Label* buttonLabel(int kind, int fontSize) {
    return GameButton::createGameButton(kind, "", fontSize)->getLabel();
}

// The frame of a minigame (its title and description boxes), built without a board.
MinigameScene* frameOf(kqtest::MenuScenesTest& test, int index) {
    test.run([index] { return Minigames::createScene(index, 1, nullptr); });
    return dynamic_cast<MinigameScene*>(
        engine::Director::instance().getRunningScene()->getChildren().front());
}

const std::vector<Place>& places() {
    static const std::vector<Place> table = {
        {"dialog title",
         {"0029", "0030", "0047", "0066", "0072", "0088", "0304"},
         [](auto&) { return GenericAlert::createGenericAlert("", "", "")->getTitleLabel(); }},
        {"dialog text",
         {"0047", "0065", "0069", "0070", "0077", "0080", "0089", "0356"},
         [](auto&) { return GenericAlert::createGenericAlert("", "", "")->getTextLabel(); }},
        {"dialog and intro buttons (kinds 1, 2)",
         {"0031", "0035", "0053", "0079", "0081"},
         [](auto&) { return buttonLabel(2, 34); }},
        {"Basket's Equal (kind 11)", {"0359"}, [](auto&) { return buttonLabel(11, 34); }},
        {"Basket's coloured answers (kinds 15, 16, the ball beside the word)",
         {"0357", "0358"},
         [](auto&) {
             Label* label = buttonLabel(15, 34);
             label->setDimensions({label->getDimensions().width - 62, label->getDimensions().height});
             return label;
         }},
        {"main menu buttons (kinds 12, 13)", {"0060", "0061"}, [](auto&) { return buttonLabel(12, 40); }},
        {"options switches (kinds 3, 4)",
         {"0037", "0038", "0039", "0040"},
         [](auto&) { return buttonLabel(3, 34); }},
        {"family roles (kind 14)",
         {"0121", "0122", "0123", "0124", "0125", "0126", "0127", "0128", "0129"},
         [](auto&) { return buttonLabel(14, 20); }},
        {"toast",
         {"0092", "0093"},
         [](auto&) {
             ToastAlert::finalize(); // its label is made in the language of its creation
             ToastAlert::initialize();
             return ToastAlert::getInstance()->getTextLabel();
         }},
        {"tutorial bubble",
         {"0251", "0252", "0253", "0254", "0255"},
         [](auto&) {
             return TutorialAlert::createTutorialAlert("", "", {-200, 0}, -1, {})->getTextLabel();
         }},
        {"help page",
         {"0200", "0201", "0202", "0203", "0204", "0205", "0206", "0207", "0208", "0209",
          "0210", "0211", "0212", "0213", "0214", "0215", "0216", "0217", "0218", "0219"},
         [](auto& test) {
             test.run(HelpScene::scene);
             return test.h.template find<HelpScene>()->getTextLabel(0);
         }},
        {"how-to-play box heading",
         {"0082"},
         [](auto&) { return LoadingAnim::createLoadingAnim(0, "", "", {})->getBoxHeading(); }},
        {"how-to-play box description",
         {"0351", "0352", "0355", "0360", "0361", "0362", "0364", "0367", "0369", "0370", "0373", "0374"},
         [](auto&) { return LoadingAnim::createLoadingAnim(0, "", "", {})->getBoxDescription(); }},
        {"minigame title",
         {"0090", "0301", "0304", "0305", "0306", "0307", "0308", "0309", "0311", "0312"},
         [](auto& test) { return frameOf(test, MinigameScene::kSequence)->getTitleLabel(); }},
        {"minigame description",
         {"0091", "0351", "0355", "0360", "0361", "0362", "0363", "0364", "0365", "0366", "0367", "0368",
          "0369", "0370", "0371", "0372", "0373", "0374", "0375"},
         [](auto& test) { return frameOf(test, MinigameScene::kSequence)->getDescriptionLabel(); }},
        {"Memory's title (short of its timer)",
         {"0090", "0303"},
         [](auto& test) { return frameOf(test, MinigameScene::kMemory)->getTitleLabel(); }},
        {"Memory's description (short of its timer)",
         {"0091", "0354"},
         [](auto& test) { return frameOf(test, MinigameScene::kMemory)->getDescriptionLabel(); }},
        {"Holes' description",
         {"0352"},
         [](auto& test) { return frameOf(test, MinigameScene::kHoles)->getDescriptionLabel(); }},
        {"Holes' title",
         {"0353"},
         [](auto& test) { return frameOf(test, MinigameScene::kHoles)->getTitleLabel(); }},
    };
    return table;
}

using TextFit = kqtest::MenuScenesTest;

} // namespace

TEST_F(TextFit, EveryTextFitsItsBoxInEveryLanguage) {
    for (const int language : kLanguageCycle) {
        const char* code = languageTexts(language).code;
        ForceLanguage(language);
        for (const Place& place : places()) {
            Label* label = place.label(*this);
            ASSERT_NE(label, nullptr) << place.where;
            const Size box = label->getDimensions();
            ASSERT_GT(box.width, 0) << place.where;
            for (const char* key : place.keys) {
                SCOPED_TRACE(testing::Message() << code << ", " << place.where << ", " << key);
                const std::string text = LocalizedString(key, "");
                ASSERT_NE(text, key) << "no text";
                label->setString(text);
                EXPECT_GE(label->getRenderedFontSize(), kSmallestShare * label->getFontSize())
                    << "\"" << text << "\" shrinks to " << label->getRenderedFontSize() << " of "
                    << label->getFontSize();
                // The lines as laid out (an accent or the outline may reach a little beyond them).
                const float density = label->layoutDensity();
                const float width = static_cast<float>(label->layout().width()) / density;
                const float height = static_cast<float>(label->layout().height()) / density;
                EXPECT_LE(width, box.width + 1)
                    << "\"" << text << "\" is " << width << " wide in " << box.width;
                if (box.height > 0) {
                    EXPECT_LE(height, box.height + 1)
                        << "\"" << text << "\" is " << height << " high in " << box.height;
                }
            }
        }
    }
    ForceLanguage(kLanguageEnglish);
}
