#pragma once
// Reader of one language file (the texts of one language, key = value lines) into a key → text table.
// Pure: it sees only the text it is given, so the localization service owns file access and caching.
#include <map>
#include <string>
#include <string_view>

// Key text ("0041") → displayed text, ordered by key.
using LanguageTable = std::map<std::string, std::string>;

// Parses a whole language file. The file's last byte is dropped (the line feed ending the last line),
// lines are split at line feeds, comment lines ("//" or "/*" without "://") and lines without "=" are
// skipped, quotes, blanks and the trailing semicolon are stripped, "\n" becomes a line break and a
// repeated key keeps its first text. Carriage returns are ordinary characters.
LanguageTable parseLanguageFile(std::string_view text);
