// The user store of Utils: one line per user in the settings store, mirrored by the in-memory list.
#include "core/Computers.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "engine/services/Settings.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>

namespace {

// Ids a user can be given: 1 to 99, the three digits of its settings key.
constexpr int kLastUserId = 99;

// The number of a user key ("saved_user_007" is 7), or -1 for a key of another form or beyond 99.
int userKeyNumber(const std::string& key) {
    static constexpr size_t kPrefix = std::strlen("saved_user_");
    int number = -1;
    const char* digits = key.data() + kPrefix;
    const auto [end, error] = std::from_chars(digits, key.data() + key.size(), number);
    if (error != std::errc{} || end != key.data() + key.size() || number < 0 || number > kLastUserId ||
        SettingsKeys::userKey(number) != key) {
        return -1;
    }
    return number;
}

// What the stored count holds, for the log line that reports its repair.
std::string describeCount(engine::Settings& settings) {
    if (!settings.contains(SettingsKeys::kNumUsers)) {
        return "nothing";
    }
    const int count = settings.getInt(SettingsKeys::kNumUsers, INT_MIN);
    return count == INT_MIN ? "no number a count can be" : std::to_string(count);
}

} // namespace

// The stored lines are the truth: every key "saved_user_000" to "saved_user_099" is read, whatever the
// id counter says, so a damaged counter can neither hide a user nor make the loop run for long. What
// disagrees with the lines is repaired and written back in one transaction: a line whose id is not
// its key's number takes the key's number (so no two users share an id, and deleting one can never
// remove another's line), a name longer than the editor allows is cut, and a counter below the
// highest stored id or beyond 99 is set to that id. Only a store from which nothing had to be repaired
// or skipped may become the last good copy (refreshGoodCopyIfDue).
void Utils::loadUsers() {
    engine::Settings& settings = engine::Settings::instance();
    users.clear();
    int highest = 0, renumbered = 0, cut = 0, skipped = 0;
    for (const std::string& key : settings.keysWithPrefix("saved_user_")) {
        const int number = userKeyNumber(key);
        if (number < 0) {
            continue; // not a key the game writes
        }
        highest = std::max(highest, number); // taken even when the line cannot be read
        std::optional<User> user = parseUserLine(settings.getString(key));
        if (!user) {
            ++skipped; // kept as it is, never overwritten
            continue;
        }
        const std::string name = userNameWithinLimit(user->name);
        if (user->id != number || name != user->name) {
            renumbered += user->id != number;
            cut += name != user->name;
            user->id = number;
            user->name = name;
            settings.setString(key, formatUserLine(*user));
        }
        users.push_back(std::move(*user));
    }
    const int count = settings.getInt(SettingsKeys::kNumUsers, INT_MIN);
    const bool countAgrees =
        (count == INT_MIN && highest == 0 && !settings.contains(SettingsKeys::kNumUsers)) ||
        (count >= highest && count <= kLastUserId);
    if (!countAgrees) {
        engine::logWarning("the profile count held %s, which does not match the %zu stored profiles; it is "
                           "set to %d, the highest stored id",
                           describeCount(settings).c_str(), users.size(), highest);
        settings.setInt(SettingsKeys::kNumUsers, highest);
    }
    if (renumbered > 0) {
        engine::logWarning("%d stored profiles named an id other than their key's; each now has its key's id",
                           renumbered);
    }
    if (skipped > 0) {
        engine::logWarning("%d stored profile lines cannot be read; they are kept as they are", skipped);
    }
    if (cut > 0) {
        engine::logWarning("%d stored profile names were longer than %d characters and were cut", cut,
                           kMaxUserNameLength);
    }
    goodCopyDue_ = countAgrees && renumbered == 0 && cut == 0 && skipped == 0;
    if (!goodCopyDue_) {
        settings.flush();
    }
}

void Utils::refreshGoodCopyIfDue() {
    if (goodCopyDue_) {
        goodCopyDue_ = false;
        engine::Settings::instance().refreshLastGoodCopy();
    }
}

bool Utils::isFirstStart() {
    engine::Settings& settings = engine::Settings::instance();
    const std::vector<std::string> keys = settings.keysWithPrefix("saved_user_");
    return users.empty() && settings.getInt(SettingsKeys::kNumUsers, 0) == 0 &&
           std::none_of(keys.begin(), keys.end(),
                        [](const std::string& key) { return userKeyNumber(key) >= 0; });
}

User* Utils::getUser(int id) {
    const auto it = std::find_if(users.begin(), users.end(), [id](const User& u) { return u.id == id; });
    return it != users.end() ? &*it : nullptr;
}

// The id of a new user, or 0 when none is free. Ids are issued in order up to 99; after that a new
// user takes the lowest id that neither a loaded user nor a stored key holds, so nothing stored is
// ever overwritten.
int Utils::issueUserId() {
    engine::Settings& settings = engine::Settings::instance();
    const int count = std::clamp(settings.getInt(SettingsKeys::kNumUsers, 0), 0, kLastUserId);
    const auto isFree = [&](int id) { return !getUser(id) && !settings.contains(SettingsKeys::userKey(id)); };
    for (int id = count + 1; id <= kLastUserId; ++id) {
        if (isFree(id)) {
            return id;
        }
    }
    for (int id = 1; id <= count; ++id) {
        if (isFree(id)) {
            return id;
        }
    }
    return 0;
}

void Utils::addUser(User& user) {
    engine::Settings& settings = engine::Settings::instance();
    const int newId = issueUserId();
    user.id = newId;
    user.name = storableUserName(user.name);
    users.push_back(user);
    settings.setString(SettingsKeys::userKey(newId), formatUserLine(user));
    settings.setInt(SettingsKeys::kNumUsers, std::max(newId, settings.getInt(SettingsKeys::kNumUsers, 0)));
}

bool Utils::addUsers(std::vector<User>& added) {
    // All or nothing: room for every one is checked before anything is written, and the store takes
    // every line and the counter in one transaction.
    int room = 0;
    for (int id = 1; id <= kLastUserId; ++id) {
        room += !getUser(id) && !engine::Settings::instance().contains(SettingsKeys::userKey(id));
    }
    if (room < static_cast<int>(added.size())) {
        return false;
    }
    const size_t listed = users.size();
    std::vector<User> before = added;
    for (User& user : added) {
        addUser(user);
    }
    if (!engine::Settings::instance().flush()) {
        users.resize(listed);
        added = std::move(before);
        return false;
    }
    return true;
}

bool Utils::editUser(int id, User* user) {
    engine::Settings& settings = engine::Settings::instance();
    if (user && id < 0) {
        std::vector<User> one{*user};
        if (!addUsers(one)) {
            return false;
        }
        *user = one.front();
        return true;
    }
    // The list follows the store: when the store cannot keep the change, the list is put back.
    std::function<void()> undo;
    if (user) {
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

void Utils::addComputerUsers() {
    std::vector<User> missing;
    for (const computers::Profile& profile : computers::kProfiles) {
        const bool stored = std::any_of(users.begin(), users.end(),
                                        [&](const User& u) { return u.character == profile.character; });
        if (!stored) {
            missing.push_back({-1, profile.name, profile.character, 0, 0});
        }
    }
    if (!missing.empty()) {
        addUsers(missing); // all three in one transaction, or none when the store is full
    }
}

int Utils::computerStrength(int id) {
    const User* user = getUser(id);
    const computers::Profile* profile = user ? computers::profileOfCharacter(user->character) : nullptr;
    return profile ? computers::level(profile->strength) : 0;
}
