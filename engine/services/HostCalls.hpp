#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The host class whose static methods the game calls and whose native entry points it exports.
inline constexpr std::string_view kHostActivityClass = "com/orvantis/kinquest/google/FullActivity";

// A text-to-text map argument (a java.util.HashMap of strings on the host side).
using HostStringMap = std::map<std::string, std::string>;
// One argument: Z, I, Ljava/lang/String; or Ljava/util/HashMap; in a signature.
using HostArg = std::variant<bool, int, std::string, HostStringMap>;
// A result: V (no value), Z, I or Ljava/lang/String;.
using HostValue = std::variant<std::monostate, bool, int, std::string>;
// The implementation of a host method; its arguments already match the signature.
using HostMethod = std::function<HostValue(const std::vector<HostArg>& args)>;

// The registry of static host methods, by class path, method name and JNI-style signature, e.g.
// ("com/.../FullActivity", "openUrl", "(Ljava/lang/String;)V"). The desktop host fills it at start-up.
// Main thread only.
class HostCalls {
public:
    // Registers or replaces a method; false (one error line) for a signature this bridge cannot carry.
    static bool registerMethod(std::string_view classPath, std::string_view name, std::string_view signature,
                               HostMethod method);
    // True when exactly this class path, name and signature is registered.
    static bool hasMethod(std::string_view classPath, std::string_view name, std::string_view signature);
    // Calls a method. Nothing when it is not registered (one debug line: "not found") or when the
    // arguments do not match the signature (one warning); a result of another type than the signature
    // says is replaced by the neutral value of that type (with a warning).
    static std::optional<HostValue> call(std::string_view classPath, std::string_view name,
                                         std::string_view signature, const std::vector<HostArg>& args = {});
    // Removes every method (tests).
    static void unregisterAll();
};

// Registers the desktop host's methods under kHostActivityClass: "openUrl" opens an http or https
// address in the user's browser (xdg-open, no shell; any other scheme is refused and logged);
// "invite", "consentGDPR", "checkRate", "showInterstitial", "requestInterstitial", "requestOffers",
// "showOffers" (all "()V") and "sendFlurryMap" ("(Ljava/lang/String;Ljava/util/HashMap;)V") are
// logged and do nothing else on a desktop.
void registerDesktopHostMethods();

// The environment and class pointers the native entry points receive first; opaque to the engine.
struct HostEnv;
struct HostClass;

// The game's receivers of host messages; an empty function drops its message.
struct NativeCallbacks {
    std::function<void(int)> watchedVideo;
    std::function<void(int status)> interstitialMsg;
    std::function<void(int status)> videoMsg;
    std::function<void(int result)> rewardedVideoCallBack;
    std::function<void()> closeInterstitialCallBack;
};

// Installs the receivers of the native entry points (replacing earlier ones); NativeCallbacks{}
// removes them.
void setNativeCallbacks(NativeCallbacks callbacks);

} // namespace engine

// The native entry points of the host class, under their exact names. Each forwards its argument to
// the installed receiver and does nothing when there is none. Main thread only.
extern "C" {
void Java_com_orvantis_kinquest_google_FullActivity_watchedVideo(engine::HostEnv* env, engine::HostClass* cls,
                                                                 int value);
void Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(engine::HostEnv* env,
                                                                    engine::HostClass* cls, int status);
void Java_com_orvantis_kinquest_google_FullActivity_videoMsg(engine::HostEnv* env, engine::HostClass* cls,
                                                             int status);
void Java_com_orvantis_kinquest_google_FullActivity_rewardedVideoCallBack(engine::HostEnv* env,
                                                                          engine::HostClass* cls, int result);
void Java_com_orvantis_kinquest_google_FullActivity_closeInterstitialCallBack(engine::HostEnv* env,
                                                                              engine::HostClass* cls);
}
