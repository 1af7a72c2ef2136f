#pragma once
// Receiver of the host activity's messages. Every operation does nothing unless a subclass overrides
// it, so an installed delegate that overrides nothing receives every message and ignores it.
class WrapperXDelegate {
public:
    virtual ~WrapperXDelegate() = default;
    // The host reports that a video was watched.
    virtual void watchedVideo(int) {}
    // The host reports the state of the interstitial ad (1 = loaded).
    virtual void interstitialMsg(int) {}
    // The host reports the state of the rewarded video (0 = not loaded).
    virtual void rewardedVideoMsg(int) {}
    // The host reports how a rewarded video ended (1 = rewarded, 0 = not rewarded).
    virtual void rewardedVideoCallBack(int) {}
    // The host reports that the interstitial was closed.
    virtual void closeInterstitialCallBack() {}
};
