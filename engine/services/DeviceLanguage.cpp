/*
 * Works out the device language from the command line or the environment. Both sources go through
 * the same locale parser, so a stored override is already a lower-case two-letter code. The
 * override lives in a function-local string where empty means not set; without one, the
 * environment is read again on each query.
 */
#include "engine/services/DeviceLanguage.hpp"

#include "engine/base/Log.hpp"

#include <cstdlib>

namespace engine {
namespace {

std::string& languageOverride() {
    static std::string code;
    return code;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::optional<std::string> languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "-" also ends it, as in "pt-BR".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language.size() != 2 || !isAsciiLetter(language[0]) || !isAsciiLetter(language[1])) {
        return std::nullopt; // also "C", "C.UTF-8" and "POSIX"
    }
    std::string code(language);
    for (char& c : code) {
        // Setting bit 0x20 turns 'D' (0x44) into 'd' (0x64) and leaves a lower-case letter alone;
        // this holds only for letters, hence the check above.
        c = static_cast<char>(c | 0x20);
    }
    return code;
}

void setDeviceLanguageOverride(std::string_view code) {
    if (code.empty()) {
        languageOverride().clear();
        return;
    }
    const std::optional<std::string> language = languageOfLocale(code);
    if (!language) {
        logWarning("--lang %.*s is not a two-letter language code; the system language is used",
                   static_cast<int>(code.size()), code.data());
        // A rejected value also drops an override set earlier.
        languageOverride().clear();
        return;
    }
    languageOverride() = *language;
}

std::string deviceLanguage() {
    if (!languageOverride().empty()) {
        return languageOverride();
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            if (std::optional<std::string> language = languageOfLocale(value)) {
                return *language;
            }
        }
    }
    return "en";
}

} // namespace engine
