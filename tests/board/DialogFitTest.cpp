// The board's dialogs in small and resized windows: the minigame's pictures beside the difficulty
// and result dialogs stay inside the window, and the pause dialog's note stays inside its box in
// every language.
#include "board/GameBar.hpp"
#include "board/LevelAlert.hpp"
#include "board/PauseAlert.hpp"
#include "board/ResultAlert.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "tests/board/DialogsFixture.hpp"
#include "ui/ScrollItem.hpp"

#include <vector>

using namespace engine;

namespace {

struct DialogFit : kqtest::DialogsTest {
    void startAt(int width, int height) {
        ASSERT_TRUE(h.resize(width, height));
        restartMatch(1, 2);
        dropTurnAlert();
        setCurrent(0);
        freshPress();
    }
    // The pictures of the column left of the middle of each dialog, opened on the board.
    std::vector<Node*> sidePictures(GenericAlert*& alert, int which) {
        if (which == 0) {
            auto* level = show(LevelAlert::createLevelAlert(0, board->tokens[0], board, 2));
            alert = level;
            return {level->getLogo(), level->getCharacter()};
        }
        auto* result = show(ResultAlert::createResultAlert(0, board->tokens[0], board, 2, 2));
        alert = result;
        return {result->getLogo(), result->getMinigameCard()};
    }
};

} // namespace

TEST_F(DialogFit, TheMinigamePicturesBesideTheDialogsStayInsideTheWindowAtEverySize) {
    struct Case {
        int width, height;
        bool resizedLive; // opened at 960 x 640, then the window changes
    };
    const Case cases[] = {
        {960, 640, false}, {800, 500, false}, {640, 480, false},
        {640, 640, false}, {640, 480, true},  {640, 640, true},
    };
    for (const Case& c : cases) {
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.resizedLive ? " live" : "")
                                            << (which == 0 ? " difficulty" : " result"));
            startAt(c.resizedLive ? 960 : c.width, c.resizedLive ? 640 : c.height);
            GenericAlert* alert = nullptr;
            const std::vector<Node*> pictures = sidePictures(alert, which);
            if (c.resizedLive) {
                ASSERT_TRUE(h.resize(c.width, c.height));
            }
            h.advance(0.6);
            const Size win = Director::instance().getWinSize();
            for (Node* picture : pictures) {
                ASSERT_NE(picture, nullptr);
                const Rect box = picture->getWorldBoundingBox();
                const float wideX = win.width / 2 - 320;
                EXPECT_GE(box.minX(), 0.0f) << "inside the window";
                EXPECT_LE(box.maxY(), win.height);
                // The inner edge stays where wide windows have it, clear of the dialog's middle.
                EXPECT_NEAR(box.maxX(), wideX + picture->getContentSize().width / 2, 0.5f);
                if (win.width >= 960) {
                    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f) << "the wide layout is kept";
                    EXPECT_NEAR(box.midX(), wideX, 0.5f);
                }
            }
        }
    }
    h.resize(960, 640);
}

TEST_F(DialogFit, ThePauseNoteStaysInsideItsBoxInEveryLanguage) {
    // The purple of "box_pause.png" (480 x 360): its gold rim ends 21 above the picture's bottom
    // edge, and its rounded lower corners leave the line 40 to 440 across.
    const Rect purple{40, 21, 400, 300};
    for (const int language : kLanguageCycle) {
        SCOPED_TRACE(language);
        ForceLanguage(language);
        startAt(960, 640);
        PauseAlert* pause = show(PauseAlert::createPauseAlert(board));
        h.advance(0.6);
        Label* note = pause->getTextLabel();
        EXPECT_EQ(note->getLineCount(), 1);
        const Rect box = pause->getBox()->getWorldBoundingBox();
        Rect text = note->nodeToWorldTransform().applyToRect(note->getTextBounds());
        text.origin = text.origin - box.origin;
        EXPECT_GE(text.minX(), purple.minX());
        EXPECT_LE(text.maxX(), purple.maxX());
        EXPECT_GE(text.minY(), purple.minY()) << "off the rim";
        EXPECT_LE(text.maxY(), pause->getMainButton()->getWorldBoundingBox().minY() - box.minY())
            << "under Continue";
    }
    ForceLanguage(kLanguageEnglish);
}
