#pragma once
// Every key the game keeps in the engine's settings store, with the defaults the readers use.
// Writers flush the store after each group of writes; nothing is saved when the app goes away.
#include <cstdio>
#include <string>

namespace SettingsKeys {

// Boolean, default true: sound effects on.
inline constexpr const char kSound[] = "saved_sound";
// Boolean, default true: music on.
inline constexpr const char kMusic[] = "saved_music";
// Boolean: the sound state kept by the pause dialog's mute switch.
inline constexpr const char kMuteSound[] = "saved_mute_sound";
// Boolean: the music state kept by the pause dialog's mute switch.
inline constexpr const char kMuteMusic[] = "saved_mute_music";
// Boolean, default false: calm motion (cuts instead of long pans, short slides, nothing blinks).
inline constexpr const char kCalmMotion[] = "saved_calm_motion";
// Integer, default -1 (never chosen): the language index.
inline constexpr const char kLanguage[] = "saved_language";
// Integer, default 0: the highest user id issued (0 = no user was ever created).
inline constexpr const char kNumUsers[] = "saved_num_users";
// Integer, default 0: starts that reached the main menu.
inline constexpr const char kStartupCount[] = "saved_startup_count";
// Integer, default 0: seconds since 2000 when the last interstitial ad was reported loaded.
inline constexpr const char kInterstitialLastUpdate[] = "saved_interstitial_last_update";
// Integer, default 0: seconds since 2000 when the last rewarded video was reported loaded.
inline constexpr const char kRewardedVideoLastUpdate[] = "saved_rewarded_video_last_update";
// Text: full path of the downloaded more-games icon.
inline constexpr const char kKvrIconUrl[] = "saved_kvr_icon_url";
// Text: address of the more-games icon.
inline constexpr const char kKvrIcon[] = "saved_kvr_icon";
// Text: address opened when the promotion is tapped.
inline constexpr const char kKvrUrl[] = "saved_kvr_url";
// Text: name of the promoted game.
inline constexpr const char kKvrGame[] = "saved_kvr_game";
// Integer: seconds since 2000 when the icon was last confirmed or downloaded.
inline constexpr const char kKvrLastUpdate[] = "saved_kvr_last_update";
// Integer, default 0: read by the main menu to choose a delay.
inline constexpr const char kAccept[] = "saved_accept";
// Integers: tutorial steps done.
inline constexpr const char kTutorialGotoSingle[] = "saved_tutorial_goto_single";
inline constexpr const char kTutorialGotoMulti[] = "saved_tutorial_goto_multi";
inline constexpr const char kTutorialGotoUsers[] = "saved_tutorial_goto_users";
inline constexpr const char kTutorialGotoCreate[] = "saved_tutorial_goto_create";
// Integer, default 5: read by the main menu.
inline constexpr const char kMyCrystals[] = "saved_my_crystals";
// Integer: written by the main menu.
inline constexpr const char kDelayReward[] = "saved_delay_reward";
// Text: the document of the match in progress (none when no match is saved).
inline constexpr const char kSavedMatch[] = "saved_match";
// Text: the last saved match that could not be continued, kept for a look.
inline constexpr const char kSavedMatchAside[] = "saved_match_unreadable";

// Defaults of the keys whose default is not 0, false or empty.
inline constexpr bool kSoundDefault = true;
inline constexpr bool kMusicDefault = true;
inline constexpr int kLanguageDefault = -1;
inline constexpr int kMyCrystalsDefault = 5;

// Text: the stored line of one user ("saved_user_007" for user 7).
inline std::string userKey(int id) {
    char key[32];
    std::snprintf(key, sizeof key, "saved_user_%03d", id);
    return key;
}

// Integer, default 0: intros shown for one minigame ("saved_minigame_help_count_04" for index 4).
inline std::string minigameHelpCountKey(int index) {
    char key[48];
    std::snprintf(key, sizeof key, "saved_minigame_help_count_%02d", index);
    return key;
}

} // namespace SettingsKeys
