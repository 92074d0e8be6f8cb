// MTEXT formatting codes both ways: coded strings read into attributed text (groups, codes and
// their values, escapes, the brace cases and the hostile ones), attributed text written back as
// codes, and the conversions between the program's attributes and the code values.
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFAttributedString.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "formats/dxf/tables/DXFStyleTable.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

constexpr char kBaseFamily[] = "DejaVu Sans";

DXFFontServices testServices()
{
    return DXFFontServices{nullptr, QFont(QString::fromLatin1(kBaseFamily), 10)};
}

// The runs of the read text as (text, attributes).
struct ReadRun {
    QString text;
    TextRunAttributes attributes;
};

std::vector<ReadRun> readRuns(DXFAttributedString &coded)
{
    std::vector<ReadRun> runs;
    const AttributedText &text = coded.attributedString();
    for (const TextRun &run : text.runs)
        runs.push_back({text.text.mid(run.location, run.length), *run.attributes});
    return runs;
}

DXFAttributedString readCoded(const QString &text, double autocadUnits = 0)
{
    return DXFAttributedString(text, nullptr, 10, autocadUnits, testServices());
}

// How tall the font's capitals stand, which is what a DXF height gives.
double capitalsOf(const TextRunAttributes &attributes)
{
    return attributes.font ? attributes.font->pointSizeF() * dxfCapitalShare(*attributes.font) : 0;
}

std::array<int, 3> colorBytes(const std::optional<Color> &color)
{
    if (!color)
        return {-1, -1, -1};
    return {int(std::lround(color->components[0] * 255)), int(std::lround(color->components[1] * 255)),
            int(std::lround(color->components[2] * 255))};
}

TEST(DXFTextCodes, CodedTextReadsIntoTextsAndAttributes)
{
    struct Row {
        const char *coded;
        std::vector<const char *> texts;
    };
    const Row rows[] = {
        {"{\\C1;Red} rest", {"Red", " rest"}},
        {"one\\Ptwo", {"one\ntwo"}},
        // Only a capital P breaks a line; a lower-case p is an unknown code that runs to its ";".
        {"a\\pxq;b", {"a", "b"}},
        {"\\{x\\} and \\\\P", {"{x} and \\P"}},
        // A brace that is never closed is text, brace and all.
        {"abc{def", {"abc{def"}},
        // Groups do not nest: the inner "}" ends the group, the outer one is text after it.
        {"{a{b}c}", {"a{b", "c}"}},
        {"x{}y", {"x", "y"}},
        // A "}" before the first "{" is text; nothing is read twice.
        {"a}b{c}d", {"a}b", "c", "d"}},
        // A backslash at the end stays as text.
        {"abc\\", {"abc\\"}},
        {"\\H", {}},
        // A code without a ";" of its own runs to the next code's ";".
        {"\\Zab\\C1;cd", {"cd"}},
        // Codes of no value: the line breaks of a column and of a dimension's text, a space no
        // line breaks at, and the toggles, whose text stays (it ran to a later ";" before).
        {"a\\Nb\\Xc\\~d", {"a\nb\nc\u00a0d"}},
        {"\\LUnder\\l plain\\Oover\\o and\\Kstruck\\k kept {\\C1;red}",
         {"Under", " plain", "over", " and", "struck", " kept ", "red"}},
        // A stack keeps its parts: a fraction with its slash, a tolerance without one.
        {"1\\S1/2; in", {"1", "1", "/", "2", " in"}},
        {"\\S3#4;", {"3", "/", "4"}},
        {"10\\S+0.1^-0.2;", {"10", "+0.1", "-0.2"}},
        {"\\Sa\\/b;", {"a/b"}},
        {"\\C;x", {";x"}},
        // Unicode escapes and percent codes are the entities' to read, not the codes'.
        {"\\U+00B0 and %%d", {"+00B0 and %%d"}},
        {"", {}},
    };
    for (const Row &row : rows) {
        DXFAttributedString coded = readCoded(QString::fromUtf8(row.coded));
        const std::vector<ReadRun> runs = readRuns(coded);
        std::vector<QString> texts;
        for (const ReadRun &run : runs)
            texts.push_back(run.text);
        std::vector<QString> expected;
        for (const char *text : row.texts)
            expected.push_back(QString::fromUtf8(text));
        EXPECT_EQ(texts, expected) << row.coded;
    }
}

