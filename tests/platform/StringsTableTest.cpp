/*
 * Feeds byte strings to parseStringsTable and checks the table or the error message that comes
 * back. Tables of cases cover the accepted syntax, the messages with their line numbers, and the
 * encodings; a last test runs truncated and random input. Tables are compared through a sorted
 * text dump, so a mismatch prints readable pairs. The parser is expected to return either a table
 * or no table with a message set.
 */
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <random>

using namespace velloran;

namespace {

using Table = QHash<QString, QString>;

struct GoodCase {
    const char *name;
    const char *text;
    Table expected;
};

// Inputs that must be refused. As only the start of the message is compared, wording after that
// prefix can change without touching the cases.
struct BadCase {
    const char *name;
    const char *text;
    const char *error; // the start of the expected message
};

QString dump(const Table &table)
{
    QStringList lines;
    for (auto it = table.begin(); it != table.end(); ++it)
        lines.append(it.key() + QStringLiteral(" => ") + it.value());
    // QHash iterates in no fixed order, so two equal tables could list their pairs differently;
    // sorting makes the dumps comparable.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(StringsTable, ParsesWellFormedTables)
{
    const GoodCase cases[] = {
        {"empty", "", {}},
        {"only comments", "/* a */ // b\n  /* c\n d */", {}},
        {"one pair", R"("Create" = "Erstellen";)", {{"Create", "Erstellen"}}},
        {"key alone is its own value", R"("Move";)", {{"Move", "Move"}}},
        {"comments between tokens", "\"a\" /* x */ = // y\n \"b\" /**/ ;", {{"a", "b"}}},
        {"bare words", "Title = Drawing_1.v2:x/y-z; plain;", {{"Title", "Drawing_1.v2:x/y-z"}, {"plain", "plain"}}},
        {"escapes", R"("q\"b\\" = "l1\nl2\tt\rr";)", {{"q\"b\\", "l1\nl2\tt\rr"}}},
        {"unicode escape", R"("deg" = "\u00B0 \u00e9";)", {{"deg", QString::fromUtf8("° é")}}},
        {"surrogate pair escape", R"("smile" = "\uD83D\uDE00";)", {{"smile", QString::fromUtf8("\xF0\x9F\x98\x80")}}},
        {"utf-8 text and bom", "\xEF\xBB\xBF\"Gr\xC3\xB6\xC3\x9F" "e\" = \"Size\";", {{QString::fromUtf8("Größe"), "Size"}}},
        {"newline inside a string", "\"a\" = \"x\ny\";", {{"a", "x\ny"}}},
        {"last of a repeated key wins", R"("k" = "1"; "k" = "2";)", {{"k", "2"}}},
        {"empty key and value", R"("" = "";)", {{"", ""}}},
        {"trailing key with no newline", "a=b;", {{"a", "b"}}},
    };
    for (const GoodCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<Table> table = parseStringsTable(QByteArray(c.text), &error);
        // Stops here on failure, since the next line dereferences the optional.
        ASSERT_TRUE(table.has_value()) << error.toStdString();
        EXPECT_EQ(dump(*table), dump(c.expected));
    }
}

TEST(StringsTable, ReportsErrorsWithLineNumbers)
{
    const BadCase cases[] = {
        {"unknown escape", "\"a\" = \"b\";\n\"c\" = \"\\q\";", "line 2: unknown escape '\\q'"},
        {"unterminated string names its first line", "\"a\" = \"b\";\n\"c\" = \"open\n\n", "line 2: unterminated string"},
        {"backslash at the very end", "\"a\" = \"b\\", "line 1: unterminated string"},
        {"unterminated comment", "\"a\" = \"b\";\r\n/* never closed\r\n", "line 2: unterminated comment"},
        {"missing semicolon", "\"a\" = \"b\"\n\"c\" = \"d\";", "line 2: missing ';'"},
        {"missing semicolon at the end", "\"a\" = \"b\"", "line 1: missing ';'"},
        {"missing equals", "\"a\" \"b\";", "line 1: missing '=' or ';'"},
        {"missing value", "\"a\" = ;", "line 1: unexpected character ';'"},
        {"value cut off", "\"a\" =", "line 1: missing value"},
        {"stray brace", "{ \"a\" = \"b\"; }", "line 1: unexpected character '{'"},
        {"short unicode escape", R"("a" = "\u12";)", "line 1: \\u needs four hexadecimal digits"},
        {"lone high surrogate", R"("a" = "\uD83D";)", "line 1: high surrogate"},
        {"high surrogate before a plain escape", R"("a" = "\uD83D\u0041";)", "line 1: high surrogate"},
        {"lone low surrogate", R"("a" = "\uDE00";)", "line 1: lone low surrogate"},
        {"invalid utf-8", "\"a\" = \"\xC3\";", "the text is not valid UTF-8"},
        {"utf-8 cut inside a character", "\"a\" = \"b\";\xC3", "the text is not valid UTF-8"},
        {"unpaired surrogate in utf-16", "\xFF\xFE\x3D\xD8", "the text is not valid UTF-16"},
        {"odd utf-16", "\xFF\xFE\x22", "the UTF-16 text has an odd number of bytes"},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(parseStringsTable(QByteArray(c.text), &error).has_value());
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

TEST(StringsTable, ReadsUtf16InBothByteOrders)
{
    // The Chinese characters take one UTF-16 unit each and the emoji takes two, so both plain
    // units and a surrogate pair are read in each byte order.
    const QString text = QString::fromUtf8("// tools\n\"Rectangle\" = \"矩形\";\n\"Smile\" = \"\xF0\x9F\x98\x80\";\n");
    const Table expected{{"Rectangle", QString::fromUtf8("矩形")}, {"Smile", QString::fromUtf8("\xF0\x9F\x98\x80")}};
    for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        // The byte order mark is written first, and it is the only thing in the bytes that states
        // their order.
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        // The error pointer may be left out.
        const std::optional<Table> table = parseStringsTable(bytes);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(dump(*table), dump(expected));
    }
}

// Random bytes and random cuts of a valid table must give a table or an error, never a crash.
TEST(StringsTable, SurvivesGarbageAndTruncation)
{
    const QByteArray valid = "/* c */\n\"a\\u00e9\" = \"b\\n\";\nword = other;\n\"k\";\n";
    // Both ends are included: a cut of 0 gives the empty text, and a cut of the full size gives
    // the whole table.
    for (qsizetype cut = 0; cut <= valid.size(); ++cut) {
        QString error;
        const auto table = parseStringsTable(valid.first(cut), &error);
        EXPECT_TRUE(table.has_value() || !error.isEmpty()) << cut;
    }
    // The fixed seed repeats the same inputs on each run with a given standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const char alphabet[] = "\"\\=;/*u\n aZ09";
    // Odd rounds use raw bytes, which seldom form valid UTF-8 and so mainly exercise the decoding.
    // Even rounds draw from the alphabet of syntax characters, which is plain ASCII and gets
    // through to the parsing itself; the - 1 there leaves out the literal's closing zero.
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 40; ++i)
            bytes.append(round % 2 ? char(byte(random)) : alphabet[byte(random) % (sizeof alphabet - 1)]);
        QString error;
        const auto table = parseStringsTable(bytes, &error);
        EXPECT_TRUE(table.has_value() || !error.isEmpty());
    }
}
