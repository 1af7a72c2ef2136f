// Language files come from the resources folder and may be damaged or hand-edited.
#include "core/LanguageFile.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto table = parseLanguageFile({reinterpret_cast<const char*>(data), size});
    (void)table;
    return 0;
}
