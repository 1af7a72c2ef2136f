#include "ui/LetterGridAlert.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/NineSlice.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextBox.hpp"

#include <functional>

using namespace engine;

namespace {

constexpr int kColumns = 12;
// Keys: size and pitch (design units); the grid's top row; the row of SPACE, DELETE and OK.
constexpr Size kKey{64, 50};
constexpr float kPitchX = 70;
constexpr float kPitchY = 56;
constexpr float kTopRowY = 380;
constexpr float kActionRowY = 44;
constexpr float kKeyFontSize = 26;
// The box under the keys: twelve pitches wide and high enough for five rows and the bottom row.
constexpr Size kPanel{kColumns * kPitchX + 40, 420};
constexpr float kPanelY = 2;
// The name so far, in the editor's name box, above the keys.
constexpr Size kPreviewBox{407, 82};
constexpr float kPreviewY = 470;

// Splits a UTF-8 text into its characters.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) >> 6) == 2) {
            ++n;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

std::vector<std::string> LetterGridAlert::lettersOf(const std::string& code) {
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string letters;
    if (code == "fr") {
        letters = latin + "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ";
    } else if (code == "it") {
        letters = latin + "ÀÈÉÌÒÙ";
    } else if (code == "de") {
        letters = latin + "ÄÖÜß";
    } else if (code == "es") {
        letters = latin + "ÁÉÍÑÓÚÜ";
    } else if (code == "pt") {
        letters = latin + "ÁÂÃÀÇÉÊÍÓÔÕÚ";
    } else if (code == "ru") {
        letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    } else if (code == "ar") {
        letters = "ابتثجحخدذرزسشصضطظعغفقكلمنهويءآأإةىؤئ";
    } else if (code == "hi") {
        // Vowels, consonants, then the vowel signs and marks that follow a consonant.
        letters = "अआइईउऊएऐओऔकखगघङचछजझञटठडढणतथदधनपफबभमयरलवशषसहािीुूेैोौंःँ्";
    } else {
        letters = latin;
    }
    return characters(letters);
}

LetterGridAlert* LetterGridAlert::createLetterGridAlert(TextBox* box) {
    auto* alert = new LetterGridAlert();
    alert->initGenericAlert("", "", "");
    alert->build(box);
    return alert;
}

void LetterGridAlert::build(TextBox* box) {
    box_ = box;
    const Size win = Director::instance().getWinSize();
    Utils* utils = Utils::sharedUtils();
    // No box of the base: the keys fill the lower screen, the name shows above them.
    getBox()->setVisible(false);
    getCloseButton()->setVisible(false);

    // The keys sit on a box of their own, so the editor under the dimmed screen does not show
    // through between them.
    NineSlice* panel = NineSlice::create("box_purple_big.png", kPanel);
    panel->setAnchorPoint({0.5f, 0});
    panel->setPosition(win.width / 2, kPanelY);
    getContainer()->addChild(panel, -1);

    NineSlice* previewBack = NineSlice::create("box_name.png", kPreviewBox);
    previewBack->setAnchorPoint({0.5f, 0.5f});
    previewBack->setPosition(win.width / 2, kPreviewY);
    getContainer()->addChild(previewBack);
    preview_ =
        utils->createWithTTF(box->getText(), utils->languageFont(), 28,
                             {kPreviewBox.width - 24, kPreviewBox.height}, HAlign::Center, VAlign::Center);
    preview_->setTextColor({255, 255, 255, 255});
    preview_->setOverflow(Overflow::Shrink);
    preview_->setAnchorPoint({0.5f, 0.5f});
    preview_->setPosition(win.width / 2, kPreviewY);
    getContainer()->addChild(preview_);
    const std::vector<std::string> letters = lettersOf(utils->languageCode);
    const bool rightToLeft = utils->languageCode == "ar";
    const float left = (win.width - static_cast<float>(kColumns - 1) * kPitchX) / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        const int column = static_cast<int>(i % kColumns);
        const int row = static_cast<int>(i / kColumns);
        const float x = left + kPitchX * static_cast<float>(rightToLeft ? kColumns - 1 - column : column);
        const std::string letter = letters[i];
        MenuItemSprite* key = addKey(letter, {x, kTopRowY - kPitchY * static_cast<float>(row)}, kKey.width,
                                     [this, letter] { type(letter); });
        keys_.emplace_back(letter, key);
    }
    if (!keys_.empty()) {
        keys_.front().second->setFocusPriority(1); // the focus starts on the first letter
    }
    // SPACE, DELETE and OK share the bottom row, four keys wide each; OK on the reading end.
    const float wide = 4 * kPitchX - (kPitchX - kKey.width);
    const float mid = win.width / 2;
    const float side = rightToLeft ? -1.0f : 1.0f;
    spaceKey_ = addKey(LocalizedString("0463", "SPACE"), {mid - side * 4 * kPitchX, kActionRowY}, wide,
                       [this] { type(" "); });
    deleteKey_ = addKey(LocalizedString("0464", "DELETE"), {mid, kActionRowY}, wide, [this] {
        if (Utils::sharedUtils()->clickDelayer()) {
            box_->deleteBackward();
            preview_->setString(box_->getText());
        }
    });
    okKey_ = addKey(LocalizedString("0035", "OK"), {mid + side * 4 * kPitchX, kActionRowY}, wide,
                    [this] { closeAlert(2); });
}

MenuItemSprite* LetterGridAlert::addKey(const std::string& text, Vec2 at, float width,
                                        std::function<void()> action) {
    Utils* utils = Utils::sharedUtils();
    NineSlice* face = NineSlice::create("button_name.png", {width, kKey.height});
    MenuItemSprite* key =
        MenuItemSprite::create(face, nullptr, nullptr, [action = std::move(action)](Node*) { action(); });
    key->setPosition(at);
    Label* label = utils->createWithTTF(text, utils->languageFont(), kKeyFontSize,
                                        {width - 8, kKey.height - 6}, HAlign::Center, VAlign::Center);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({0x2B, 0x21, 0x40, 255}, 2);
    label->setOverflow(Overflow::Shrink);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(width / 2, kKey.height / 2);
    key->addChild(label);
    getButtonMenu()->addChild(key);
    return key;
}

void LetterGridAlert::type(const std::string& letter) {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    Utils::sharedUtils()->playSound("sfx_click.mp3");
    box_->insertText(letter);
    preview_->setString(box_->getText());
}

MenuItemSprite* LetterGridAlert::getKey(const std::string& letter) const {
    for (const auto& [text, key] : keys_) {
        if (text == letter) {
            return key;
        }
    }
    return nullptr;
}
