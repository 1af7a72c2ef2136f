/*
 * Receives messages from the host through exported C functions and passes each to the receiver
 * installed for it. The receivers sit in one function-local NativeCallbacks object, which
 * setNativeCallbacks() replaces and the entry points read on every message. The environment and
 * class pointers are ignored.
 */
#include "engine/services/HostCalls.hpp"

namespace engine {
namespace {

NativeCallbacks& callbacks() {
    static NativeCallbacks installed;
    return installed;
}

// Calls a receiver through a copy, so that a receiver replacing the callbacks stays alive while it runs.
template <typename Function, typename... Args> void forward(const Function& receiver, Args... args) {
    if (receiver) {
        const Function copy = receiver;
        copy(args...);
    }
}

} // namespace

void setNativeCallbacks(NativeCallbacks installed) {
    // Replaces the whole set: a receiver left empty in the new one is removed, not kept from the
    // old one.
    callbacks() = std::move(installed);
}

} // namespace engine

extern "C" {

// JNI finds a native method by its symbol name, built from the class path with underscores for
// slashes plus the method name, so these functions must be renamed if kHostActivityClass changes.
void Java_com_orvantis_kinquest_google_FullActivity_watchedVideo(engine::HostEnv*, engine::HostClass*,
                                                                 int value) {
    engine::forward(engine::callbacks().watchedVideo, value);
}

void Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(engine::HostEnv*, engine::HostClass*,
                                                                    int status) {
    engine::forward(engine::callbacks().interstitialMsg, status);
}

void Java_com_orvantis_kinquest_google_FullActivity_videoMsg(engine::HostEnv*, engine::HostClass*,
                                                             int status) {
    engine::forward(engine::callbacks().videoMsg, status);
}

void Java_com_orvantis_kinquest_google_FullActivity_rewardedVideoCallBack(engine::HostEnv*,
                                                                          engine::HostClass*, int result) {
    engine::forward(engine::callbacks().rewardedVideoCallBack, result);
}

void Java_com_orvantis_kinquest_google_FullActivity_closeInterstitialCallBack(engine::HostEnv*,
                                                                              engine::HostClass*) {
    engine::forward(engine::callbacks().closeInterstitialCallBack);
}

} // extern "C"