TEST(DXFTextCodes, CodesSetTheirAttributes)
{
    DXFAttributedString colour = readCoded(QStringLiteral("{\\C1;Red} rest"));
    std::vector<ReadRun> runs = readRuns(colour);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(colorBytes(runs[0].attributes.foreColor), (std::array<int, 3>{255, 0, 0}));
    EXPECT_FALSE(runs[1].attributes.foreColor);
    EXPECT_EQ(runs[1].attributes.font->family(), QLatin1String(kBaseFamily));

    // A true-colour number is blue, green, red: 16711680 is pure blue.
    DXFAttributedString trueColour = readCoded(QStringLiteral("\\c16711680;blue"));
    EXPECT_EQ(colorBytes(readRuns(trueColour).front().attributes.foreColor), (std::array<int, 3>{0, 0, 255}));

    // Heights are the capitals', relative and absolute alike (3 units of 2 points).
    DXFAttributedString relative = readCoded(QStringLiteral("{\\H2x;Big}"));
    EXPECT_NEAR(capitalsOf(readRuns(relative).front().attributes), 20, 1e-9);
    DXFAttributedString absolute = readCoded(QStringLiteral("{\\H3;Abs}"), 2);
    EXPECT_NEAR(capitalsOf(readRuns(absolute).front().attributes), 6, 1e-9);
    // Another face keeps the capitals of the one it follows.
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Serif"))) {
        DXFAttributedString face = readCoded(QStringLiteral("{\\H2x;\\fDejaVu Serif|b0|i0|c0|p18;Big}"));
        const std::vector<ReadRun> read = readRuns(face);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].attributes.font->family(), QStringLiteral("DejaVu Serif"));
        EXPECT_NEAR(capitalsOf(read[0].attributes), 20, 1e-9);
    }

    struct Row {
        const char *coded;
        double expansion, kern, obliqueness;
        bool hasKern;
        std::int64_t underline;
    };
    const Row rows[] = {
        {"{\\W1.04;a}", 0, 0, 0, false, 0},
        {"{\\W1.05;a}", 0, 0, 0, false, 0},
        {"{\\W2;a}", std::log(2.0), 0, 0, false, 0},
        {"{\\T1;a}", 0, 0, 0, false, 0},
        {"{\\T2;a}", 0, 0.8, 0, true, 0}, // (2 - 1) x 0.8 x the font's size
        {"{\\Q0;a}", 0, 0, 0, false, 0},
        {"{\\Q45;a}", 0, 0, 1, false, 0},
        {"{\\La}", 0, 0, 0, false, 1},
    };
    for (const Row &row : rows) {
        DXFAttributedString coded = readCoded(QString::fromLatin1(row.coded));
        const std::vector<ReadRun> read = readRuns(coded);
        ASSERT_EQ(read.size(), 1u) << row.coded;
        const TextRunAttributes &attributes = read.front().attributes;
        EXPECT_NEAR(attributes.expansion, row.expansion, 1e-9) << row.coded;
        EXPECT_NEAR(attributes.kern, row.kern * attributes.font->pointSizeF(), 1e-9) << row.coded;
        EXPECT_EQ(attributes.hasKern, row.hasKern) << row.coded;
        EXPECT_NEAR(attributes.obliqueness, row.obliqueness, 1e-9) << row.coded;
        EXPECT_EQ(attributes.underline, row.underline) << row.coded;
    }

    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Serif"))) {
        DXFAttributedString font = readCoded(QStringLiteral("{\\fDejaVu Serif|b1|i0|c0|p34;x}y"));
        const std::vector<ReadRun> read = readRuns(font);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].attributes.font->family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(read[0].attributes.font->bold());
        EXPECT_FALSE(read[0].attributes.font->italic());
        EXPECT_EQ(read[1].attributes.font->family(), QLatin1String(kBaseFamily));
    }
}

