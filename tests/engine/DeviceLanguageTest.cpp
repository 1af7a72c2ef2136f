/*
 * Checks how the device language is chosen: a usable override first, then LC_ALL, LC_MESSAGES and
 * LANG in that order, and English when none names a language. A scoped helper sets the variables
 * for one table row and puts the old values back, so rows do not affect each other. A second table
 * tests the parsing of single locale names, where no language is reported as an empty optional
 * instead of English.
 */
#include "engine/services/DeviceLanguage.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// Sets or removes one environment variable for the life of the object.
class ScopedEnv {
public:
    // Only the name's pointer is kept, so it must outlive the object; the string literals used
    // here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may not survive the setenv
            // below.
            saved_ = old;
        }
        // Null removes the variable, while an empty string sets it to empty; the table tests both.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DeviceLanguage, OverrideThenLocaleVariablesThenEnglish) {
    struct Case {
        const char* override;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"", nullptr, nullptr, nullptr, "en"},
        {"", nullptr, nullptr, "it_IT.UTF-8", "it"},
        {"", nullptr, "ru_RU.UTF-8", "it_IT.UTF-8", "ru"},
        {"", "fr_FR@euro", "ru_RU.UTF-8", "it_IT.UTF-8", "fr"},
        {"", "", "", "de_DE", "de"},             // empty values are skipped
        {"", "C", "POSIX", "pt_BR.UTF-8", "pt"}, // so are C and POSIX
        {"", "C.UTF-8", nullptr, "ar_EG", "ar"}, // C with a codeset is still C
        {"", "C", nullptr, nullptr, "en"},
        {"", nullptr, nullptr, "ES", "es"},           // lower-cased
        {"", "fil_PH.UTF-8", nullptr, "hi_IN", "hi"}, // no two-letter language: skipped
        {"", "x", nullptr, "", "en"},
        {"de", "fr_FR", "ru_RU", "it_IT", "de"},      // the override wins
        {"PT-br", "fr_FR", nullptr, nullptr, "pt"},   // and is normalised
        {"italian", "fr_FR", nullptr, nullptr, "fr"}, // an unusable override is ignored
    };
    setLogToStderr(false);
    for (const Case& c : cases) {
        // Destroyed at the end of each pass, which restores the real environment before the next
        // row.
        ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        setDeviceLanguageOverride(c.override);
        EXPECT_EQ(deviceLanguage(), c.expected)
            << "override=" << c.override << " LC_ALL=" << (c.lcAll ? c.lcAll : "-")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-") << " LANG=" << (c.lang ? c.lang : "-");
    }
    // The override is global and would otherwise outlast this test.
    setDeviceLanguageOverride("");
    setLogToStderr(true);
}

TEST(DeviceLanguage, LocaleNames) {
    struct Case {
        const char* locale;
        std::optional<std::string> language;
    };
    // A language is exactly two letters before any "_", "." or "@", returned in lower case; "ast"
    // is too long and "e1" has a digit.
    const Case cases[] = {
        {"en_US.UTF-8", "en"},
        {"hi", "hi"},
        {"AR", "ar"},
        {"sr@latin", "sr"},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"ast_ES", std::nullopt},
        {"e1_XX", std::nullopt},
        {"_US", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
    }
}

} // namespace
