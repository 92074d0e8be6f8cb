#include "model/ArchivedFont.h"

#include "model/CLVArchiveStore.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace velloran {
namespace {

CLVFont makeFont(std::optional<QString> name, std::optional<QString> family, double size, std::uint64_t traits)
{
    CLVFont font;
    font.setFontNameCLVFont(std::move(name));
    font.setFontFamilyNameCLVFont(std::move(family));
    font.setFontPointSize(size);
    font.setNSFontTraitMask(traits);
    return font;
}

TEST(ArchivedFont, DictionaryKeysAndRoundTrip)
{
    struct Case {
        CLVFont font;
        const char *traits; // null: no "Traits" key
    };
    const Case cases[] = {
        {makeFont(QStringLiteral("Helvetica-BoldOblique"), QStringLiteral("Helvetica"), 14.5,
                  kFontTraitBold | kFontTraitItalic),
         "3"},
        {makeFont(QStringLiteral("NoSuchFont-Regular"), std::nullopt, 9, 0), nullptr},
        {makeFont(std::nullopt, QStringLiteral("Serif"), 12, kFontTraitUnitalic | kFontTraitFixedPitch), "1000400"},
    };
    for (const Case &c : cases) {
        CLVFont written = c.font;
        const PlistValue value = written.propertyListRepresentation(); // no store: the dictionary
        ASSERT_TRUE(value.isDictionary());
        const PlistDictionary &d = value.toDictionary();
        if (c.traits)
            EXPECT_EQ(d.value(u"Traits").toString(), QString::fromLatin1(c.traits));
        else
            EXPECT_FALSE(d.contains(u"Traits"));
        EXPECT_EQ(d.contains(u"Name"), c.font.fontNameCLVFont().has_value());
        EXPECT_EQ(d.contains(u"Family"), c.font.fontFamilyNameCLVFont().has_value());

        CLVFont read;
        read.loadPropertyListRepresentation(value);
        EXPECT_EQ(read.fontNameCLVFont(), c.font.fontNameCLVFont());
        EXPECT_EQ(read.fontFamilyNameCLVFont(), c.font.fontFamilyNameCLVFont());
        EXPECT_EQ(read.nsFontTraitMask(), c.font.nsFontTraitMask());
        EXPECT_DOUBLE_EQ(read.fontPointSize(), c.font.fontPointSize());
    }
}

TEST(ArchivedFont, Matching)
{
    const QString name = QStringLiteral("Times-Roman");
    const QString family = QStringLiteral("Times");
    struct Case {
        CLVFont a, b;
        bool matches;
    };
    const Case cases[] = {
        {makeFont(name, family, 12, 2), makeFont(name, family, 12.004, 2), true},
        {makeFont(name, family, 12, 2), makeFont(name, family, 12.01, 2), false},
        {makeFont(name, family, 12, 2), makeFont(name, QStringLiteral("Other"), 12, 2), false},
        {makeFont(name, family, 12, 2), makeFont(name, std::nullopt, 12, 2), false},
        {makeFont(name, family, 12, 2), makeFont(name, family, 12, 3), false},
        {makeFont(std::nullopt, std::nullopt, 0, 0), makeFont(std::nullopt, std::nullopt, 0, 0), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a.targetMatches(c.b), c.matches);
}

TEST(ArchivedFont, EqualFontsAreStoredOnce)
{
    CLVArchiveStore writer;
    CLVFont a = makeFont(QStringLiteral("Times-Roman"), QStringLiteral("Times"), 12, 0);
    CLVFont b = makeFont(QStringLiteral("Times-Roman"), QStringLiteral("Times"), 12.001, 0);
    CLVFont c = makeFont(QStringLiteral("Times-Roman"), QStringLiteral("Times"), 20, 0);
    std::vector<PlistValue> written;
    for (CLVFont *font : {&a, &b, &c}) {
        font->setArchiveStoreRef(&writer);
        written.push_back(font->propertyListRepresentation());
        font->setArchiveStoreRef(nullptr);
    }
    ASSERT_TRUE(written[0].isString());
    EXPECT_EQ(written[0], written[1]);
    EXPECT_NE(written[0], written[2]);

    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    CLVFont read;
    read.setArchiveStoreRef(&reader);
    read.loadPropertyListRepresentation(written[2]);
    EXPECT_DOUBLE_EQ(read.fontPointSize(), 20);
}

TEST(ArchivedFont, PlatformFontFallsBackAndKeepsRecord)
{
    const QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);

    // Size 0 gives 12 points; an unknown name without a family gives the base font at the size.
    const CLVFont unsized = makeFont(QStringLiteral("NoSuchFontAnywhere-Bold"), std::nullopt, 0, 0);
    EXPECT_DOUBLE_EQ(unsized.nsFont().pointSizeF(), 12.0);
    const CLVFont missing = makeFont(QStringLiteral("NoSuchFontAnywhere-Bold"), std::nullopt, 17, 0);
    const QFont fallback = missing.nsFont();
    EXPECT_EQ(fallback.family(), base.family());
    EXPECT_DOUBLE_EQ(fallback.pointSizeF(), 17.0);
    EXPECT_EQ(missing.fontNameCLVFont(), QStringLiteral("NoSuchFontAnywhere-Bold")); // unchanged
}

TEST(ArchivedFont, PlatformFontTakesTraitsAndInstalledName)
{
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    const QString family = families.front();
    QFont source(family);
    source.setPointSizeF(15);
    source.setBold(true);
    source.setItalic(true);
    const CLVFont record(source);
    EXPECT_EQ(record.nsFontTraitMask() & (kFontTraitBold | kFontTraitItalic), kFontTraitBold | kFontTraitItalic);
    EXPECT_EQ(record.fontFamilyNameCLVFont(), family);

    const QFont made = record.nsFont();
    EXPECT_EQ(made.family(), family);
    EXPECT_TRUE(made.bold());
    EXPECT_TRUE(made.italic());
    EXPECT_DOUBLE_EQ(made.pointSizeF(), 15);

    // The wanted traits win over the style the name implies.
    CLVFont plain = record;
    plain.setNSFontTraitMask(0);
    EXPECT_FALSE(plain.nsFont().bold());
    EXPECT_FALSE(plain.nsFont().italic());
}

} // namespace
} // namespace velloran
