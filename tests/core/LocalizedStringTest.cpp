// Texts by language: what the look-up adds to the file reader (caching, the language choice, the
// missing-key answer), run against files written into the search path.
#include "core/Languages.hpp"
#include "core/SettingsKeys.hpp"
#include "tests/core/CoreFixture.hpp"

#include <cstring>

using LocalizedStringTest = CoreTest;

// Runs small files through the whole look-up. Most results match the parser's, but two answers are
// added on top: a missing key and an empty text both show the key, so "0041" with an empty text
// gives "0041".
TEST_F(LocalizedStringTest, LinesOfTheFileAsTheGameShowsThem) {
    struct Case {
        const char* name;
        const char* file;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"usual entry", "\"0041\" = \"Loading ...\";\n", "0041", "Loading ..."},
        {"carriage return stays, so the semicolon and quote stay too",
         "\"0041\" = \"Loading ...\";\r\n\"0042\" = \"B\";\r\n", "0041", "Loading ...\";\r"},
        {"carriage return on the last line too", "\"0041\" = \"A\";\r\n\"0042\" = \"B\";\r\n", "0042",
         "B\";\r"},
        {"key with a carriage return is not found", "\"0041\"\r = \"A\";\n", "0041", "0041"},
        {"missing key shows the key", "\"0041\" = \"A\";\n", "0099", "0099"},
        {"empty text shows the key", "\"0041\" = \"\";\n", "0041", "0041"},
        {"file without a valid entry", "// nothing here\n", "0041", "0041"},
        {"web address is an entry", "\"0050\" = \"see https://example.org\";\n", "0050",
         "see https://example.org"},
        {"comment is skipped", "// \"0041\" = \"A\";\n\"0042\" = \"B\";\n", "0041", "0041"},
        {"line break escape", "\"0041\" = \"TWO\\nLINES\";\n", "0041", "TWO\nLINES"},
        {"first of a repeated key", "\"0041\" = \"FIRST\";\n\"0041\" = \"SECOND\";\n", "0041", "FIRST"},
        {"no final line feed loses the last character", "\"0041\" = AB", "0041", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAsset("Localized_en", c.file);
        // Each case overwrites the same file, so without the purge the table of the first case
        // would answer all the later ones.
        PurgeLocalizedStringCache();
        EXPECT_STREQ(LocalizedString(c.key, "comment"), c.shown);
        EXPECT_EQ(utils()->languageCode, "en");
    }
}

// Counts different missing keys and not look-ups: "0099" asked twice gives 1, "0098" raises it to
// 2, and a key that exists leaves it there.
TEST_F(LocalizedStringTest, MissingKeyIsTheKeyItselfAndCountedOnce) {
    writeAsset("Localized_en", "\"0041\" = \"A\";\n");
    const char* key = "0099";
    // Both sides are const char*, so this compares addresses and not letters. A copy of the key
    // with the same text would fail.
    EXPECT_EQ(LocalizedString(key, "x"), key) << "the caller's own text comes back";
    LocalizedString(key, "x");
    EXPECT_EQ(engine::Diagnostics::missingCount(engine::MissingKind::Text), 1);
    LocalizedString("0098", "x");
    EXPECT_EQ(engine::Diagnostics::missingCount(engine::MissingKind::Text), 2);
    LocalizedString("0041", "x");
    EXPECT_EQ(engine::Diagnostics::missingCount(engine::MissingKind::Text), 2);
}

// Replaces the file behind a loaded table. The old text must stay until the purge, after which the
// pointer in first must not be used any more.
TEST_F(LocalizedStringTest, TextsAreReadOnceUntilPurged) {
    writeAsset("Localized_en", "\"0041\" = \"OLD\";\n");
    const char* first = LocalizedString("0041", "x");
    EXPECT_STREQ(first, "OLD");
    writeAsset("Localized_en", "\"0041\" = \"NEW\";\n");
    // This compares pointers again, so the second look-up must return the very same text and not
    // an equal one.
    EXPECT_EQ(LocalizedString("0041", "x"), first) << "the same text of the loaded table";
    PurgeLocalizedStringCache();
    EXPECT_STREQ(LocalizedString("0041", "x"), "NEW");
}

// A failed read must not be remembered as an empty table: the second look-up finds the new file
// without a purge.
TEST_F(LocalizedStringTest, UnreadableFileIsTriedAgainAtTheNextLookUp) {
    writeAsset("Localized_en", "");
    // Leaves the data directory as the only search path. Otherwise the shipped file of the same
    // name would be found once this one is removed.
    engine::FileSystem::setSearchPaths({harness->dataDir()});
    std::remove((harness->dataDir() + "/Localized_en").c_str());
    EXPECT_STREQ(LocalizedString("0041", "x"), "0041");
    writeAsset("Localized_en", "\"0041\" = \"BACK\";\n");
    EXPECT_STREQ(LocalizedString("0041", "x"), "BACK");
}

