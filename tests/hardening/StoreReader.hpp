#pragma once
// Reads a settings store from outside the game, as another process: while the game runs or after it
// ended, without changing the file.
#include <optional>
#include <string>
#include <vector>

namespace kqtest {

// The integer under key in the store file, or nothing (no such key, no store).
std::optional<long long> storedInteger(const std::string& storeFile, const std::string& key);
// Every stored user line, in key order.
std::vector<std::string> storedUserLines(const std::string& storeFile);

} // namespace kqtest
