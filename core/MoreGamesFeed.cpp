// The more-games feed of Utils: a JSON document naming a promoted game, and its icon.
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/services/HttpClient.hpp"
#include "engine/services/Settings.hpp"

#include <rapidjson/document.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr const char kJsonTag[] = "cmd_json";
constexpr const char kIconTag[] = "cmd_icon";
constexpr const char kIconFile[] = "icon.png";
constexpr const char kIconEvent[] = "notif_update_kvr_icon";

// Only web addresses are fetched; a document may name anything.
bool isWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The icon must be a picture the engine can show: a PNG starts with these eight bytes.
bool isPng(const std::string& body) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return body.size() > sizeof kSignature && std::memcmp(body.data(), kSignature, sizeof kSignature) == 0;
}

void request(const std::string& url, const char* tag) {
    if (!isWebAddress(url)) {
        Utils::DebugFile("aaa feed address refused (not http or https): %s", url.c_str());
        return;
    }
    const std::string name = tag;
    engine::HttpClient::request(url, name, [name](int status, std::string body) {
        Utils::sharedUtils()->onHttpRequestCompleted(name, status, body);
    });
}

// A text member of the document: nothing when absent; false in ok when present and not a text.
std::optional<std::string> textMember(const rapidjson::Value& root, const char* name, bool& ok) {
    const auto it = root.FindMember(name);
    if (it == root.MemberEnd()) {
        return std::nullopt;
    }
    if (!it->value.IsString()) {
        ok = false;
        return std::nullopt;
    }
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

void iconIsReady(engine::Settings& settings) {
    settings.setInt(SettingsKeys::kKvrLastUpdate, Utils::lowresTime());
    settings.flush();
    engine::EventDispatcher::dispatchCustomEvent(kIconEvent);
}

} // namespace

void Utils::handleJson(const std::string& url) {
    DebugFile("aaa more games feed %s", url.c_str());
    request(url, kJsonTag);
}

void Utils::onHttpRequestCompleted(const std::string& tag, int status, const std::string& body) {
    if (status != 200) {
        return;
    }
    engine::Settings& settings = engine::Settings::instance();
    if (tag == kJsonTag) {
        rapidjson::Document document;
        document.Parse(body.data(), body.size());
        if (document.HasParseError() || !document.IsObject()) {
            return;
        }
        bool ok = true;
        const auto url = textMember(document, "url", ok);
        const auto icon = textMember(document, "icon", ok);
        const auto game = textMember(document, "game", ok);
        if (!ok || !url || !icon) {
            return;
        }
        const std::string previousIcon = settings.getString(SettingsKeys::kKvrIcon);
        const std::string iconPath = settings.getString(SettingsKeys::kKvrIconUrl);
        settings.setString(SettingsKeys::kKvrUrl, *url);
        settings.setString(SettingsKeys::kKvrIcon, *icon);
        if (game) {
            settings.setString(SettingsKeys::kKvrGame, *game);
        }
        if (!previousIcon.empty() && !iconPath.empty() && previousIcon == *icon) {
            iconIsReady(settings);
            return;
        }
        settings.flush();
        request(*icon, kIconTag);
        return;
    }
    // The icon. Written whole or not at all, so a failed download or write keeps the previous file.
    if (!isPng(body)) {
        return;
    }
    const std::string dir = engine::FileSystem::writableDir();
    if (dir.empty()) {
        return;
    }
    const std::string path = dir + kIconFile;
    if (!engine::FileSystem::writeFileAtomic(path, body)) {
        return;
    }
    settings.setString(SettingsKeys::kKvrIconUrl, path);
    iconIsReady(settings);
}
