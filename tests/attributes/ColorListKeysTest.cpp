/*
 * Checks how two kinds of key text become an RGB colour: three hex pairs for hue, saturation and
 * brightness, and web-safe digits. Each case sends a key through its reader and the result to one
 * shared check, which wants the default RGB space, components within 1e-9 and an alpha of exactly
 * 1. Even the unreadable, short and empty keys tried here give a colour.
 */
#include "attributes/ColorListKeys.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

void expectRGB(const Color &c, double r, double g, double b, const char *what)
{
    EXPECT_EQ(c.space, defaultRGBColorSpace()) << what;
    EXPECT_NEAR(c.components[0], r, 1e-9) << what;
    EXPECT_NEAR(c.components[1], g, 1e-9) << what;
    EXPECT_NEAR(c.components[2], b, 1e-9) << what;
    EXPECT_EQ(c.alpha, 1) << what;
}

TEST(ColorListKeysTest, HSBKeys)
{
    // Full saturation and brightness: the wheel step of the hue.
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_80FFFF")), 0, 1, 1, "hue 0.502 is cyan");
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_F0ffff")), 1, 0, 0, "hue 0.94, lower case");
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_10FFFF")), 1, 0.333, 0, "hue 0.063");
    // 7/255 is about 0.027 and keeps its own hue, so green is 0.027 * 6, about 0.165; 8/255, about
    // 0.031, already lands on the 0.333 step.
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_07FFFF")), 1, 7 / 255.0 * 6, 0, "hue at or below the first step");
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_08FFFF")), 1, 0.333, 0, "hue just above the first step");
    // Brightness below 1: the HSB colour itself. Hue 128/255 at half brightness.
    const double h6 = 128 / 255.0 * 6 - 3, v = 128 / 255.0;
    // h6 is about 0.012 here, so green is 0.502 * 0.988, about 0.496, and not a wheel step.
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_80FF80")), 0, v * (1 - h6), v, "not full brightness");
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_0000FF")), 1, 1, 1, "white");
    // Characters that are no hex digits count as 0; short keys are padded.
    expectRGB(colorFromHSBKey(QStringLiteral("HSB_zzzzzz")), 0, 0, 0, "no digits");
    // Padding goes in front: FF reads as 0000FF, saturation 0 and brightness 1.
    expectRGB(colorFromHSBKey(QStringLiteral("FF")), 1, 1, 1, "short key: brightness only");
    expectRGB(colorFromHSBKey(QString()), 0, 0, 0, "empty key");
}

TEST(ColorListKeysTest, WebSafeKeys)
{
    expectRGB(colorFromWebSafeKey(QStringLiteral("WS_333333")), 0.2, 0.2, 0.2, "grey");
    expectRGB(colorFromWebSafeKey(QStringLiteral("WS_6F9C08")), 0.4, 0.6, 0, "first of each pair only");
    // C and F are fifteenths (12/15 = 0.8), but 8 gives 0.5, not 0.533.
    expectRGB(colorFromWebSafeKey(QStringLiteral("WS_8FCFF0")), 0.5, 0.8, 1.0, "8, C, F");
    expectRGB(colorFromWebSafeKey(QStringLiteral("WS_c0c0c0")), 0, 0, 0, "lower case counts as 0");
    expectRGB(colorFromWebSafeKey(QStringLiteral("F")), 0, 0, 0, "short key");
}

} // namespace
} // namespace velloran
