#pragma once
// Language indexes: the device languages numbered 0 to 19 (0 English, 1 Chinese, 2 French, 3 Italian,
// 4 German, 5 Spanish, 6 Dutch, 7 Russian, 8 Korean, 9 Japanese, 10 Hungarian, 11 Portuguese,
// 12 Arabic, 13 Norwegian, 14 Polish, 15 Turkish, 16 Ukrainian, 17 Romanian, 18 Bulgarian,
// 19 Belarusian) plus 20 for Hindi, which only the options can choose. Nine of them have texts.
#include <array>
#include <string_view>

// Language indexes the game names.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageFrench = 2;
inline constexpr int kLanguageItalian = 3;
inline constexpr int kLanguageGerman = 4;
inline constexpr int kLanguageSpanish = 5;
inline constexpr int kLanguageDutch = 6;
inline constexpr int kLanguageRussian = 7;
inline constexpr int kLanguagePortuguese = 11;
inline constexpr int kLanguageArabic = 12;
inline constexpr int kLanguageHindi = 20;

// The languages with texts, in the order the options cycle through them (then back to English).
inline constexpr std::array<int, 9> kLanguageCycle = {kLanguageEnglish, kLanguageFrench,  kLanguageItalian,
                                                      kLanguageGerman,  kLanguageSpanish, kLanguagePortuguese,
                                                      kLanguageRussian, kLanguageArabic,  kLanguageHindi};

// The texts of a language index: the language file (found through the search paths) and the code.
struct LanguageTexts {
    const char* file; // "Localized_fr"
    const char* code; // "fr"
};

// The index of a two-letter ISO 639-1 device language code; 0 (English) for any code not in the list.
int languageIndexOfCode(std::string_view code);

// The index of the device's language (engine::deviceLanguage, which follows --lang).
int deviceLanguageIndex();

// The file and code of a language index; English for an index without its own texts.
LanguageTexts languageTexts(int index);
