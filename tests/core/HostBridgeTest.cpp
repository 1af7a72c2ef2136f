// The host bridge and the ad bookkeeping: host calls by name and signature, native entry points
// forwarded to the installed delegate, and AdsHandler's messages and listeners.
#include "core/AdsHandler.hpp"
#include "core/SettingsKeys.hpp"
#include "core/WrapperX.hpp"
#include "engine/base/Clock.hpp"
#include "engine/base/Log.hpp"
#include "engine/services/HostCalls.hpp"
#include "tests/core/CoreFixture.hpp"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace {

// Keeps each call as text, in order of arrival, so that one vector comparison checks the values,
// the order and the number of calls.
struct RecordingListener : AdsListener {
    std::vector<std::string> heard;
    void onRewardResult(bool rewarded) override { heard.push_back(rewarded ? "result 1" : "result 0"); }
    void onRewardLoaded(bool loaded) override { heard.push_back(loaded ? "loaded 1" : "loaded 0"); }
};

// Overrides all five messages that sendAllMessages sends, again as text in order of arrival. The
// tests install it in place of the AdsHandler that SetUp sets as the delegate.
struct RecordingDelegate : WrapperXDelegate {
    std::vector<std::string> heard;
    void watchedVideo(int v) override { heard.push_back("watchedVideo " + std::to_string(v)); }
    void interstitialMsg(int v) override { heard.push_back("interstitialMsg " + std::to_string(v)); }
    void rewardedVideoMsg(int v) override { heard.push_back("rewardedVideoMsg " + std::to_string(v)); }
    void rewardedVideoCallBack(int v) override {
        heard.push_back("rewardedVideoCallBack " + std::to_string(v));
    }
    void closeInterstitialCallBack() override { heard.push_back("closeInterstitialCallBack"); }
};

// Sends each native message once, in a fixed order that the expected list below repeats. The
// numbers differ from one another, so a value handed to the wrong method would show. Note that the
// entry point videoMsg arrives at the delegate as rewardedVideoMsg.
void sendAllMessages() {
    Java_com_orvantis_kinquest_google_FullActivity_watchedVideo(nullptr, nullptr, 4);
    Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 1);
    Java_com_orvantis_kinquest_google_FullActivity_videoMsg(nullptr, nullptr, 2);
    Java_com_orvantis_kinquest_google_FullActivity_rewardedVideoCallBack(nullptr, nullptr, 0);
    Java_com_orvantis_kinquest_google_FullActivity_closeInterstitialCallBack(nullptr, nullptr);
}

} // namespace

