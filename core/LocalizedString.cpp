#include "core/LocalizedString.hpp"

#include "core/LanguageFile.hpp"
#include "core/Languages.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"

#include <set>
#include <string>

namespace {

// The loaded texts of one language; empty until the first look-up and after a purge.
LanguageTable& texts() {
    static LanguageTable table;
    return table;
}

// Language files already reported as unreadable (each is reported once).
std::set<std::string>& unreadableFiles() {
    static std::set<std::string> files;
    return files;
}

int currentLanguageIndex() {
    engine::Settings& settings = engine::Settings::instance();
    const int stored = settings.getInt(SettingsKeys::kLanguage, SettingsKeys::kLanguageDefault);
    if (stored != SettingsKeys::kLanguageDefault) {
        return stored;
    }
    // The first look-up of an installation fixes the language from the device.
    const int device = deviceLanguageIndex();
    settings.setInt(SettingsKeys::kLanguage, device);
    settings.flush();
    return device;
}

} // namespace

const char* LocalizedString(const char* key, const char* /*comment*/) {
    const LanguageTexts language = languageTexts(currentLanguageIndex());
    Utils::sharedUtils()->languageCode = language.code;
    // Arabic reads right to left: so do the Tab order and the first focus of every screen.
    engine::Focus::setRightToLeft(std::string_view(language.code) == "ar");
    // So do its texts, even those that begin with a Latin word; a name keeps its own direction.
    engine::Label::setDefaultTextDirection(std::string_view(language.code) == "ar"
                                               ? engine::TextDirection::RightToLeft
                                               : engine::TextDirection::LeftToRight);
    LanguageTable& table = texts();
    if (table.empty()) {
        if (const auto file = engine::FileSystem::readFile(language.file)) {
            table = parseLanguageFile(*file);
        } else if (unreadableFiles().insert(language.file).second) {
            engine::logWarning("the language file %s cannot be read; texts show their keys", language.file);
        }
    }
    const auto it = table.find(key);
    if (it == table.end() || it->second.empty()) {
        engine::Diagnostics::noteMissing(engine::MissingKind::Text, key);
        return key;
    }
    return it->second.c_str();
}

void ForceLanguage(int index) {
    texts().clear();
    engine::Settings& settings = engine::Settings::instance();
    settings.setInt(SettingsKeys::kLanguage, index);
    settings.flush();
}

void PurgeLocalizedStringCache() {
    texts().clear();
}
