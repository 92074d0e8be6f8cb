#include "attributes/ColorChangeRecord.h"
#include "attributes/ColorPropertyList.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

void expectChangedColorNear(const std::optional<Color> &actual, const Color &expected)
{
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->space, expected.space);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual->components[i], expected.components[i], 1e-9) << "component " << i;
    EXPECT_NEAR(actual->alpha, expected.alpha, 1e-9);
}

} // namespace

TEST(ColorChangeRecord, OneComponentChangeCarriesToColoursOfTheSameModel)
{
    const auto record = colorChangeDictionary(Color::srgb(0.2, 0.5, 0.5), Color::srgb(0.8, 0.5, 0.5));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value(QStringLiteral("CLV_CarryComponentIndex")), PlistValue::integer(0));
    EXPECT_EQ(record->value(QStringLiteral("CLV_NComponents")), PlistValue::integer(4));
    EXPECT_EQ(record->value(QStringLiteral("CLV_CarryNewValue")), PlistValue::real(0.8));

    // Applied in the held colour's own space.
    std::optional<Color> held = Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.1, 0.9, 0.3);
    applyColorChangeDictionary(*record, held);
    EXPECT_EQ(held, Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.8, 0.9, 0.3));

    // Another model takes the record's whole colour.
    std::optional<Color> cmyk = Color::cmyk(0.1, 0.2, 0.3, 0.4);
    applyColorChangeDictionary(*record, cmyk);
    EXPECT_EQ(cmyk, Color::srgb(0.8, 0.5, 0.5));

    // So does no colour at all.
    std::optional<Color> none;
    applyColorChangeDictionary(*record, none);
    EXPECT_EQ(none, Color::srgb(0.8, 0.5, 0.5));
}

TEST(ColorChangeRecord, AlphaChangeCarriesToEveryModel)
{
    const auto record = colorChangeDictionary(Color::srgb(0.2, 0.4, 0.6, 1), Color::srgb(0.2, 0.4, 0.6, 0.25));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value(QStringLiteral("CLV_CarryComponentIndex")), PlistValue::integer(3));
    std::optional<Color> cmyk = Color::cmyk(0.1, 0.2, 0.3, 0.4);
    applyColorChangeDictionary(*record, cmyk);
    EXPECT_EQ(cmyk, Color::cmyk(0.1, 0.2, 0.3, 0.4, 0.25));
    std::optional<Color> gray = Color::gray(0.7);
    applyColorChangeDictionary(*record, gray);
    EXPECT_EQ(gray, Color::gray(0.7, 0.25));
}

TEST(ColorChangeRecord, HueSaturationBrightnessRecords)
{
    // Orange to yellow-green moves two components but only the hue (30 to 90 degrees).
    const auto hue = colorChangeDictionary(Color::srgb(1, 0.5, 0), Color::srgb(0.5, 1, 0));
    ASSERT_TRUE(hue);
    EXPECT_EQ(hue->value(QStringLiteral("CLV_CarryComponentIndex")), PlistValue::integer(0));
    EXPECT_NEAR(hue->value(QStringLiteral("CLV_HSB_Component")).toReal(), 0.25, 1e-12);
    EXPECT_FALSE(hue->contains(QStringLiteral("CLV_CarryNewValue")));

    // A half-saturated blue takes the new hue and keeps its saturation and brightness.
    std::optional<Color> held = Color::srgb(0.4, 0.4, 0.8, 0.5);
    applyColorChangeDictionary(*hue, held);
    expectChangedColorNear(held, Color::srgb(0.6, 0.8, 0.4, 0.5));

    // Two components and two of hue, saturation and brightness: no record.
    EXPECT_FALSE(colorChangeDictionary(Color::srgb(1, 0, 0), Color::srgb(0.5, 0.5, 0)));
    // Nothing changed (a red nudged across the hue circle's seam included), different models, a
    // missing colour: no record.
    EXPECT_FALSE(colorChangeDictionary(Color::srgb(1, 0, 0), Color::srgb(1, 0, 0.0005)));
    EXPECT_FALSE(colorChangeDictionary(Color::srgb(1, 0, 0), Color::gray(1)));
    EXPECT_FALSE(colorChangeDictionary(std::nullopt, Color::gray(1)));
}

TEST(ColorChangeRecord, DamagedRecordReplacesWithItsColour)
{
    // A component value outside 0-1 or a record without its index replaces the held colour by
    // the record's colour, or by none when the record holds no colour.
    PlistDictionary outOfRange = *colorChangeDictionary(Color::srgb(0.2, 0.5, 0.5), Color::srgb(0.8, 0.5, 0.5));
    outOfRange.insert(QStringLiteral("CLV_CarryNewValue"), PlistValue::real(7));
    std::optional<Color> held = Color::srgb(0.1, 0.9, 0.3);
    applyColorChangeDictionary(outOfRange, held);
    EXPECT_EQ(held, Color::srgb(0.8, 0.5, 0.5));

    PlistDictionary noColour;
    noColour.insert(QStringLiteral("CLV_CarryComponentIndex"), PlistValue::string(QStringLiteral("x")));
    applyColorChangeDictionary(noColour, held);
    EXPECT_FALSE(held);
}
