// The user store of Utils: one line per user in the settings store, mirrored by the in-memory list.
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/services/Settings.hpp"

#include <algorithm>
#include <functional>

namespace {

// Ids a user can be given: 1 to 99, the three digits of its settings key.
constexpr int kLastUserId = 99;

} // namespace

void Utils::loadUsers() {
    engine::Settings& settings = engine::Settings::instance();
    const int count = settings.getInt(SettingsKeys::kNumUsers, 0);
    users.clear();
    for (int i = 0; i <= count; ++i) {
        const std::string line = settings.getString(SettingsKeys::userKey(i));
        if (line.empty()) {
            continue;
        }
        if (auto user = parseUserLine(line)) {
            users.push_back(std::move(*user));
        }
    }
}

User* Utils::getUser(int id) {
    const auto it = std::find_if(users.begin(), users.end(), [id](const User& u) { return u.id == id; });
    return it != users.end() ? &*it : nullptr;
}

// The id of a new user, or 0 when none is free. Ids are issued in order up to 99; after that a new
// user takes the lowest id that neither a loaded user nor a stored line holds, so nothing stored is
// ever overwritten and the loader, which reads keys 0 to the counter, still finds every user.
int Utils::issueUserId() {
    engine::Settings& settings = engine::Settings::instance();
    const int count = settings.getInt(SettingsKeys::kNumUsers, 0);
    if (count < kLastUserId) {
        return count + 1;
    }
    for (int id = 1; id <= kLastUserId; ++id) {
        if (!getUser(id) && settings.getString(SettingsKeys::userKey(id)).empty()) {
            return id;
        }
    }
    return 0;
}

bool Utils::editUser(int id, User* user) {
    engine::Settings& settings = engine::Settings::instance();
    // The list follows the store: when the store cannot keep the change, the list is put back.
    std::function<void()> undo;
    if (user && id < 0) {
        const int newId = issueUserId();
        if (newId == 0) {
            return false;
        }
        user->id = newId;
        user->name = storableUserName(user->name);
        users.push_back(*user);
        settings.setString(SettingsKeys::userKey(newId), formatUserLine(*user));
        settings.setInt(SettingsKeys::kNumUsers,
                        std::max(newId, settings.getInt(SettingsKeys::kNumUsers, 0)));
        undo = [this, user, id] {
            users.pop_back();
            user->id = id;
        };
    } else if (user) {
        user->name = storableUserName(user->name);
        if (User* stored = getUser(id)) {
            // What the store holds: the caller may have been editing the listed user itself.
            const User before =
                parseUserLine(settings.getString(SettingsKeys::userKey(id))).value_or(*stored);
            *stored = *user;
            settings.setString(SettingsKeys::userKey(user->id), formatUserLine(*user));
            undo = [stored, before] { *stored = before; };
        }
    } else {
        const auto it = std::find_if(users.begin(), users.end(), [id](const User& u) { return u.id == id; });
        if (it != users.end()) {
            const auto index = it - users.begin();
            undo = [this, index, removed = *it] { users.insert(users.begin() + index, removed); };
            users.erase(it);
        }
        settings.remove(SettingsKeys::userKey(id));
    }
    if (!settings.flush()) {
        if (undo) {
            undo();
        }
        return false;
    }
    return true;
}
