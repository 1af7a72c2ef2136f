/*
 * Tracks interstitial and rewarded-video state from the status messages it receives, while
 * requests to show an ad simply answer false. A load message sets or clears a flag and, on
 * success, stores the time in Settings; closing an interstitial or ending a video clears the flag
 * again. One shared instance holds the flags and two listener pointers.
 */
#include "core/AdsHandler.hpp"

#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/services/Settings.hpp"

#include <cinttypes>
#include <cstdint>

namespace {

void storeNow(const char* key) {
    engine::Settings& settings = engine::Settings::instance();
    settings.setInt(key, Utils::lowresTime());
    settings.flush();
}

} // namespace

// Created once and never deleted, so the pointer stays valid until the process ends.
AdsHandler* AdsHandler::getShared() {
    static AdsHandler* handler = new AdsHandler();
    return handler;
}

bool AdsHandler::showInterstitial() {
    return false;
}

bool AdsHandler::isRewardedVideoAvailable() {
    return false;
}

bool AdsHandler::showRewardedVideo(AdsListener*) {
    return false;
}

// The pointer is kept but not owned: a listener must be cleared with resetListerners before it is
// destroyed, or the next message would call a dead object.
void AdsHandler::cacheRewardedVideo(AdsListener* listener) {
    loadListener_ = listener;
}

void AdsHandler::resetListerners() {
    loadListener_ = nullptr;
    resultListener_ = nullptr;
}

void AdsHandler::interstitialMsg(int status) {
    Utils::DebugFile("aaa interstitial message %d", status);
    if (status == 1) {
        storeNow(SettingsKeys::kInterstitialLastUpdate);
        interstitialLoaded_ = true;
    } else {
        interstitialLoaded_ = false;
    }
}

void AdsHandler::closeInterstitialCallBack() {
    Utils::DebugFile("aaa cache interstitial closed");
    interstitialLoaded_ = false;
}

void AdsHandler::rewardedVideoMsg(int status) {
    Utils::DebugFile("aaa rewarded video message %d ", status);
    if (status != 0) {
        // The listener is told before the flag changes, so during onRewardLoaded
        // isRewardedVideoLoaded still gives the earlier state.
        if (loadListener_) {
            loadListener_->onRewardLoaded(true);
        }
        storeNow(SettingsKeys::kRewardedVideoLastUpdate);
        videoLoaded_ = true;
    } else {
        if (loadListener_) {
            loadListener_->onRewardLoaded(false);
        }
        videoLoaded_ = false;
    }
}

void AdsHandler::rewardedVideoCallBack(int result) {
    Utils::DebugFile("aaa rewarded video callback %d (listener %" PRIXPTR ")", result,
                     reinterpret_cast<uintptr_t>(resultListener_));
    if ((result == 1 || result == 0) && resultListener_) {
        resultListener_->onRewardResult(result == 1);
    }
    videoLoaded_ = false;
    loadListener_ = resultListener_;
}