// Runs each case with AdsHandler installed as the delegate, a fixed virtual clock and time zone,
// and a log sink that collects the handler's debug lines. The handler and the wrapper are shared
// objects, so whatever a case installs in them must be taken out again in TearDown.
class HostBridgeTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // 5000 s after 2000-01-01 00:00 in a time zone without offset.
        if (const char* tz = std::getenv("TZ")) {
            // Copied into a string, because the pointer from getenv may no longer be valid once
            // setenv has changed the variable.
            savedTz = tz;
        }
        setenv("TZ", "UTC0", 1);
        tzset();
        // 946684800 is the Unix time of 2000-01-01 00:00 UTC, so the tests expect a stored time of
        // 5000.
        engine::Clock::useVirtual(946684800.0 + 5000.0);
        ads = AdsHandler::getShared();
        ads->resetListerners();
        WrapperX::sharedWrapperX()->setDelegate(ads);
        // Keeps only log lines that contain "> aaa " and cuts them so that they begin with "aaa":
        // from "...> aaa interstitial message 0" it stores "aaa interstitial message 0". Other log
        // output does not disturb the line counts in the tests.
        engine::setLogSink([this](engine::LogLevel, std::string_view m) {
            if (const size_t at = m.find("> aaa "); at != std::string_view::npos) {
                debugLines.emplace_back(m.substr(at + 2));
            }
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        engine::setLogSink({});
        WrapperX::sharedWrapperX()->setDelegate(nullptr);
        ads->resetListerners();
        engine::HostCalls::unregisterAll();
        // An unset TZ differs from an empty one, so a variable that did not exist before is
        // removed rather than set to an empty text.
        if (savedTz) {
            setenv("TZ", savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        CoreTest::TearDown();
    }
    // Empty when TZ was not set before the case.
    std::optional<std::string> savedTz;
    AdsHandler* ads = nullptr;
    // The debug lines since the start of the case, or since a test last cleared them.
    std::vector<std::string> debugLines;
};

// Sends the same five messages twice, first with a delegate and then with none. The count staying
// at 5 shows that a null delegate is accepted and that the old one is no longer called.
TEST_F(HostBridgeTest, NativeEntryPointsReachTheInstalledDelegateOnly) {
    RecordingDelegate delegate;
    WrapperX::sharedWrapperX()->setDelegate(&delegate);
    sendAllMessages();
    EXPECT_EQ(delegate.heard,
              (std::vector<std::string>{"watchedVideo 4", "interstitialMsg 1", "rewardedVideoMsg 2",
                                        "rewardedVideoCallBack 0", "closeInterstitialCallBack"}));

    WrapperX::sharedWrapperX()->setDelegate(nullptr);
    sendAllMessages(); // dropped
    EXPECT_EQ(delegate.heard.size(), 5u);
}

// The default methods of WrapperXDelegate do nothing. As menu replaces the AdsHandler as the
// delegate, the handler's loaded states stay false and neither time key is written, although the
// messages include the ones that would do both.
TEST_F(HostBridgeTest, ADelegateThatOverridesNothingIgnoresEveryMessage) {
    WrapperXDelegate menu;
    WrapperX::sharedWrapperX()->setDelegate(&menu);
    sendAllMessages();
    EXPECT_FALSE(ads->isInterstitialLoaded());
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    EXPECT_FALSE(settings().contains(SettingsKeys::kInterstitialLastUpdate));
    EXPECT_FALSE(settings().contains(SettingsKeys::kRewardedVideoLastUpdate));
}

// The steps build on one another, so their order matters. Message 0 leaves the key missing,
// message 1 marks the ad as loaded and stores the time, and both closing and message 2 clear the
// loaded state while the stored time stays.
TEST_F(HostBridgeTest, InterstitialMessagesKeepTheLoadedStateAndTime) {
    struct Step {
        void (*send)();
        bool loaded;
        int storedTime; // 0: the key is still missing
        const char* line;
    };
    const Step steps[] = {
        {[] { Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 0); }, false,
         0, "aaa interstitial message 0"},
        {[] { Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 1); }, true,
         5000, "aaa interstitial message 1"},
        {[] { Java_com_orvantis_kinquest_google_FullActivity_closeInterstitialCallBack(nullptr, nullptr); },
         false, 5000, "aaa cache interstitial closed"},
        {[] { Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 1); }, true,
         5000, "aaa interstitial message 1"},
        {[] { Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 2); }, false,
         5000, "aaa interstitial message 2"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].send();
        EXPECT_EQ(ads->isInterstitialLoaded(), steps[i].loaded) << i;
        EXPECT_EQ(settings().getInt(SettingsKeys::kInterstitialLastUpdate), steps[i].storedTime) << i;
        // Exactly one debug line is expected per step. The assertion also ends the test before
        // debugLines[i] could be read out of range.
        ASSERT_EQ(debugLines.size(), i + 1);
        EXPECT_EQ(debugLines[i], steps[i].line);
    }
    EXPECT_FALSE(ads->showInterstitial()) << "never shown, whatever the state";
}

// Calls the handler directly instead of going through the native entry points, and follows one
// listener from registration to reset.
TEST_F(HostBridgeTest, RewardedVideoMessagesTellTheLoadListener) {
    RecordingListener listener;
    ads->cacheRewardedVideo(&listener);
    EXPECT_EQ(ads->loadListener(), &listener);

    ads->rewardedVideoMsg(3);
    EXPECT_TRUE(ads->isRewardedVideoLoaded());
    EXPECT_EQ(settings().getInt(SettingsKeys::kRewardedVideoLastUpdate), 5000);
    // The clock moves on by 1000 s so that a time written by status 0 would show up as 6000
    // instead of 5000.
    engine::Clock::useVirtual(946684800.0 + 6000.0);
    ads->rewardedVideoMsg(0);
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    EXPECT_EQ(settings().getInt(SettingsKeys::kRewardedVideoLastUpdate), 5000) << "status 0 stores nothing";
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded 1", "loaded 0"}));
    EXPECT_EQ(debugLines,
              (std::vector<std::string>{"aaa rewarded video message 3 ", "aaa rewarded video message 0 "}));

    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    EXPECT_FALSE(ads->showRewardedVideo(&listener));
    // The reset drops the listener, so the next message must leave its list at the two entries
    // from before.
    ads->resetListerners();
    ads->rewardedVideoMsg(1);
    EXPECT_EQ(listener.heard.size(), 2u) << "no listener after the reset";
}

