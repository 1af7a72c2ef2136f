// Stored profile lines come back from the settings file, which may be damaged.
#include "core/User.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (auto user = parseUserLine(line)) {
        // Whatever was read must be written back as a line that reads the same.
        const auto again = parseUserLine(formatUserLine(*user));
        if (!again || formatUserLine(*again) != formatUserLine(*user)) {
            std::abort();
        }
    }
    (void)storableUserName(line);
    return 0;
}