// Toggles turn their line on and off; a stack's parts are smaller than the text around them, a
// fraction's upper part ending at the capitals' top, a tolerance's halves above and below the
// middle of the capitals, and the text after the stack is as before it.
TEST(DXFTextCodes, TogglesAndStacksSetTheirAttributes)
{
    DXFAttributedString toggles = readCoded(QStringLiteral("\\L\\Kab\\l\\kcd\\Oef\\ogh"));
    const std::vector<ReadRun> lines = readRuns(toggles);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].attributes.underline, 1);
    EXPECT_EQ(lines[0].attributes.strike, 1);
    EXPECT_EQ(lines[1].attributes.underline, 0);
    EXPECT_EQ(lines[1].attributes.strike, 0);
    ASSERT_TRUE(toggles.overlinesRangeArray());
    EXPECT_EQ(toggles.overlinesRangeArray()->count(), 1);
    EXPECT_EQ(toggles.overlinesRangeArray()->rangeAtIndex(0), (CLVRange{4, 2}));

    struct Row {
        const char *coded;
        // The capitals of each run, in those of the text (10), and its baseline's rise.
        std::vector<std::pair<double, double>> runs;
    };
    const Row rows[] = {
        {"x\\S1/2;y", {{10, 0}, {7, 3}, {7, 0}, {7, 0}, {10, 0}}},
        {"x\\S1^2;y", {{10, 0}, {7, 5}, {7, -2}, {10, 0}}},
        // Without a stacking character the value is text as it stands.
        {"x\\S12;y", {{10, 0}, {10, 0}, {10, 0}}},
    };
    for (const Row &row : rows) {
        DXFAttributedString coded = readCoded(QString::fromLatin1(row.coded));
        const std::vector<ReadRun> read = readRuns(coded);
        ASSERT_EQ(read.size(), row.runs.size()) << row.coded;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_NEAR(capitalsOf(read[i].attributes), row.runs[i].first, 1e-6) << row.coded << " run " << i;
            EXPECT_NEAR(read[i].attributes.baseline, row.runs[i].second, 1e-6) << row.coded << " run " << i;
        }
    }
}

// A text of no style stands at its height in the base text font, its capitals as tall as the
// height, whether or not that font's family is installed under its name (a stand-in keeps the
// height too, not its own size).
TEST(DXFTextCodes, UnstyledTextTakesItsHeightInTheBaseFont)
{
    for (const char *family : {kBaseFamily, "Velloran No Such Family"}) {
        SCOPED_TRACE(family);
        DXFAttributedString coded(QStringLiteral("Plan"), nullptr, 31.5, 0, DXFFontServices{nullptr, QFont(QString::fromLatin1(family), 10)});
        const std::vector<ReadRun> runs = readRuns(coded);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_TRUE(runs[0].attributes.font);
        EXPECT_NEAR(capitalsOf(runs[0].attributes), 31.5, 1e-9);
    }
}

TEST(DXFTextCodes, OverlinesAreReportedBesideTheText)
{
    DXFAttributedString coded = readCoded(QStringLiteral("ab{\\Ooverlined}cd"));
    const AttributedText &text = coded.attributedString();
    EXPECT_EQ(text.text, QStringLiteral("aboverlinedcd"));
    ASSERT_TRUE(coded.overlinesRangeArray());
    ASSERT_EQ(coded.overlinesRangeArray()->count(), 1);
    EXPECT_EQ(coded.overlinesRangeArray()->rangeAtIndex(0), (CLVRange{2, 9}));
    DXFAttributedString plain = readCoded(QStringLiteral("no overline"));
    EXPECT_FALSE(plain.overlinesRangeArray());
}

TEST(DXFTextCodes, AMissingTextIsEmptyText)
{
    DXFAttributedString coded(std::nullopt, nullptr, 10, 0, testServices());
    EXPECT_TRUE(coded.attributedString().text.isEmpty());
}

