#pragma once
// The game's bookkeeping of interstitial and rewarded-video ads. No ad is ever shown: every request to
// show one answers false. The host's messages update the state while this is the installed delegate
// (WrapperX). Main thread only.
#include "core/AdsListener.hpp"
#include "core/WrapperXDelegate.hpp"

class AdsHandler : public WrapperXDelegate {
public:
    // The handler, created on first use.
    static AdsHandler* getShared();

    // Shows nothing; false.
    bool showInterstitial();
    // False: no rewarded video is ever offered.
    bool isRewardedVideoAvailable();
    // Shows nothing; false.
    bool showRewardedVideo(AdsListener* listener);
    // Makes listener the one told when a rewarded video has loaded.
    void cacheRewardedVideo(AdsListener* listener);
    // Forgets both listeners.
    void resetListerners();

    // 1: an interstitial was loaded (time stored); anything else: none is loaded.
    void interstitialMsg(int status) override;
    // The interstitial was closed: none is loaded.
    void closeInterstitialCallBack() override;
    // Not 0: a video was loaded (load listener told, time stored); 0: none (load listener told).
    void rewardedVideoMsg(int status) override;
    // 1 or 0: the result listener is told whether the reward was earned; then no video is loaded and
    // the result listener becomes the load listener.
    void rewardedVideoCallBack(int result) override;

    // State, for the screens that ask.
    bool isInterstitialLoaded() const { return interstitialLoaded_; }
    bool isRewardedVideoLoaded() const { return videoLoaded_; }
    AdsListener* loadListener() const { return loadListener_; }
    AdsListener* resultListener() const { return resultListener_; }

private:
    AdsHandler() = default;
    bool interstitialLoaded_ = false;
    bool videoLoaded_ = false;
    AdsListener* loadListener_ = nullptr;
    AdsListener* resultListener_ = nullptr;
};
