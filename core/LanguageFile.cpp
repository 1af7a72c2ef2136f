#include "core/LanguageFile.hpp"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view stripLeading(std::string_view s, char c) {
    while (!s.empty() && s.front() == c) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view stripTrailing(std::string_view s, char c) {
    while (!s.empty() && s.back() == c) {
        s.remove_suffix(1);
    }
    return s;
}

// Backslash + n is the only escape: it stands for a line break inside one line of the file.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool isComment(std::string_view line) {
    const bool marked =
        line.find("//") != std::string_view::npos || line.find("/*") != std::string_view::npos;
    // Web addresses contain "//", so a line holding "://" is always an entry.
    return marked && line.find("://") == std::string_view::npos;
}

void enterLine(std::string_view line, LanguageTable& table) {
    if (isComment(line)) {
        return;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return;
    }
    // The character just before "=" is dropped: normally the blank of `"key" = "value";`.
    std::string_view key = line.substr(0, eq == 0 ? 0 : eq - 1);
    std::string_view value = line.substr(eq + 1);
    key = stripTrailing(stripLeading(trimBlanks(key), '"'), '"');
    value = stripTrailing(stripTrailing(stripLeading(trimBlanks(value), '"'), ';'), '"');
    table.emplace(std::string(key), unescape(value)); // emplace keeps the first text of a repeated key
}

} // namespace

LanguageTable parseLanguageFile(std::string_view text) {
    LanguageTable table;
    if (text.empty()) {
        return table;
    }
    text.remove_suffix(1);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        enterLine(text.substr(start, end - start), table);
        start = end + 1;
    }
    return table;
}
