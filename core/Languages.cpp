/*
 * Turns a device language code into the game's language index, and an index into the pair of names
 * for that language's texts. deviceLanguageIndex passes the engine's code through
 * languageIndexOfCode, and both lookups fall back to English.
 */
#include "core/Languages.hpp"

#include "engine/services/DeviceLanguage.hpp"

#include <string>

namespace {

// Device language codes by index 1 to 19 (index 0, English, is also every code not listed).
constexpr std::array<std::string_view, 19> kDeviceCodes = {"zh", "fr", "it", "de", "es", "nl", "ru",
                                                           "ko", "ja", "hu", "pt", "ar", "nb", "pl",
                                                           "tr", "uk", "ro", "bg", "be"};

} // namespace

// The match is exact, and the result is the array position plus one: "it" stands at position 2 and
// gives 3. Reordering kDeviceCodes would therefore change the indexes.
int languageIndexOfCode(std::string_view code) {
    for (size_t i = 0; i < kDeviceCodes.size(); ++i) {
        if (kDeviceCodes[i] == code) {
            return static_cast<int>(i) + 1;
        }
    }
    return kLanguageEnglish;
}

int deviceLanguageIndex() {
    return languageIndexOfCode(engine::deviceLanguage());
}

LanguageTexts languageTexts(int index) {
    // A language without a case here gets the English texts, even when its device code has an
    // index of its own.
    switch (index) {
    case kLanguageFrench:
        return {"Localized_fr", "fr"};
    case kLanguageItalian:
        return {"Localized_it", "it"};
    case kLanguageGerman:
        return {"Localized_de", "de"};
    case kLanguageSpanish:
        return {"Localized_es", "es"};
    case kLanguageRussian:
        return {"Localized_ru", "ru"};
    case kLanguagePortuguese:
        return {"Localized_pt", "pt"};
    case kLanguageArabic:
        return {"Localized_ar", "ar"};
    case kLanguageHindi:
        return {"Localized_hi", "hi"};
    default:
        return {"Localized_en", "en"};
    }
}
