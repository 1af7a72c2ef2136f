#pragma once
// The game's one process-wide services object: settings-gated audio, the press debounce, random
// numbers, clocks, labels in the language font, the menu atlases, the debug log, the analytics hook,
// the item catalog, the user store, the more-games feed, and the state that scenes hand to each other.
// Main thread only; nothing is locked.
#include "core/User.hpp"
#include "core/WrapperXDelegate.hpp"
#include "engine/text/Label.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One item of the catalog: text key ("shop_item_id", "shop_item_title", ...) → text.
using ItemRecord = std::map<std::string, std::string>;

class Utils : public WrapperXDelegate {
public:
    // The effect id playSound returns when sound is off.
    static constexpr unsigned kNoSound = 4294967295u;
    // Font files of the labels, by language. Arabic is bold like the rounded face of the other
    // languages: the regular Naskh's strokes are as thin as a label's outline and read dark.
    static constexpr const char kArabicFont[] = "fonts/NotoNaskhArabic-Bold.ttf";
    static constexpr const char kHindiFont[] = "fonts/NotoSans-Regular.ttf";
    static constexpr const char kDefaultFont[] = "fonts/Blogger_Sans-Bold.otf";

    // The object, created on the first call (fields zeroed, then the user store loaded).
    static Utils* sharedUtils();
    // Destroys the object; the next sharedUtils() makes a fresh one (tests start each case afresh).
    static void purgeSharedUtils();

    // ---- shared state ----
    // Code of the language whose texts are shown ("en", "fr", ...); set by every text look-up.
    std::string languageCode;
    // The last mode passed to updateTextures (0 at creation).
    int atlasMode = 0;
    // Number (1 to 5) of the board chosen for the next match.
    int chosenBoard = 0;
    // Player item id of each seat (0 = empty seat); seat i plays as player i + 1.
    std::array<int, 5> roster{};
    // Wall-clock seconds of the last press clickDelayer accepted; set it to 0 to accept the next press.
    double lastPressTime = 0.0;
    // The loaded users, ascending id as loaded, new users appended.
    std::vector<User> users;
    // Set once the main menu has offered the saved match on its own this run (it offers it once,
    // when the game starts; later only the multi-player button does).
    bool savedMatchOffered = false;

    // ---- labels and atlases ----
    // The font file of labels in the current language.
    std::string languageFont() const;
    // A new label; a system-font label (the font name passed on) when the language code is "ar".
    engine::Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                 engine::Size box = {}, engine::HAlign h = engine::HAlign::Left,
                                 engine::VAlign v = engine::VAlign::Top);
    // 1 makes the menu atlases known and decodes the main menu's ahead, 2 removes them; the mode in force
    // does nothing, others are recorded.
    void updateTextures(int mode);
    // Starts decoding, on worker threads, the pictures of minigame index (0..8) and of the dialogs
    // that present it, so that they are ready when those screens open; other indexes do nothing.
    void prefetchMinigamePictures(int index);

    // ---- audio (gated by the settings, read at each call) ----
    // Restarts the background music with this file at volume 0.3; false (nothing touched) when off.
    bool playMusic(const std::string& file, bool loop);
    // Plays an effect once; its id, or kNoSound when sound is off.
    unsigned playSound(const std::string& file);
    // Plays an effect, looping or once; its id, or kNoSound when sound is off.
    unsigned playSound(const std::string& file, bool loop);
    // Pauses the background music (it stays loaded); true.
    bool stopMusic();
    // Stops one effect (kNoSound is harmless); true.
    bool stopSound(unsigned id);

    // ---- time, randomness, debounce ----
    // A random integer in low..high inclusive (low <= high), from the engine's random source.
    static int randVal(int low, int high);
    // Seconds since 1970-01-01 00:00 UTC, microsecond resolution (the engine's clock).
    static double hiresTime();
    // Whole seconds since 2000-01-01 00:00 local time.
    static int32_t lowresTime();
    // True when a press may be handled: more than 0.1 s after the last accepted one.
    bool clickDelayer();

    // ---- log and analytics ----
    // Writes the debug line "<hiresTime>> <message>"; the message is cut to 2,000 characters.
    static void DebugFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The analytics hook: does nothing.
    static void sendFlurry(const std::string& event, const std::map<std::string, std::string>& params);
    // The analytics closing hook: does nothing.
    static void closeFlurry();

    // ---- item catalog ----
    // The record of an item id; an empty record when the id is not an item.
    ItemRecord getItem(int id);

    // ---- user store ----
    // Replaces the list by the users stored in the settings, repairing what disagrees with the
    // stored lines (see UserStore.cpp).
    void loadUsers();
    // Refreshes the last good copy of the settings store when the users last loaded cleanly from it;
    // once per load. Left to a quiet moment: the copy writes and syncs a whole store.
    void refreshGoodCopyIfDue();
    // True when no user was ever created: the id counter is 0 and no user line is stored.
    bool isFirstStart();
    // The user with this id, or nullptr; valid until the next addition or deletion.
    User* getUser(int id);
    // id < 0 with a user: add it (its new id is written into it); id >= 0 with a user: update that
    // user; no user: delete id. False when an add is refused because ids 1 to 99 are all in use, or
    // when the settings store cannot keep the change (a full disk); the list is then as before.
    bool editUser(int id, User* user);
    // Adds these users (their new ids are written into them) in one transaction: all of them, or
    // none when the ids run out or the store cannot keep them.
    bool addUsers(std::vector<User>& added);
    // True while a new user can still be given an id.
    bool hasRoomForUser() { return issueUserId() != 0; }
    // Adds each of the three computer players that no stored user is yet (first start and stores
    // from before computers existed); a full store simply gets them later, once there is room.
    void addComputerUsers();
    // The strength 1..3 of the user with this id when it is a computer, else 0 (a person, or no user).
    int computerStrength(int id);

    // ---- more-games feed ----
    // Requests the feed document at this http or https address; returns at once.
    void handleJson(const std::string& url);
    // Handles a finished feed request: the document ("cmd_json") or the icon ("cmd_icon").
    void onHttpRequestCompleted(const std::string& tag, int status, const std::string& body);

private:
    Utils();
    int issueUserId();
    bool goodCopyDue_ = false; // the users last loaded cleanly: the store may become the good copy
    // Gives the user a new id and writes it, as part of the pending transaction; there must be room.
    void addUser(User& user);
};
