/*
 * Keeps the calm-motion choice in the settings store and passes it on to the Director, holding no
 * copy here.
 */
#include "core/Motion.hpp"

#include "core/SettingsKeys.hpp"
#include "engine/scene/Director.hpp"
#include "engine/services/Settings.hpp"

namespace Motion {

bool isCalm() {
    return engine::Settings::instance().getBool(SettingsKeys::kCalmMotion, false);
}

void setCalm(bool on) {
    engine::Settings& settings = engine::Settings::instance();
    settings.setBool(SettingsKeys::kCalmMotion, on);
    settings.flush();
    // Reads the choice back from the store, so it must follow setBool.
    apply();
}

void apply() {
    engine::Director::instance().setCalmMotion(isCalm());
}

} // namespace Motion