// ForceLanguage stores the index at once, but the language code and the texts change only with the
// next look-up. No purge is needed in between.
TEST_F(LocalizedStringTest, ForcedLanguageIsStoredAndReadAtTheNextLookUp) {
    writeAsset("Localized_en", "\"0041\" = \"EN\";\n");
    writeAsset("Localized_ar", "\"0041\" = \"AR\";\n");
    EXPECT_STREQ(LocalizedString("0041", "x"), "EN");

    ForceLanguage(kLanguageArabic);
    EXPECT_EQ(settings().getInt(SettingsKeys::kLanguage), 12);
    EXPECT_EQ(utils()->languageCode, "en") << "nothing changes before the next look-up";
    EXPECT_STREQ(LocalizedString("0041", "x"), "AR");
    EXPECT_EQ(utils()->languageCode, "ar");
    EXPECT_EQ(utils()->languageFont(), "fonts/NotoNaskhArabic-Bold.ttf");

    // Dutch falls back to the English file, and the language code then reads "en" as well, not
    // "nl".
    ForceLanguage(kLanguageDutch);
    EXPECT_STREQ(LocalizedString("0041", "x"), "EN") << "Dutch has no texts of its own";
    EXPECT_EQ(utils()->languageCode, "en");
}

// Writes no files of its own, so the look-ups reach the shipped ones. The indexes 1 and 19 stand
// for languages without texts and must give English.
TEST_F(LocalizedStringTest, ShippedFilesGiveEveryLanguageItsText) {
    struct Case {
        int index;
        const char* code;
        const char* loading;
    };
    const Case cases[] = {
        {0, "en", "Loading ..."},    {2, "fr", "Chargement..."},   {3, "it", "Caricamento..."},
        {4, "de", "Lädt ..."},       {5, "es", "Cargando..."},     {7, "ru", "Загрузка..."},
        {11, "pt", "Carregando..."}, {12, "ar", "جارٍ التحميل..."}, {20, "hi", "लोड हो रहा है..."},
        {1, "en", "Loading ..."},    {19, "en", "Loading ..."},
    };
    for (const auto& c : cases) {
        ForceLanguage(c.index);
        EXPECT_STREQ(LocalizedString("0041", "Loading ..."), c.loading) << c.index;
        // Checked after the look-up on purpose, because the look-up is what updates the code.
        EXPECT_EQ(utils()->languageCode, c.code) << c.index;
    }
}

// Codes without an entry, and the empty code, give 0 for English. "hi" also gives 0, although
// index 20 has Hindi texts, so a device set to Hindi starts in English. "nb" is known but "no" is
// not.
TEST_F(LocalizedStringTest, DeviceCodesMapToLanguageIndexes) {
    const std::pair<const char*, int> cases[] = {
        {"en", 0},  {"zh", 1},  {"fr", 2},  {"it", 3},  {"de", 4},  {"es", 5},  {"nl", 6},  {"ru", 7},
        {"ko", 8},  {"ja", 9},  {"hu", 10}, {"pt", 11}, {"ar", 12}, {"nb", 13}, {"pl", 14}, {"tr", 15},
        {"uk", 16}, {"ro", 17}, {"bg", 18}, {"be", 19}, {"hi", 0},  {"sv", 0},  {"no", 0},  {"", 0},
    };
    for (auto [code, index] : cases) {
        EXPECT_EQ(languageIndexOfCode(code), index) << code;
    }
}

// The parameters are the device code, the index expected in the settings and the text shown for
// "0041".
class FirstStartTest : public CoreTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, int, const char*>> {};

// The first look-up chooses the language from the device and stores it. The second part repeats
// the look-up after a simulated restart and must find the stored choice.
TEST_P(FirstStartTest, DeviceLanguageFixesTheLanguageOnce) {
    const auto [device, index, loading] = GetParam();
    engine::setDeviceLanguageOverride(device);
    // The stored language would win over the device, so the case means nothing unless the key is
    // still missing.
    ASSERT_FALSE(settings().contains(SettingsKeys::kLanguage));
    EXPECT_STREQ(LocalizedString("0041", "Loading ..."), loading);
    EXPECT_EQ(settings().getInt(SettingsKeys::kLanguage), index);

    // From then on the device language no longer matters, also after a restart.
    settings().close();
    // German has texts of its own, so reading the device again would show "Lädt ..." and store 4.
    // Both purges are needed to drop what the first look-up left in memory.
    engine::setDeviceLanguageOverride("de");
    Utils::purgeSharedUtils();
    PurgeLocalizedStringCache();
    EXPECT_STREQ(LocalizedString("0041", "Loading ..."), loading);
    EXPECT_EQ(settings().getInt(SettingsKeys::kLanguage), index);
}

// For "nl" the stored index is 6 even though the text is English, so the fallback does not change
// the stored choice.
INSTANTIATE_TEST_SUITE_P(Devices, FirstStartTest,
                         ::testing::Values(std::tuple{"fr", 2, "Chargement..."},
                                           std::tuple{"nl", 6, "Loading ..."},
                                           std::tuple{"hi", 0, "Loading ..."},
                                           std::tuple{"pt", 11, "Carregando..."}));
