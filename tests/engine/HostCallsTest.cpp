#include "engine/services/HostCalls.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kClass(kHostActivityClass);

class HostCallsTest : public testing::Test {
protected:
    void SetUp() override {
        HostCalls::unregisterAll();
        setLogSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Debug     ? debug_
             : level == LogLevel::Warning ? warnings_
                                          : errors_)
                .emplace_back(line);
        });
        setLogToStderr(false);
    }
    void TearDown() override {
        HostCalls::unregisterAll();
        setLogSink({});
        setLogToStderr(true);
    }
    std::vector<std::string> debug_, warnings_, errors_;
};

TEST_F(HostCallsTest, ARegisteredMethodIsFoundByClassNameAndSignature) {
    std::vector<HostArg> seen;
    ASSERT_TRUE(HostCalls::registerMethod(kClass, "greet", "(Ljava/lang/String;IZ)Ljava/lang/String;",
                                          [&](const std::vector<HostArg>& args) -> HostValue {
                                              seen = args;
                                              return "hello " + std::get<std::string>(args[0]);
                                          }));
    const std::optional<HostValue> result = HostCalls::call(
        kClass, "greet", "(Ljava/lang/String;IZ)Ljava/lang/String;", {std::string("Ada"), 3, true});
    ASSERT_TRUE(result);
    EXPECT_EQ(std::get<std::string>(*result), "hello Ada");
    EXPECT_EQ(seen, (std::vector<HostArg>{std::string("Ada"), 3, true}));

    // Every part of the key matters.
    struct Miss {
        std::string classPath, name, signature;
    };
    for (const Miss& m : {Miss{"com/other/Activity", "greet", "(Ljava/lang/String;IZ)Ljava/lang/String;"},
                          Miss{kClass, "Greet", "(Ljava/lang/String;IZ)Ljava/lang/String;"},
                          Miss{kClass, "greet", "(Ljava/lang/String;I)Ljava/lang/String;"}}) {
        EXPECT_FALSE(HostCalls::hasMethod(m.classPath, m.name, m.signature)) << m.name << m.signature;
        debug_.clear();
        EXPECT_FALSE(HostCalls::call(m.classPath, m.name, m.signature, {std::string("Ada"), 3, true}));
        ASSERT_EQ(debug_.size(), 1u) << "one debug line per miss";
        EXPECT_NE(debug_[0].find("not found"), std::string::npos);
    }
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(HostCallsTest, ArgumentsAndResultsMustMatchTheSignature) {
    int calls = 0;
    HostCalls::registerMethod(kClass, "count", "(I)I", [&](const std::vector<HostArg>&) -> HostValue {
        ++calls;
        return std::string("not an int");
    });
    EXPECT_FALSE(HostCalls::call(kClass, "count", "(I)I", {std::string("7")}));
    EXPECT_FALSE(HostCalls::call(kClass, "count", "(I)I", {}));
    EXPECT_FALSE(HostCalls::call(kClass, "count", "(I)I", {1, 2}));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(warnings_.size(), 3u);
    const std::optional<HostValue> result = HostCalls::call(kClass, "count", "(I)I", {7});
    ASSERT_TRUE(result);
    EXPECT_EQ(std::get<int>(*result), 0) << "a wrong result type becomes the neutral value";
    EXPECT_EQ(calls, 1);
}

TEST_F(HostCallsTest, SignaturesTheBridgeCannotCarryAreRefused) {
    for (const char* signature : {"", "()", "(J)V", "(Ljava/lang/Object;)V", "(I)Ljava/util/HashMap;", "()VV",
                                  "(Ljava/lang/String)V", "I)V"}) {
        EXPECT_FALSE(HostCalls::registerMethod(kClass, "m", signature, [](auto&) { return HostValue(); }))
            << signature;
        EXPECT_FALSE(HostCalls::hasMethod(kClass, "m", signature)) << signature;
    }
    EXPECT_FALSE(HostCalls::registerMethod(kClass, "m", "()V", HostMethod()));
    EXPECT_EQ(errors_.size(), 9u);
}

TEST_F(HostCallsTest, TheDesktopHostOffersEveryBridgeMethod) {
    registerDesktopHostMethods();
    struct Method {
        const char* name;
        const char* signature;
        std::vector<HostArg> args;
    };
    const Method methods[] = {
        {"invite", "()V", {}},
        {"consentGDPR", "()V", {}},
        {"checkRate", "()V", {}},
        {"showInterstitial", "()V", {}},
        {"requestInterstitial", "()V", {}},
        {"requestOffers", "()V", {}},
        {"showOffers", "()V", {}},
        {"sendFlurryMap",
         "(Ljava/lang/String;Ljava/util/HashMap;)V",
         {std::string("MainHelpEnter"), HostStringMap{{"page", "1"}}}},
        // A refused address: exercised here without starting anything.
        {"openUrl", "(Ljava/lang/String;)V", {std::string("mailto:someone@example.org")}},
    };
    for (const Method& m : methods) {
        EXPECT_TRUE(HostCalls::hasMethod(kClass, m.name, m.signature)) << m.name;
        const std::optional<HostValue> result = HostCalls::call(kClass, m.name, m.signature, m.args);
        ASSERT_TRUE(result) << m.name;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(*result)) << m.name;
    }
    EXPECT_EQ(warnings_.size(), 1u) << "only the refused address warns";
    EXPECT_TRUE(errors_.empty());
}

