// The Symbol and dingbat recodings, the generic block shift, glyph coverage and the titles of
// characters in the character menus. Fonts are told apart by name, never by what this machine
// has installed.
#include "text/fonts/CharacterNames.h"
#include "text/fonts/SymbolFontMapping.h"
#include "text/fonts/TextFontCoverage.h"

#include <QFont>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

CharacterCoverage coverageOf(char16_t first, char16_t last)
{
    CharacterCoverage coverage;
    coverage.insertRange(first, last);
    return coverage;
}

// A generic font whose base block is the 95 codes from the space to the tilde.
const CharacterCoverage &asciiCoverage()
{
    static const CharacterCoverage coverage = coverageOf(0x20, 0x7E);
    return coverage;
}

QString recode(const QString &text, const QString &receiver, const std::optional<QString> &previous)
{
    std::optional<MappingFont> from;
    if (previous)
        from = MappingFont{*previous, &asciiCoverage()};
    return mapString(text, {0, text.size()}, {receiver, &asciiCoverage()}, nullptr, from);
}

} // namespace

TEST(SymbolFontMapping, fontKindsAreToldApartByName)
{
    const struct {
        const char *name;
        SymbolFontKind kind;
    } rows[] = {
        {"Symbol", SymbolFontKind::Symbol}, {"symbol", SymbolFontKind::Generic}, {"ZapfDingbats", SymbolFontKind::Zapf},
        {"ITCZapfChancery", SymbolFontKind::Zapf}, {"zap", SymbolFontKind::Generic}, {"DejaVu Sans", SymbolFontKind::Generic},
    };
    for (const auto &row : rows)
        EXPECT_EQ(symbolFontKindOfName(QString::fromLatin1(row.name)), row.kind) << row.name;
    EXPECT_TRUE(isSymbolFontFamily(QStringLiteral("Zapf Dingbats")));
    EXPECT_FALSE(isSymbolFontFamily(QStringLiteral("Avenir")));
}

TEST(SymbolFontMapping, lettersRecodeToGreekAndDingbatsAndBack)
{
    const struct {
        const char *text;
        const char *receiver;
        std::optional<QString> previous;
        const char *expected;
    } rows[] = {
        {"abg", "Symbol", QStringLiteral("DejaVu Sans"), "\u03b1\u03b2\u03b3"},
        // The back-mapping has no entry for small gamma.
        {"\u03b1\u03b2\u03b3", "DejaVu Sans", QStringLiteral("Symbol"), "ab\u03b3"},
        {"A", "ZapfDingbats", QStringLiteral("DejaVu Sans"), "\u272f"},
        {"M", "ZapfDingbats", QStringLiteral("DejaVu Sans"), "\u272f"},
        {"\u272f", "DejaVu Sans", QStringLiteral("ZapfDingbats"), "A"},
        {"\u275e\u273e", "DejaVu Sans", QStringLiteral("ZapfDingbats"), "~i"},
        // No previous font: nothing is recoded.
        {"abg", "Symbol", std::nullopt, "abg"},
        // A character the 8-bit step cannot hold leaves the range as it was.
        {"a\u0101", "Symbol", QStringLiteral("DejaVu Sans"), "a\u0101"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(recode(QString::fromUtf8(row.text), QString::fromLatin1(row.receiver), row.previous), QString::fromUtf8(row.expected))
            << row.text << " to " << row.receiver;
}

TEST(SymbolFontMapping, theBaseBlockIsTheFirstRunOfMoreThan64Codes)
{
    EXPECT_FALSE(locateBaseRange(coverageOf(0x100, 0x13F)));
    EXPECT_EQ(locateBaseRange(coverageOf(0x100, 0x140)), (CLVRange{0x100, 65}));
    EXPECT_EQ(locateBaseRange(asciiCoverage()), (CLVRange{0x20, 95}));
    // A run reaching 0xFFFE does not end before it.
    EXPECT_FALSE(locateBaseRange(coverageOf(0xFF00, 0xFFFE)));

    // A receiver whose glyphs lie in the private use area takes the keyboard codes shifted there.
    QString text = QStringLiteral("AB");
    mapGenericCharacters(text, {0, 2}, coverageOf(0xF020, 0xF07E), asciiCoverage());
    EXPECT_EQ(text, QString(QChar(0xF041)) + QChar(0xF042));
    // A block longer than 128 codes takes the codes at its start.
    QString wide = QStringLiteral("A");
    mapGenericCharacters(wide, {0, 1}, coverageOf(0xF020, 0xF0FF), asciiCoverage());
    EXPECT_EQ(wide, QString(QChar(0xF061)));
    // And back into a font whose block starts below the space.
    mapGenericCharacters(text, {0, 2}, coverageOf(0x1, 0x7E), coverageOf(0xF020, 0xF07E));
    EXPECT_EQ(text, QStringLiteral("AB"));
}

TEST(SymbolFontMapping, whiteSpaceAndLongSequencesCountAsCovered)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(fontCoversAllCharacters(font, QStringLiteral("  \n\t \n"), {0, 6}));
    QString family;
    for (int i = 0; i < 11; ++i)
        family += QStringLiteral("\U0001F468\u200D");
    family += QStringLiteral("\U0001F466");
    ASSERT_GT(family.size(), 31);
    EXPECT_TRUE(fontCoversAllCharacters(font, family, {0, family.size()}));
    EXPECT_FALSE(fontCoversAllCharacters(font, QStringLiteral("\U0001F468\u200D\U0001F466"), {0, 5}));
    EXPECT_FALSE(fontCoversAnyCharacters(font, QString(), {0, 0}));
}

TEST(CharacterNames, titlesNameControlsAndShowCharacters)
{
    const CharacterCoverage menuFont = coverageOf(0x20, 0x7E);
    EXPECT_EQ(unicharNameWithCoverage(10, menuFont), QStringLiteral("0x000a: Return"));
    EXPECT_EQ(unicharNameWithCoverage(11, menuFont), QStringLiteral("0x000b: ...."));
    EXPECT_EQ(unicharNameWithCoverage(24, menuFont), QStringLiteral("0x0018: Cancel"));
    EXPECT_EQ(unicharNameWithCoverage(0x41, menuFont), QStringLiteral("0x0041: A"));
    EXPECT_EQ(unicharNameWithCoverage(32, menuFont), QStringLiteral("0x0020: Space"));
    EXPECT_EQ(unicharNameWithCoverage(0x3B1, menuFont), QStringLiteral("0x03b1: ...."));

    const std::vector<CharacterMenuItem> items = codeMenuItems(asciiCoverage(), kCharacterMenuAlphanumeric, menuFont);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().tag, kCharacterMenuNoneTag);
    EXPECT_EQ(items.size(), 1u + 62u);
    EXPECT_EQ(items[1].tag, 0x30);
    EXPECT_EQ(codeMenuItems(asciiCoverage(), 9999, menuFont).size(), 1u);
}
