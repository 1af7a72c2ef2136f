#pragma once
// A headless engine with a fresh data directory, an English device and a fresh Utils for each case.
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/Settings.hpp"
#include "tests/support/Harness.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setDeviceLanguageOverride("en");
        harness = std::make_unique<kqtest::Harness>(width(), height());
        Utils::purgeSharedUtils();
        PurgeLocalizedStringCache();
        engine::Diagnostics::reset();
        engine::Audio::clearRecordedCalls();
    }
    void TearDown() override {
        Utils::purgeSharedUtils();
        PurgeLocalizedStringCache();
        harness.reset();
        engine::setDeviceLanguageOverride("");
    }
    virtual int width() const { return 960; }
    virtual int height() const { return 640; }

    engine::Settings& settings() { return engine::Settings::instance(); }
    Utils* utils() { return Utils::sharedUtils(); }

    // Writes a file into the data directory and puts that directory first in the search paths, so the
    // game finds it before the shipped one of the same name.
    void writeAsset(const std::string& name, const std::string& bytes) {
        std::ofstream(harness->dataDir() + "/" + name, std::ios::binary) << bytes;
        auto paths = engine::FileSystem::searchPaths();
        if (paths.empty() || paths.front() != harness->dataDir()) {
            paths.insert(paths.begin(), harness->dataDir());
            engine::FileSystem::setSearchPaths(paths);
        }
    }

    std::unique_ptr<kqtest::Harness> harness;
};
