/*
 * Links the game and the host activity in both directions. Outgoing calls are static and go
 * through callHost with a method name and signature; incoming messages arrive at callbacks that
 * the constructor registers and pass to the current delegate. The static calls do not create the
 * bridge, so sharedWrapperX() has to run once before host messages can reach a delegate.
 */
#include "core/WrapperX.hpp"

#include "engine/services/HostCalls.hpp"

namespace {

// The signature is a JNI descriptor and must agree with args in number, order and type:
// "(Ljava/lang/String;)V" takes one string and returns nothing.
void callHost(const char* method, const char* signature, const std::vector<engine::HostArg>& args = {}) {
    engine::HostCalls::call(engine::kHostActivityClass, method, signature, args);
}

// Runs an operation of the current delegate, if one is installed.
template <typename Fn> void toDelegate(Fn fn) {
    // The delegate is looked up for each message, so a replacement takes effect at the next one,
    // and a message without a receiver is dropped.
    if (WrapperXDelegate* delegate = WrapperX::sharedWrapperX()->getDelegate()) {
        fn(*delegate);
    }
}

} // namespace

WrapperX::WrapperX() {
    engine::setNativeCallbacks({
        .watchedVideo = [](int value) { toDelegate([&](WrapperXDelegate& d) { d.watchedVideo(value); }); },
        .interstitialMsg =
            [](int status) { toDelegate([&](WrapperXDelegate& d) { d.interstitialMsg(status); }); },
        .videoMsg = [](int status) { toDelegate([&](WrapperXDelegate& d) { d.rewardedVideoMsg(status); }); },
        .rewardedVideoCallBack =
            [](int result) { toDelegate([&](WrapperXDelegate& d) { d.rewardedVideoCallBack(result); }); },
        .closeInterstitialCallBack =
            [] { toDelegate([](WrapperXDelegate& d) { d.closeInterstitialCallBack(); }); },
    });
}

WrapperX* WrapperX::sharedWrapperX() {
    // Never deleted, so the bridge remains available to callbacks until the process ends.
    static WrapperX* bridge = new WrapperX();
    return bridge;
}

void WrapperX::openUrl(const std::string& url) {
    callHost("openUrl", "(Ljava/lang/String;)V", {url});
}

void WrapperX::gotoInvite() {
    callHost("invite", "()V");
}

void WrapperX::registerForPushNotifications() {
    // The host method reached here is the consent request, despite this function's name.
    callHost("consentGDPR", "()V");
}

void WrapperX::checkRate() {
    callHost("checkRate", "()V");
}

void WrapperX::showInterstitial() {
    callHost("showInterstitial", "()V");
}

void WrapperX::requestInterstitial() {
    callHost("requestInterstitial", "()V");
}

void WrapperX::requestOffers() {
    callHost("requestOffers", "()V");
}

void WrapperX::showOffers() {
    callHost("showOffers", "()V");
}

void WrapperX::sendFlurryMap(const std::string& event, const std::map<std::string, std::string>& params) {
    callHost("sendFlurryMap", "(Ljava/lang/String;Ljava/util/HashMap;)V",
             {event, engine::HostStringMap(params)});
}
