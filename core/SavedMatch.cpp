/*
 * Keeps one match document in the settings store and adds finished matches to the profiles'
 * counts. The document is opaque text here: nothing parses it, and no copy is held between calls.
 * Each change goes through a single Settings::write, whose result tells the caller whether it was
 * kept.
 */
#include "core/SavedMatch.hpp"

#include "core/SettingsKeys.hpp"
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "engine/services/Settings.hpp"

namespace SavedMatch {

using Change = engine::Settings::Change;

std::string document() {
    return engine::Settings::instance().getString(SettingsKeys::kSavedMatch);
}

bool exists() {
    return engine::Settings::instance().contains(SettingsKeys::kSavedMatch);
}

bool store(std::string_view text) {
    const Change change[] = {Change::text(SettingsKeys::kSavedMatch, text)};
    return engine::Settings::instance().write(change);
}

bool drop() {
    const Change change[] = {Change::removal(SettingsKeys::kSavedMatch)};
    return engine::Settings::instance().write(change);
}

bool setAside(std::string_view reason) {
    engine::Settings& settings = engine::Settings::instance();
    const std::string text = settings.getString(SettingsKeys::kSavedMatch);
    // Copy and removal share one write, so the text cannot vanish between the two keys; an earlier
    // set-aside document is replaced.
    const Change changes[] = {Change::text(SettingsKeys::kSavedMatchAside, text),
                              Change::removal(SettingsKeys::kSavedMatch)};
    // The precision bounds the print, since a string_view need not end in a null.
    engine::logWarning("the saved match cannot be continued (%.*s); it was moved to %s",
                       static_cast<int>(reason.size()), reason.data(), SettingsKeys::kSavedMatchAside);
    return settings.write(changes);
}

std::string documentSetAside() {
    return engine::Settings::instance().getString(SettingsKeys::kSavedMatchAside);
}

bool countFinished(const std::vector<int>& userIds, int winnerId) {
    Utils* utils = Utils::sharedUtils();
    std::vector<User> counted;
    std::vector<Change> changes;
    for (const int id : userIds) {
        if (const User* user = utils->getUser(id)) {
            // Work on a copy: the listed user must keep its old counts if the write fails. With
            // ids 3 and 5 and winner 5, both gain a game and only 5 gains a win.
            User next = *user;
            next.games += 1;
            next.wins += id == winnerId ? 1 : 0;
            changes.push_back(Change::text(SettingsKeys::userKey(id), formatUserLine(next)));
            counted.push_back(std::move(next));
        }
    }
    changes.push_back(Change::removal(SettingsKeys::kSavedMatch));
    if (!engine::Settings::instance().write(changes)) {
        return false;
    }
    for (const User& user : counted) {
        *utils->getUser(user.id) = user;
    }
    return true;
}

} // namespace SavedMatch