TEST(DXFTextCodes, HostileCodedTextEndsInOnePass)
{
    // A megabyte of braces, of groups, of escapes and of codes without ";": each is read in
    // one pass without recursion.
    const qsizetype megabyte = 1 << 20;
    const QString opens(megabyte / 2, u'{');
    const QString closes(megabyte / 2, u'}');
    DXFAttributedString braces = readCoded(opens + closes);
    EXPECT_EQ(braces.attributedString().text.size(), megabyte - 2);
    DXFAttributedString groups = readCoded(QStringLiteral("{a}").repeated(megabyte / 3));
    EXPECT_EQ(groups.attributedString().text.size(), megabyte / 3);
    DXFAttributedString escapes = readCoded(QStringLiteral("\\{").repeated(megabyte / 2));
    EXPECT_EQ(escapes.attributedString().text.size(), megabyte / 2);
    DXFAttributedString codes = readCoded(QStringLiteral("\\Za").repeated(megabyte / 3));
    EXPECT_EQ(codes.attributedString().text.size(), megabyte / 3);
    DXFAttributedString lines = readCoded(QStringLiteral("a\\C1;").repeated(megabyte / 5));
    EXPECT_EQ(lines.attributedString().runs.size(), std::size_t(megabyte / 5));
}

TEST(DXFTextCodes, ConversionsFollowTheTable)
{
    EXPECT_DOUBLE_EQ(obliquenessToMTextAngle(0.5), 22.5);
    EXPECT_DOUBLE_EQ(mtextAngleToObliqueness(22.5), 0.5);
    // u = 0.8 s, with s below 3 counted as 12.
    EXPECT_DOUBLE_EQ(kernToMTextTracking(4, 10), 1.5);
    EXPECT_DOUBLE_EQ(kernToMTextTracking(100, 10), 2);
    EXPECT_DOUBLE_EQ(kernToMTextTracking(-8, 10), 0.75);
    EXPECT_DOUBLE_EQ(kernToMTextTracking(-1, 10), 1 / 1.125);
    EXPECT_DOUBLE_EQ(kernToMTextTracking(4.8, 2), 1.5);
    EXPECT_DOUBLE_EQ(mtextTrackingToKern(1.5, 10), 4);
    EXPECT_DOUBLE_EQ(mtextTrackingToKern(1.05, 10), 0);
    EXPECT_DOUBLE_EQ(mtextTrackingToKern(5, 10), 8);
    EXPECT_DOUBLE_EQ(mtextTrackingToKern(0.5, 10), (1 - 1 / 0.75) * 8);
    EXPECT_DOUBLE_EQ(expansionToMTextWidth(std::log(1.5)), 1.5);
    EXPECT_DOUBLE_EQ(expansionToMTextWidth(3), 2);
    EXPECT_DOUBLE_EQ(mtextWidthToExpansion(8), std::log(4.0));
    EXPECT_DOUBLE_EQ(mtextWidthToExpansion(0.1), std::log(0.5));
}

// --- export ---------------------------------------------------------------------------------------

struct ExportTable {
    DXFPairArena arena;
    std::unique_ptr<DXFStyleTable> table;

    ExportTable()
    {
        const char *lines[][2] = {{"0", "TABLE"}, {"2", "STYLE"}, {"5", "3"}, {"70", "1"},
                                  {"0", "STYLE"}, {"2", "Standard"}, {"40", "0"}, {"0", "ENDTAB"}};
        DXFPairList pairs;
        for (const auto &line : lines) {
            const QString value = QString::fromLatin1(line[1]);
            pairs.push_back(arena.add(DXFLinePair::readPair(QString::fromLatin1(line[0]).toInt(), value, 8)));
        }
        std::size_t at = 0;
        table = std::make_unique<DXFStyleTable>(pairs, &at, arena);
    }
};

AttributedText textOfRuns(const std::vector<std::pair<QString, TextRunAttributes>> &runs)
{
    AttributedText text;
    for (const auto &[string, attributes] : runs) {
        text.runs.push_back({text.text.size(), string.size(), std::make_shared<const TextRunAttributes>(attributes)});
        text.text += string;
    }
    return text;
}

TextRunAttributes baseRun()
{
    TextRunAttributes attributes;
    attributes.font = QFont(QString::fromLatin1(kBaseFamily), 10);
    return attributes;
}

QString exported(const AttributedText &text, const std::optional<CLVRangeArray> &overlines = std::nullopt)
{
    ExportTable table;
    return DXFAttributedString(text, overlines, *table.table, testServices()).string();
}