// Each round sets up a loaded video with a waiting load listener, then sends one result. After the
// callback the handler has taken over the result listener, which is null here, so it no longer
// points to the listener that dies at the end of the round.
TEST_F(HostBridgeTest, RewardedVideoCallbackClearsTheVideoAndHandsTheResultListenerOn) {
    for (int result : {2, 1, 0}) {
        RecordingListener listener;
        ads->cacheRewardedVideo(&listener);
        ads->rewardedVideoMsg(1);
        // Caching and the loaded message already left entries, so both records are emptied to show
        // only what the callback itself does.
        listener.heard.clear();
        debugLines.clear();

        ads->rewardedVideoCallBack(result);
        EXPECT_FALSE(ads->isRewardedVideoLoaded()) << result;
        EXPECT_EQ(ads->loadListener(), ads->resultListener()) << result;
        EXPECT_EQ(ads->loadListener(), nullptr) << "no video is ever shown, so nobody waits for a result";
        EXPECT_TRUE(listener.heard.empty()) << result;
        ASSERT_EQ(debugLines.size(), 1u);
        EXPECT_EQ(debugLines[0], "aaa rewarded video callback " + std::to_string(result) + " (listener 0)");
    }
}

TEST_F(HostBridgeTest, HostCallsGoByNameAndSignatureAndDoNothingWhenMissing) {
    std::vector<std::string> calls;
    // Makes a handler that writes its name and arguments as one line, such as "sendFlurryMap Board
    // board=3". The name is captured by copy, since the handler outlives this call, while calls is
    // shared by reference.
    auto record = [&](std::string name) {
        return [&calls, name](const std::vector<engine::HostArg>& args) -> engine::HostValue {
            std::string call = name;
            for (const auto& arg : args) {
                if (const auto* s = std::get_if<std::string>(&arg)) {
                    call += " " + *s;
                } else if (const auto* m = std::get_if<engine::HostStringMap>(&arg)) {
                    for (const auto& [k, v] : *m) {
                        call += " " + k + "=" + v;
                    }
                }
            }
            calls.push_back(call);
            return {};
        };
    };
    const std::string_view cls = engine::kHostActivityClass;
    engine::HostCalls::registerMethod(cls, "openUrl", "(Ljava/lang/String;)V", record("openUrl"));
    engine::HostCalls::registerMethod(cls, "invite", "()V", record("invite"));
    engine::HostCalls::registerMethod(cls, "consentGDPR", "()V", record("consentGDPR"));
    engine::HostCalls::registerMethod(cls, "sendFlurryMap", "(Ljava/lang/String;Ljava/util/HashMap;)V",
                                      record("sendFlurryMap"));

    // Some wrapper names differ from the host's: gotoInvite arrives as "invite" and
    // registerForPushNotifications as "consentGDPR". checkRate and showOffers have no registered
    // method, so they add nothing to the four calls.
    WrapperX::openUrl("https://example.org/more");
    WrapperX::gotoInvite();
    WrapperX::registerForPushNotifications();
    WrapperX::sendFlurryMap("Board", {{"board", "3"}});
    WrapperX::checkRate(); // not offered: nothing happens
    WrapperX::showOffers();
    EXPECT_EQ(calls, (std::vector<std::string>{"openUrl https://example.org/more", "invite", "consentGDPR",
                                               "sendFlurryMap Board board=3"}));

    // With the same call now finding no method, the count must stay at 4.
    engine::HostCalls::unregisterAll();
    WrapperX::openUrl("https://example.org/more");
    EXPECT_EQ(calls.size(), 4u);
}
