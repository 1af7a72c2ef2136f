#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sets the device language given on the command line (--lang); "" removes it. A value that is not a
// language code is ignored with a warning.
void setDeviceLanguageOverride(std::string_view code);

// The device language as a two-letter lower-case code: the override when set, else the first of
// LC_ALL, LC_MESSAGES and LANG that names a language ("C", "POSIX" and values without a two-letter
// language are skipped), else "en".
std::string deviceLanguage();

// The two-letter lower-case language of a locale name such as "pt_BR.UTF-8" or "DE"; nothing for
// "C", "POSIX", "" and names whose language part is not two letters.
std::optional<std::string> languageOfLocale(std::string_view locale);

} // namespace engine
