/*
 * Checks how parseLanguageFile turns the bytes of a language file into a table of keys and texts.
 * A parameterized suite looks up one key per small file and so pins down the rules for single
 * lines, including the odd ones; the plain tests after it cover empty files, several entries
 * together and multi-byte text. The parser gets its input as a string, so no engine or data
 * directory is needed.
 */
#include "core/LanguageFile.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One file and one look-up in it. The name becomes part of the test name, so it must be unique and
// made of letters and digits.
struct LineCase {
    const char* name;
    std::string fileText; // the whole file, including its last byte
    std::string key;      // the key looked up
    bool present;         // whether the key must be in the table
    std::string value;    // its text when present
};

// GoogleTest finds this through the type of its argument, so it must stay in the namespace of
// LineCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageFileLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LanguageFileLines, EntersLineAsWritten) {
    const LineCase& c = GetParam();
    const LanguageTable table = parseLanguageFile(c.fileText);
    const auto it = table.find(c.key);
    // An absent key ends the test here, so the value of such a case is not looked at.
    if (!c.present) {
        EXPECT_EQ(it, table.end()) << "unexpected value: " << (it == table.end() ? "" : it->second);
        return;
    }
    // Must be an assertion, since the next line reads through the iterator.
    ASSERT_NE(it, table.end());
    EXPECT_EQ(it->second, c.value);
}

// Several cases show the order of the steps. The last byte of the file is dropped whatever it is,
// so "abc" without a line feed becomes "ab". Trailing semicolons go before the quotes, so "x;" in
// quotes keeps its semicolon. A carriage return at the end hides both from that step, and they
// stay in the text. An unquoted key loses the character right before the equals sign, so KEY= is
// entered as KE.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileLines,
    ::testing::Values(
        LineCase{"UsualEntry", "\"0041\" = \"Loading ...\";\n", "0041", true, "Loading ..."},
        LineCase{"SlashCommentSkipped", "// \"0041\" = \"Loading ...\";\n", "0041", false, ""},
        LineCase{"BlockCommentSkipped", "/* \"0041\" = \"x\"; */\n", "0041", false, ""},
        LineCase{"CommentMarkAnywhereSkipsTheLine", "\"0041\" = \"a // b\";\n", "0041", false, ""},
        LineCase{"WebAddressIsAnEntry", "\"0046\" = \"see https://example.org/a\";\n", "0046", true,
                 "see https://example.org/a"},
        LineCase{"LineWithoutEqualsSkipped", "\"0041\" \"Loading\";\n", "0041", false, ""},
        LineCase{"QuotedKeyWithoutBlank", "\"0041\"= \"Loading\";\n", "0041", true, "Loading"},
        LineCase{"UnquotedKeyAgainstEqualsLosesLastLetter", "KEY= \"v\";\n", "KE", true, "v"},
        LineCase{"UnquotedKeyAgainstEqualsFullKeyAbsent", "KEY= \"v\";\n", "KEY", false, ""},
        LineCase{"UnquotedKeyWithBlank", "KEY = v;\n", "KEY", true, "v"},
        LineCase{"TabsAroundKeyAndValue", "\t\"0041\"\t=\t\"Go\";\t\n", "0041", true, "Go"},
        LineCase{"FurtherEqualsStayInValue", "\"0001\" = \"a = b\";\n", "0001", true, "a = b"},
        LineCase{"BackslashNBreaksLine", "\"0001\" = \"one\\ntwo\";\n", "0001", true, "one\ntwo"},
        LineCase{"OtherBackslashesStay", "\"0001\" = \"a\\tb\\\\\";\n", "0001", true, "a\\tb\\\\"},
        LineCase{"EscapedBackslashBeforeN", "\"0001\" = \"a\\\\nb\";\n", "0001", true, "a\\\nb"},
        LineCase{"AllSemicolonsThenQuotesStripped", "\"0001\" = \"\"x\"\";;;\n", "0001", true, "x"},
        LineCase{"QuoteAfterSemicolonKeepsSemicolon", "\"0001\" = \"x;\"\n", "0001", true, "x;"},
        LineCase{"InnerQuotesStay", "\"0001\" = \"say \"hi\" now\";\n", "0001", true, "say \"hi\" now"},
        LineCase{"EmptyValueIsKept", "\"0001\" = \"\";\n", "0001", true, ""},
        LineCase{"DuplicateKeepsFirst", "\"0001\" = \"first\";\n\"0001\" = \"second\";\n", "0001", true,
                 "first"},
        LineCase{"DuplicateKeepsFirstEvenWhenEmpty", "\"0001\" = \"\";\n\"0001\" = \"second\";\n", "0001",
                 true, ""},
        LineCase{"MissingLastLineFeedLosesSemicolon", "\"0001\" = \"a\";\n\"0002\" = \"b\";", "0002", true,
                 "b"},
        LineCase{"MissingLastLineFeedAndSemicolonLosesQuote", "\"0002\" = \"b\"", "0002", true, "b"},
        LineCase{"MissingLastLineFeedUnquotedLosesLetter", "\"0002\" = abc", "0002", true, "ab"},
        LineCase{"CarriageReturnStaysInValue", "\"0041\" = \"Loading\";\r\n", "0041", true, "Loading\";\r"},
        LineCase{"CarriageReturnBeforeNextLine", "\"0001\" = \"a\";\r\n\"0002\" = \"b\";\r\n", "0002", true,
                 "b\";\r"},
        LineCase{"EmptyKeyBeforeEquals", "= \"v\";\n", "", true, "v"},
        LineCase{"LinesAfterCommentStillRead", "// header\n\n\"0001\" = \"a\";\n", "0001", true, "a"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The single "x" has no line feed and no equals sign, so no entry can come from it, just as from
// the empty file.
TEST(LanguageFile, EmptyOrOneByteFileGivesEmptyTable) {
    EXPECT_TRUE(parseLanguageFile("").empty());
    EXPECT_TRUE(parseLanguageFile("\n").empty());
    EXPECT_TRUE(parseLanguageFile("x").empty());
}

TEST(LanguageFile, FileWithOnlyCommentsGivesEmptyTable) {
    EXPECT_TRUE(parseLanguageFile("// one\n/* two */\nno equals here\n").empty());
}

// A size of 3 shows that the comment and the blank line add no entries. The %s must come through
// unchanged.
TEST(LanguageFile, ReadsEveryEntryOfAFile) {
    const LanguageTable table = parseLanguageFile("// Kinquest texts\n"
                                                  "\"0041\" = \"Loading ...\";\n"
                                                  "\n"
                                                  "\"0079\" = \"GO!\";\n"
                                                  "\"0075\" = \"Are you sure you want to delete %s?\";\n");
    // Stops here on a wrong count, before the look-ups with at, which throw for a missing key.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("0041"), "Loading ...");
    EXPECT_EQ(table.at("0079"), "GO!");
    EXPECT_EQ(table.at("0075"), "Are you sure you want to delete %s?");
}

// The Russian and Arabic texts take several bytes per letter, so trimming by bytes must not cut
// into a letter. The comparison relies on this source file being read as UTF-8.
TEST(LanguageFile, KeepsMultiByteTextIntact) {
    const LanguageTable table =
        parseLanguageFile("\"0053\" = \"Русский\";\n\"0041\" = \"جارٍ التحميل...\";\n");
    EXPECT_EQ(table.at("0053"), "Русский");
    EXPECT_EQ(table.at("0041"), "جارٍ التحميل...");
}

} // namespace
