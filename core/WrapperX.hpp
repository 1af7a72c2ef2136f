#pragma once
// The bridge to the host activity: static host methods the game calls, and the current receiver of
// the messages the host sends back through the native entry points. Main thread only.
#include "core/WrapperXDelegate.hpp"

#include <map>
#include <string>

class WrapperX {
public:
    // The bridge, created on first use; creating it connects the native entry points to the delegate.
    static WrapperX* sharedWrapperX();

    // Makes this object the receiver of host messages (nullptr: none). Not owned: whoever installs a
    // delegate removes it before destroying it.
    void setDelegate(WrapperXDelegate* delegate) { delegate_ = delegate; }
    // The current receiver, or nullptr.
    WrapperXDelegate* getDelegate() const { return delegate_; }

    // Host calls; each does nothing when the host does not offer the method.
    // Opens a web address.
    static void openUrl(const std::string& url);
    // Starts the invite flow.
    static void gotoInvite();
    // Asks for the privacy consent.
    static void registerForPushNotifications();
    // Asks the player to rate the game.
    static void checkRate();
    // Shows a loaded interstitial ad.
    static void showInterstitial();
    // Asks the host to load an interstitial ad.
    static void requestInterstitial();
    // Asks the host to load the offer wall.
    static void requestOffers();
    // Shows the offer wall.
    static void showOffers();
    // Passes an analytics event with its text parameters.
    static void sendFlurryMap(const std::string& event, const std::map<std::string, std::string>& params);

private:
    WrapperX();
    WrapperXDelegate* delegate_ = nullptr;
};