TEST(DXFTextCodes, AttributedTextWritesAsCodes)
{
    TextRunAttributes black = baseRun();
    black.foreColor = Color::srgb(0, 0, 0);
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("one\ntwo"), black}})), QStringLiteral("one\\Ptwo"));
    TextRunAttributes white = baseRun();
    white.foreColor = Color::srgb(1, 1, 1);
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("t"), white}})), QStringLiteral("{\\c0;t}"));
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("a\r\nb\u201D"), baseRun()}})), QStringLiteral("a\\P\\Pb\""));

    TextRunAttributes red = baseRun();
    red.foreColor = Color::srgb(1, 0, 0);
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("first "), baseRun()}, {QStringLiteral("second"), red}})),
              QStringLiteral("first {\\c255;second}"));
    TextRunAttributes same = baseRun();
    same.kern = 0.2;
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("first "), baseRun()}, {QStringLiteral("second"), same}})),
              QStringLiteral("first second"));
    TextRunAttributes underlined = baseRun();
    underlined.underline = 1;
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("first "), baseRun()}, {QStringLiteral("second"), underlined}})),
              QStringLiteral("first {\\Lsecond}"));
    TextRunAttributes serif = baseRun();
    serif.font = QFont(QStringLiteral("DejaVu Serif"), 10);
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("first "), baseRun()}, {QStringLiteral("second"), serif}})),
              QStringLiteral("first {\\fDejaVu Serif|b0|i0|c0;second}"));
    TextRunAttributes big = baseRun();
    big.font->setPointSizeF(20);
    big.obliqueness = 0.6;
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("a"), baseRun()}, {QStringLiteral("b"), big}})),
              QStringLiteral("a{\\H2.00x;\\Q27;b}"));

    CLVRangeArray overlines;
    overlines.addRange({2, 3});
    EXPECT_EQ(exported(textOfRuns({{QStringLiteral("a b c"), baseRun()}}), overlines), QStringLiteral("a {\\Ob c}"));
}

TEST(DXFTextCodes, ExportedCodesReadBackToTheSameRuns)
{
    TextRunAttributes big = baseRun();
    big.font->setPointSizeF(20);
    big.underline = 1;
    TextRunAttributes red = baseRun();
    red.foreColor = Color::srgb(1, 0, 0);
    const QString coded = exported(textOfRuns({{QStringLiteral("plain "), baseRun()}, {QStringLiteral("big"), big},
                                               {QStringLiteral(" red"), red}}));
    // Read back at the height the export writes (its first font's capitals), every size is as it was.
    ExportTable table;
    const DXFAttributedString written(textOfRuns({{QStringLiteral("plain "), baseRun()}}), std::nullopt, *table.table,
                                      testServices());
    DXFAttributedString read(coded, nullptr, written.basePointSize(), 0, testServices());
    const std::vector<ReadRun> runs = readRuns(read);
    ASSERT_EQ(runs.size(), 3u) << coded.toStdString();
    EXPECT_NEAR(runs[0].attributes.font->pointSizeF(), baseRun().font->pointSizeF(), 1e-9);
    EXPECT_EQ(runs[1].text, QStringLiteral("big"));
    EXPECT_NEAR(runs[1].attributes.font->pointSizeF(), 20, 1e-9);
    EXPECT_EQ(runs[1].attributes.underline, 1);
    EXPECT_EQ(colorBytes(runs[2].attributes.foreColor), (std::array<int, 3>{255, 0, 0}));
}

TEST(DXFTextCodes, ColourCodesGoInsideTheFirstGroup)
{
    const Color red = Color::srgb(1, 0, 0);
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("text"), red), QStringLiteral("{\\c255;text}"));
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("a{\\Lb}"), red), QStringLiteral("a{\\c255;\\Lb}"));
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("{\\C3;b}"), red), QStringLiteral("{\\C3;b}"));
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("{\\c9;b}"), red), QStringLiteral("{\\c9;b}"));
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("ab{"), red), QStringLiteral("ab{"));
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("ab"), Color::srgb(0, 0, 0)), QStringLiteral("ab"));
    EXPECT_EQ(insertMTextColorCode(QStringLiteral("ab"), std::nullopt), QStringLiteral("ab"));
}

} // namespace
} // namespace velloran
