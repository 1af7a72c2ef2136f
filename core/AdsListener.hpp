#pragma once
// An object that wants news of rewarded videos from AdsHandler.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    // A rewarded video ended: rewarded is true when the player earned the reward.
    virtual void onRewardResult(bool rewarded) = 0;
    // A rewarded video finished loading (true) or is not available (false).
    virtual void onRewardLoaded(bool loaded) = 0;
};