// openUrl runs xdg-open from PATH; a stand-in script records the addresses it is given.
TEST_F(HostCallsTest, OpenUrlHandsOnlyWebAddressesToTheBrowserAndNeverToAShell) {
    std::string pattern = testing::TempDir() + "kq_host_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern + "/";
    const std::string log = dir + "opened.txt";
    {
        std::ofstream script(dir + "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
    }
    fs::permissions(dir + "xdg-open", fs::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir + ":" + savedPath).c_str(), 1);
    registerDesktopHostMethods();

    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "ftp://example.org/",
                                              "mailto:a@example.org",
                                              "http://",
                                              "https:/x",
                                              "example.org",
                                              "https://example.org/\n--help",
                                              "",
                                              " https://example.org"};
    const std::vector<std::string> accepted = {"https://example.org/a?b=c&d=e", "HTTP://Example.org/",
                                               "http://example.org/$(touch " + dir + "PWNED);`id`"};
    for (const std::string& url : refused) {
        HostCalls::call(kClass, "openUrl", "(Ljava/lang/String;)V", {url});
    }
    EXPECT_EQ(warnings_.size(), refused.size());
    for (const std::string& url : accepted) {
        HostCalls::call(kClass, "openUrl", "(Ljava/lang/String;)V", {url});
    }
    EXPECT_EQ(warnings_.size(), refused.size()) << (warnings_.empty() ? "" : warnings_.back());

    // The stand-in runs detached from the game; wait for its lines.
    std::vector<std::string> opened;
    for (int i = 0; i < 1000 && opened.size() < accepted.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        opened.clear();
        for (std::string line; std::getline(in, line);) {
            opened.push_back(line);
        }
    }
    std::vector<std::string> expected = accepted;
    std::sort(expected.begin(), expected.end());
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, expected);
    EXPECT_FALSE(fs::exists(dir + "PWNED"));

    // Without a launcher on PATH the call warns once and returns.
    ::setenv("PATH", dir.c_str(), 1);
    fs::remove(dir + "xdg-open");
    warnings_.clear();
    HostCalls::call(kClass, "openUrl", "(Ljava/lang/String;)V", {std::string("https://example.org/")});
    EXPECT_EQ(warnings_.size(), 1u);

    ::setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(dir);
}

TEST_F(HostCallsTest, NativeEntryPointsForwardToTheInstalledReceivers) {
    // Nothing installed: every entry point does nothing.
    setNativeCallbacks({});
    Java_com_orvantis_kinquest_google_FullActivity_watchedVideo(nullptr, nullptr, 1);
    Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 1);
    Java_com_orvantis_kinquest_google_FullActivity_videoMsg(nullptr, nullptr, 1);
    Java_com_orvantis_kinquest_google_FullActivity_rewardedVideoCallBack(nullptr, nullptr, 1);
    Java_com_orvantis_kinquest_google_FullActivity_closeInterstitialCallBack(nullptr, nullptr);

    std::vector<std::string> received;
    const auto note = [&](const char* what) {
        return [&received, what](int v) { received.push_back(what + std::to_string(v)); };
    };
    NativeCallbacks callbacks;
    callbacks.watchedVideo = note("watched ");
    callbacks.interstitialMsg = note("interstitial ");
    callbacks.videoMsg = note("video ");
    callbacks.rewardedVideoCallBack = note("reward ");
    callbacks.closeInterstitialCallBack = [&] {
        received.push_back("closed");
        setNativeCallbacks({}); // a receiver may remove the receivers while it runs
    };
    setNativeCallbacks(callbacks);
    Java_com_orvantis_kinquest_google_FullActivity_watchedVideo(nullptr, nullptr, 5);
    Java_com_orvantis_kinquest_google_FullActivity_interstitialMsg(nullptr, nullptr, 1);
    Java_com_orvantis_kinquest_google_FullActivity_videoMsg(nullptr, nullptr, 0);
    Java_com_orvantis_kinquest_google_FullActivity_rewardedVideoCallBack(nullptr, nullptr, 2);
    Java_com_orvantis_kinquest_google_FullActivity_closeInterstitialCallBack(nullptr, nullptr);
    Java_com_orvantis_kinquest_google_FullActivity_watchedVideo(nullptr, nullptr, 6);
    EXPECT_EQ(received,
              (std::vector<std::string>{"watched 5", "interstitial 1", "video 0", "reward 2", "closed"}));
}

} // namespace
