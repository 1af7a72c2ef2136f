// Values in the settings file may be of any type (a damaged or hand-edited store): every typed
// read must cope with whatever another type stored.
#include "engine/services/Settings.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

engine::Settings& store() {
    static engine::Settings* settings = [] {
        char dir[] = "/tmp/kq-fuzz-settings-XXXXXX";
        auto* s = new engine::Settings();
        s->open(mkdtemp(dir));
        return s;
    }();
    return *settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Settings& s = store();
    // Each record: a type byte, a key length byte, the key, then the value (the rest up to a 0xff).
    size_t i = 0;
    while (i + 2 <= size) {
        const uint8_t type = data[i] % 5;
        const size_t keyLength = std::min<size_t>(data[i + 1] % 16, size - i - 2);
        const std::string key(reinterpret_cast<const char*>(data + i + 2), keyLength);
        i += 2 + keyLength;
        size_t end = i;
        while (end < size && data[end] != 0xff) {
            ++end;
        }
        const std::string value(reinterpret_cast<const char*>(data + i), end - i);
        i = end + 1;
        switch (type) {
        case 0:
            s.setString(key, value);
            break;
        case 1:
            s.setInt(key, static_cast<int>(std::strtol(value.c_str(), nullptr, 10)));
            break;
        case 2:
            s.setDouble(key, std::strtod(value.c_str(), nullptr));
            break;
        case 3:
            s.setBool(key, !value.empty());
            break;
        default:
            s.remove(key);
            break;
        }
        (void)s.getInt(key, 7);
        (void)s.getBool(key, true);
        (void)s.getDouble(key, 0.5);
        (void)s.getString(key, "x");
        (void)s.contains(key);
    }
    s.flush();
    return 0;
}
