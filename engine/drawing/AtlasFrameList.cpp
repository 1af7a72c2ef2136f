/*
 * Reads the frame names and rectangles of an atlas from an XML property list. parseAtlasFrameList
 * looks dictionaries up by key through valueOf and hands the text of each rectangle to
 * parseFrameRect. A missing frames dictionary or picture name fails the whole list, while a bad
 * frame is only skipped, so a list without frames can still be a success.
 */
#include "engine/drawing/AtlasFrameList.hpp"

#include <cstdio>
#include <pugixml.hpp>

namespace engine {
namespace {

// No picture is this big; larger numbers are damage, and keeping them small keeps sums in range.
constexpr long long kMaxCoordinate = 1 << 16;

// "{{x,y},{w,h}}" -> four integers, each within 0..kMaxCoordinate.
bool parseFrameRect(const char* text, AtlasFrame& f) {
    long long v[4];
    if (std::sscanf(text, " { { %lld , %lld } , { %lld , %lld } }", &v[0], &v[1], &v[2], &v[3]) != 4) {
        return false;
    }
    for (long long x : v) {
        if (x < 0 || x > kMaxCoordinate) {
            return false;
        }
    }
    f.x = static_cast<int>(v[0]), f.y = static_cast<int>(v[1]);
    f.width = static_cast<int>(v[2]), f.height = static_cast<int>(v[3]);
    return true;
}

// The value element that follows <key>name</key> in a property-list dictionary.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    // Keys and values are siblings here. A missing key gives a null node, whose children and text
    // pugixml reports as empty, so lookups can be chained without checks in between.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string_view(k.text().get()) == key) {
            return k.next_sibling();
        }
    }
    return {};
}

} // namespace

std::optional<AtlasFrameList> parseAtlasFrameList(std::string_view xml, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<AtlasFrameList> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        return fail("not XML");
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    AtlasFrameList list;
    list.textureFileName = valueOf(valueOf(root, "metadata"), "textureFileName").text().get();
    if (!frames || list.textureFileName.empty()) {
        return fail("no frames or no picture");
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        AtlasFrame f;
        f.name = key.text().get();
        // The key's next sibling is the frame's own dictionary. A missing rectangle arrives as
        // empty text and fails to parse; "{{2,2},{0,8}}" parses but is dropped for its zero width.
        if (!f.name.empty() && parseFrameRect(valueOf(key.next_sibling(), "frame").text().get(), f) &&
            f.width > 0 && f.height > 0) {
            list.frames.push_back(std::move(f));
        }
    }
    return list;
}

} // namespace engine
