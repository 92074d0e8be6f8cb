/*
 * Writes text attributes to a property-list dictionary, reads them back and checks what survives.
 * The two directions are not mirror images: kern and underline are written but do not return,
 * while the font, the colours and the shadow do. One test sends the dictionary through binary
 * data, and the others hand it straight to the reader or build it by hand. An entry that cannot be
 * read drops out or falls back alone, without spoiling its neighbours. The tests share no state,
 * but the round trip needs the DejaVu Sans family installed.
 */
#include "text/attributes/TextAttributePropertyLists.h"

#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "platform/GraphicsContext.h"
#include "text/attributes/TextAttributeRuns.h"

#include <QFont>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The tape's cursor text: a font, a kern and a red foreground.
TextRunAttributes tapeCursorAttributes()
{
    TextRunAttributes attributes;
    attributes.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    setTextKern(attributes, 2.5);
    attributes.foreColor = Color::srgb(1, 0, 0);
    // Set, like the kern, so that the round trip has a number to lose.
    attributes.underline = 1;
    return attributes;
}

TEST(TextAttributePropertyLists, aRoundTripGivesBackTheFontAndColoursAndLosesTheNumbers)
{
    // Without the family the reader would find no font to return, and the later failure would look
    // like a storage error.
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
    const PlistDictionary stored = textAttributesPropertyList(tapeCursorAttributes());
    EXPECT_DOUBLE_EQ(stored.value(key("NSKern")).toReal(), 2.5);
    EXPECT_EQ(stored.value(key("NSUnderline")).toInteger(), 1);
    EXPECT_TRUE(stored.value(key("NSColor")).isDictionary());
    EXPECT_TRUE(stored.value(key("NSFont")).isDictionary());
    // No background was set, so looking it up gives none.
    EXPECT_TRUE(stored.value(key("NSBackgroundColor")).isNone());

    // Through a binary property list, as the settings keep it.
    const PlistValue reread = plistFromData(plistToData(PlistValue(stored), PlistFormat::Binary));
    ASSERT_TRUE(reread.isDictionary());
    const TextRunAttributes back = textAttributesFromPropertyList(reread.toDictionary());
    ASSERT_TRUE(back.font);
    EXPECT_EQ(back.font->family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(back.font->pointSizeF(), 14);
    ASSERT_TRUE(back.foreColor);
    EXPECT_TRUE(colorsAreEqual(*back.foreColor, Color::srgb(1, 0, 0)));
    // Both numbers were in the stored dictionary, as checked above, so it is the reader that
    // leaves them out: no kern at all, and the underline at its default of 0.
    EXPECT_FALSE(textKern(back));
    EXPECT_EQ(back.underline, 0);
}

TEST(TextAttributePropertyLists, theShadowKeepsItsColourBlurAndOffset)
{
    TextRunAttributes attributes;
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->loadFromGraphicsShadow(GraphicsShadow{Size{3, 4}, 2.5, {0, 0, 1, 1}});
    // Set after the load, so this is the colour the shadow ends up with.
    shadow->setShadowColor(Color::srgb(0, 0, 1));
    attributes.shadow = shadow;
    const PlistDictionary stored = textAttributesPropertyList(attributes);
    const PlistDictionary &written = stored.value(key("NSShadow")).toDictionary();
    // Blur and offset are stored as strings, the offset as "{width, height}", unlike the kern,
    // which is a real number.
    EXPECT_EQ(written.value(key("ShadowBlurRadius")).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(written.value(key("ShadowOffset")).toString(), QStringLiteral("{3, 4}"));

    const TextRunAttributes back = textAttributesFromPropertyList(stored);
    ASSERT_TRUE(back.shadow);
    const GraphicsShadow drawn = back.shadow->bitmapShadow();
    EXPECT_NEAR(drawn.blurRadius, 2.5, 1e-9);
    EXPECT_NEAR(drawn.offset.width, 3, 1e-9);
    EXPECT_NEAR(drawn.offset.height, 4, 1e-9);
    ASSERT_TRUE(back.shadow->shadowColor());
    EXPECT_TRUE(colorsAreEqual(*back.shadow->shadowColor(), Color::srgb(0, 0, 1)));

    // A shadow written without a colour reads back without one.
    PlistDictionary colourless = written;
    // Only the colour goes; blur and offset stay, so the shadow itself must still be read and no
    // default colour may be filled in.
    colourless.remove(key("ShadowColor"));
    PlistDictionary list;
    list.insert(key("NSShadow"), PlistValue(colourless));
    const TextRunAttributes plain = textAttributesFromPropertyList(list);
    ASSERT_TRUE(plain.shadow);
    EXPECT_FALSE(plain.shadow->shadowColor());
}

TEST(TextAttributePropertyLists, badEntriesAreLeftOutAndTheRestIsRead)
{
    // A blur or offset of none means the key is left out of the dictionary.
    struct ShadowRow {
        const char *name;
        PlistValue blur;
        PlistValue offset;
        double expectedBlur;
        Size expectedOffset;
    };
    // Blur and offset fall back separately: a blur of "nan" becomes 0 while {1, 2} is kept. Within
    // an offset one bad half discards both, so "{inf, 2}" gives {0, 0} and not {0, 2}.
    const ShadowRow rows[] = {
        {"blur not a number", PlistValue::string(QStringLiteral("nan")), PlistValue::string(QStringLiteral("{1, 2}")), 0, {1, 2}},
        {"blur infinite", PlistValue::real(INFINITY), PlistValue::string(QStringLiteral("{1, 2}")), 0, {1, 2}},
        {"offset infinite", PlistValue::string(QStringLiteral("3")), PlistValue::string(QStringLiteral("{inf, 2}")), 3, {0, 0}},
        {"offset not a number", PlistValue::string(QStringLiteral("3")), PlistValue::string(QStringLiteral("{1, nan}")), 3, {0, 0}},
        {"both missing", PlistValue(), PlistValue(), 0, {0, 0}},
    };
    for (const ShadowRow &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary shadow;
        // Skipping the insert makes the key truly absent, which is a different case from a key
        // with an unreadable value.
        if (!row.blur.isNone())
            shadow.insert(key("ShadowBlurRadius"), row.blur);
        if (!row.offset.isNone())
            shadow.insert(key("ShadowOffset"), row.offset);
        PlistDictionary list;
        list.insert(key("NSShadow"), PlistValue(shadow));
        const TextRunAttributes back = textAttributesFromPropertyList(list);
        // Even an empty dictionary gives a shadow, with zero blur and offset, so the presence of
        // NSShadow alone decides that there is one.
        ASSERT_TRUE(back.shadow);
        const GraphicsShadow drawn = back.shadow->bitmapShadow();
        EXPECT_TRUE(std::isfinite(drawn.blurRadius) && std::isfinite(drawn.offset.width) && std::isfinite(drawn.offset.height));
        EXPECT_NEAR(drawn.blurRadius, row.expectedBlur, 1e-9);
        EXPECT_NEAR(drawn.offset.width, row.expectedOffset.width, 1e-9);
        EXPECT_NEAR(drawn.offset.height, row.expectedOffset.height, 1e-9);
    }

    // A font no installed font answers to, and a colour that cannot be read, are left out; the
    // good colour beside them is read.
    PlistDictionary font;
    // Neither the name nor the family can be found, so no lookup succeeds. The size is a good one,
    // which leaves the missing font as the reason for the empty result.
    font.insert(key("Name"), PlistValue::string(QStringLiteral("NoSuchFont-Bold")));
    font.insert(key("Family"), PlistValue::string(QStringLiteral("No Such Family")));
    font.insert(key("Size"), PlistValue::string(QStringLiteral("12")));
    PlistDictionary list;
    list.insert(key("NSFont"), PlistValue(font));
    // A plain string stands where the writer puts a dictionary.
    list.insert(key("NSBackgroundColor"), PlistValue::string(QStringLiteral("not a colour")));
    list.insert(key("NSStrokeColor"), PlistValue(*propertyListFromColor(Color::srgb(0, 1, 0))));
    const TextRunAttributes back = textAttributesFromPropertyList(list);
    EXPECT_FALSE(back.font);
    EXPECT_FALSE(back.backColor);
    ASSERT_TRUE(back.strokeColor);
    EXPECT_TRUE(colorsAreEqual(*back.strokeColor, Color::srgb(0, 1, 0)));
}

} // namespace
} // namespace velloran
