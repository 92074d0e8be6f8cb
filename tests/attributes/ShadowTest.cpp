/*
 * Checks how a shadow attribute is read from property lists, edited, compared, written back and
 * turned into geometry or a graphics-context shadow. Most tests build a CLVMutableShadow or a
 * dictionary, make a CLVShadow from it, and compare its values or what it writes. The immutable
 * and mutable readers fill gaps differently, so the class used to read a dictionary matters to the
 * expected numbers. Angles run counter-clockwise in degrees while y grows downwards, so an offset
 * is drop x (cos angle, -sin angle).
 */
#include "AttributeFixture.h"

#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velloran;
using velloran::test::fixtureAttribute;
using velloran::test::stringDictionary;

namespace {

// Compares each coordinate separately within 1e-9, because points that come out of sines and
// cosines are not exact.
void expectPointNear(Point p, Point q)
{
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
}

// Sets only the switch and the method. Everything else keeps its factory value, and later tests
// count on that: a drop of 12, a bloom of 1.1 and black at alpha 0.7.
CLVMutableShadow vectorShadow()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Vector);
    return shadow;
}

} // namespace

TEST(Shadow, FactoryValues)
{
    const CLVShadow &shadow = *CLVShadow::sharedDefaultDefault();
    EXPECT_FALSE(shadow.shadowOn());
    EXPECT_EQ(shadow.shadowMethod(), ShadowMethod::Bitmap);
    EXPECT_EQ(shadow.shadowColor(), Color::srgb(0, 0, 0, 0.7));
    EXPECT_EQ(shadow.shadowBlurRadius(), 6.0);
    EXPECT_EQ(shadow.shadowDrop(), 12.0);
    EXPECT_EQ(shadow.shadowAngleDegrees(), 315.0);
    EXPECT_EQ(shadow.bloomFraction(), 1.1);
    EXPECT_EQ(shadow.edgeFraction(), 0.85);
    EXPECT_EQ(shadow.shadowPivotRadiusFraction(), 0.1);
    EXPECT_EQ(shadow.shadowPivotAngleDegrees(), 225.0);
    EXPECT_EQ(shadow.shadowLinewidthOverlap(), 1.0);
    EXPECT_TRUE(shadow.shadowTransformStruct().isIdentity());
    EXPECT_EQ(shadow.hashIndex(), 6);
    // At 315 degrees the cosine is 0.7071 and the negated sine is also 0.7071, so a drop of 12
    // shifts by about 8.49 right and 8.49 down.
    expectPointNear(shadow.shadowShift(), {12 * std::sqrt(0.5), 12 * std::sqrt(0.5)});
    // An identity matrix is left out of the written dictionary, so a missing key has to read back
    // as identity.
    EXPECT_FALSE(shadow.propertyListRepresentation().contains(u"ShadowTransform"));
}

TEST(Shadow, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("GraphicShadow");
    const CLVShadow shadow(stored);
    EXPECT_TRUE(shadow.shadowAffineMatrixActive());
    EXPECT_EQ(shadow.shadowMethod(), ShadowMethod::Vector);
    EXPECT_EQ(shadow.shadowColor(), Color::gray(0.2, 0.6));
    EXPECT_EQ(shadow.shadowTransformStruct(), (AffineTransform{1, 0, 0.5, 1, 0, 0}));
    EXPECT_EQ(shadow.shadowDrop(), 8.0);
    // The fixture is vector with its matrix active, so the flag and the sheared matrix must both
    // be written again for the dictionaries to be equal.
    EXPECT_EQ(shadow.propertyListRepresentation(), stored);
    EXPECT_EQ(shadow.immutablePropertyList(), stored);
    EXPECT_TRUE(shadow.shadowMatches(stored));
    EXPECT_TRUE(CLVShadow(stored).targetMatches(shadow));
}

// The immutable reader takes a missing number as 0, apart from the bloom, and a missing method as
// Vector. The mutable reader starts from the factory shadow and keeps its values where a key is
// missing.
TEST(Shadow, ImmutableAndMutableReadersStartApart)
{
    const CLVShadow empty{PlistDictionary()};
    EXPECT_FALSE(empty.shadowOn());
    EXPECT_EQ(empty.shadowMethod(), ShadowMethod::Vector);
    EXPECT_EQ(empty.shadowDrop(), 0.0);
    EXPECT_EQ(empty.shadowBlurRadius(), 0.0);
    // A missing bloom keeps the factory one: read as 0 it would shrink a vector shadow to a point.
    EXPECT_EQ(empty.bloomFraction(), 1.1);
    EXPECT_EQ(empty.shadowColor(), CLVShadow::defaultShadowColor());

    const CLVMutableShadow editable{PlistDictionary()};
    EXPECT_EQ(editable.shadowMethod(), ShadowMethod::Bitmap);
    EXPECT_EQ(editable.shadowDrop(), 12.0);
    EXPECT_EQ(editable.bloomFraction(), 1.1);

    // Without a method name, "ShadowUseImage" selects the bitmap method. A name that is not known
    // reads as Vector, the same as no name at all.
    EXPECT_EQ(CLVShadow(stringDictionary({{"ShadowUseImage", "YES"}})).shadowMethod(), ShadowMethod::Bitmap);
    EXPECT_EQ(CLVShadow(stringDictionary({{"ShadowMethod", "Blurred"}})).shadowMethod(), ShadowMethod::Vector);
}

TEST(Shadow, AVectorShadowStoredWithoutBloomKeepsTheGraphicsSize)
{
    PlistDictionary stored = fixtureAttribute("GraphicShadow");
    ASSERT_TRUE(stored.contains(u"BloomFraction"));
    stored.remove(u"BloomFraction");
    // The fixture's matrix has a shear of 0.5, which would alter one of the sides measured below.
    // Switching the flag off leaves only the bloom and the shift.
    stored.insert(QStringLiteral("ShadowAffineMatrixOn"), PlistValue::string(QStringLiteral("NO")));
    const CLVShadow shadow(stored);
    ASSERT_EQ(shadow.shadowMethod(), ShadowMethod::Vector);
    // A 60-point square about (50, 50): its shadow is the square grown by the bloom and moved.
    const AffineTransform toShadow = shadow.transformForVectorShadowWithGraphicCenter({50, 50}, 0, true);
    // These are opposite corners of the square, 60 apart on each axis. The shift moves both
    // equally and drops out of the difference, leaving 60 x 1.1 = 66.
    const Point a = toShadow.transformPoint({20, 20});
    const Point b = toShadow.transformPoint({80, 80});
    EXPECT_NEAR(b.x - a.x, 66, 1e-9);
    EXPECT_NEAR(b.y - a.y, 66, 1e-9);
    // Written back as it was read: without the key, which reads the same again.
    EXPECT_EQ(shadow.immutablePropertyList(), stored);
    EXPECT_EQ(CLVShadow(shadow.immutablePropertyList()).bloomFraction(), 1.1);
    // A bloom that is stored is taken as it stands, a bad one as missing.
    stored.insert(QStringLiteral("BloomFraction"), PlistValue::string(QStringLiteral("0.75")));
    EXPECT_EQ(CLVShadow(stored).bloomFraction(), 0.75);
    stored.insert(QStringLiteral("BloomFraction"), PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(CLVShadow(stored).bloomFraction(), 1.1);
}

TEST(Shadow, BadValuesReadAsMissing)
{
    // Each entry is bad in its own way: text that is no matrix, a negative blur, NaN, an array in
    // place of a number, and a number in place of a colour.
    PlistDictionary bad = stringDictionary({{"ShadowMethod", "Bitmap"}, {"ShadowTransform", "rotate 30"},
                                            {"ShadowBlurRadius", "-4"}});
    bad.insert(QStringLiteral("ShadowHeight"), PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    bad.insert(QStringLiteral("ShadowAngle"), PlistArray());
    bad.insert(QStringLiteral("ShadowColorString"), PlistValue::integer(5));
    const CLVShadow read(bad);
    EXPECT_EQ(read.shadowDrop(), 0.0);
    EXPECT_EQ(read.shadowAngleDegrees(), 0.0);
    EXPECT_EQ(read.shadowBlurRadius(), 0.0);
    EXPECT_TRUE(read.shadowTransformStruct().isIdentity());
    // A colour entry that cannot be read gives no colour at all, whereas a dictionary without the
    // key gives the default colour. Callers therefore have to allow for an empty optional.
    EXPECT_FALSE(read.shadowColor().has_value());
    // A shadow without a colour is drawn in the default colour and writes it, so that what is
    // written reads back the same however often it is written again.
    const PlistDictionary written = read.propertyListRepresentation();
    EXPECT_EQ(written.value(u"ShadowColorString"), PlistValue(*propertyListFromColor(CLVShadow::defaultShadowColor())));
    const CLVShadow again(written);
    EXPECT_EQ(again.shadowColor(), CLVShadow::defaultShadowColor());
    EXPECT_EQ(again.propertyListRepresentation(), written);

    // The same bad dictionary read as mutable falls back to the factory drop and blur instead of
    // 0.
    CLVMutableShadow editable(bad);
    EXPECT_EQ(editable.shadowDrop(), 12.0);
    EXPECT_EQ(editable.shadowBlurRadius(), 6.0);
}

TEST(Shadow, OlderDictionaryIsKeptInTheCurrentForm)
{
    PlistDictionary older = stringDictionary({{"ShadowOn", "YES"}, {"ShadowMethod", "Vector"}});
    // The older key holds the same kind of colour value as the current one, so only the key name
    // changes when the dictionary is kept.
    older.insert(QStringLiteral("ShadowColor"), *propertyListFromColor(Color::gray(0.5, 1)));
    const CLVShadow shadow(older);
    EXPECT_EQ(shadow.shadowColor(), Color::gray(0.5, 1));
    const PlistDictionary kept = shadow.immutablePropertyList();
    EXPECT_FALSE(kept.contains(u"ShadowColor"));
    EXPECT_EQ(kept.value(u"ShadowColorString"), PlistValue(*propertyListFromColor(Color::gray(0.5, 1))));
}

TEST(Shadow, AffineFlagIsWrittenOnlyWhenActive)
{
    // The method is still Bitmap here, so the matrix flag is set but not active, and the flag is
    // written as NO.
    CLVMutableShadow bitmap;
    bitmap.setShadowOn(true);
    bitmap.setShadowAffineMatrixOn(true);
    EXPECT_EQ(bitmap.propertyListRepresentation().value(u"ShadowAffineMatrixOn").toString(), QStringLiteral("NO"));
    // ... so the dictionary of such a shadow no longer matches it.
    EXPECT_FALSE(bitmap.shadowMatches(bitmap.propertyListRepresentation()));
    CLVMutableShadow vector = vectorShadow();
    vector.setShadowAffineMatrixOn(true);
    EXPECT_EQ(vector.propertyListRepresentation().value(u"ShadowAffineMatrixOn").toString(), QStringLiteral("YES"));
    EXPECT_TRUE(vector.shadowMatches(vector.propertyListRepresentation()));
}

TEST(Shadow, ArchiveStoreEquality)
{
    CLVMutableShadow a = vectorShadow();
    CLVMutableShadow b = vectorShadow();
    // Blooms 0.0005 apart count as equal and blooms 0.0011 apart do not, so the comparison has a
    // small tolerance between those two.
    b.setBloomFraction(a.bloomFraction() + 0.0005);
    EXPECT_TRUE(CLVShadow(a).targetMatches(CLVShadow(b)));
    b.setBloomFraction(a.bloomFraction() + 0.0011);
    EXPECT_FALSE(CLVShadow(a).targetMatches(CLVShadow(b)));
    // Bloom does not count for a bitmap shadow, blur does.
    a.setShadowMethod(ShadowMethod::Bitmap);
    b.setShadowMethod(ShadowMethod::Bitmap);
    // The blooms still differ by 0.0011 at this point, which shows that the method decides which
    // fields are compared.
    EXPECT_TRUE(CLVShadow(a).targetMatches(CLVShadow(b)));
    b.setShadowBlurRadius(6.01);
    EXPECT_FALSE(CLVShadow(a).targetMatches(CLVShadow(b)));
    // Copying the whole shadow removes the blur and bloom differences, so the alpha of 0.5 against
    // 0.7 is the only thing left to tell the two apart.
    b = a;
    b.setShadowColor(Color::srgb(0, 0, 0, 0.5));
    EXPECT_FALSE(CLVShadow(a).targetMatches(CLVShadow(b)));
}

TEST(Shadow, TransformsOfTheOffset)
{
    CLVMutableShadow shadow = vectorShadow();
    shadow.setShadowAngleDegrees(0);
    shadow.applyTransform(AffineTransform::rotationDegrees(90));
    EXPECT_EQ(shadow.shadowAngleDegrees(), 0.0); // an angle of 0 is left alone

    shadow.setShadowAngleDegrees(315);
    shadow.setShadowDrop(10);
    // A drop of 10 at 315 degrees is the offset (7.07, 7.07). Mirrored in x it becomes (-7.07,
    // 7.07), which is 225 degrees with the length unchanged. The offset is a direction, not a
    // position, so a translation must not affect it.
    AffineTransform mirror = AffineTransform::scaling(-1, 1);
    mirror.translate(50, 50); // a translation cancels
    shadow.applyTransform(mirror);
    EXPECT_NEAR(shadow.shadowAngleDegrees(), 225, 1e-9);
    EXPECT_NEAR(shadow.shadowDrop(), 10, 1e-9);
    shadow.applyTransform(AffineTransform::scaling(2, 2));
    EXPECT_NEAR(shadow.shadowDrop(), 20, 1e-9);
}

TEST(Shadow, VectorShadowTransform)
{
    CLVMutableShadow shadow = vectorShadow();
    shadow.setShadowDrop(10);
    shadow.setShadowAngleDegrees(270); // straight down the page
    shadow.setBloomFraction(2);
    const Point c{100, 100};
    // The last argument says whether the bloom is applied. A drop of 10 at 270 degrees is the
    // shift (0, 10), so the centre lands on (100, 110).
    const AffineTransform plain = shadow.transformForVectorShadowWithGraphicCenter(c, 50, false);
    expectPointNear(plain.transformPoint(c), {100, 110});
    const AffineTransform bloom = shadow.transformForVectorShadowWithGraphicCenter(c, 50, true);
    // The bloom works about the graphic's centre before the shift: 10 to the right of it becomes
    // 20, giving (120, 100), and the shift then gives (120, 110).
    expectPointNear(bloom.transformPoint({110, 100}), {120, 110});

    // The matrix acts about the pivot c + 0.5 x 50 in the direction of -(pivot angle).
    shadow.setShadowAffineMatrixOn(true);
    shadow.setShadowPivotRadiusFraction(0.5);
    shadow.setShadowPivotAngleDegrees(90);
    shadow.setShadowTransformStruct(AffineTransform::scaling(3, 3));
    const AffineTransform full = shadow.transformForVectorShadowWithGraphicCenter(c, 50, false);
    // The pivot lies 0.5 x 50 = 25 from the centre. A pivot angle of 90 points up the page, so y
    // is 100 - 25 = 75.
    const Point pivot{100, 75};
    expectPointNear(full.transformPoint({100, 65}), pivot); // moved onto the pivot, which stays
    // The shift comes first and takes y from 66 to 76, which is 1 below the pivot. Scaling by 3
    // about the pivot makes that 3, so y ends at 78.
    expectPointNear(full.transformPoint({100, 66}), {100, 78});
}

TEST(Shadow, BitmapScalingForExport)
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowBlurRadius(300);
    shadow.scaleBitmapShadow(4);
    // Four times 300 would be 1200, but the blur stops at 900. The drop has no such stop here and
    // becomes 12 x 4 = 48.
    EXPECT_EQ(shadow.shadowBlurRadius(), 900.0);
    EXPECT_EQ(shadow.shadowDrop(), 48.0);
    EXPECT_EQ(shadow.holdBlurRadius(), 300.0);
    // Dividing 900 by 4 would give 225, so the blur has to come back from the held value, which is
    // then reset to 0. The factor must be the one used for scaling, since the drop is restored
    // from 48 to 12.
    shadow.restoreBitmapShadow(4);
    EXPECT_EQ(shadow.shadowBlurRadius(), 300.0);
    EXPECT_EQ(shadow.shadowDrop(), 12.0);
    EXPECT_EQ(shadow.holdBlurRadius(), 0.0);
}

TEST(Shadow, ColourSpacesAndCopies)
{
    // A shadow that is off needs no colour space, even though it still has a colour.
    EXPECT_EQ(CLVShadow::sharedDefaultDefault()->clvSupportedColorSpace(), CLVSupportedColorSpace::None);
    const CLVShadow on(vectorShadow());
    EXPECT_EQ(on.clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    // Mapping returns a new shadow and keeps the alpha of 0.7. The source keeps its sRGB colour.
    const auto grey = on.mapToColorSpace(CLVSupportedColorSpace::Gray);
    EXPECT_EQ(grey->shadowColor(), Color::gray(0, 0.7));
    EXPECT_EQ(on.shadowColor(), Color::srgb(0, 0, 0, 0.7));

    CLVMutableShadow edit(on);
    edit.setShadowDrop(40);
    EXPECT_EQ(on.shadowDrop(), 12.0);

    PlistDictionary off = on.propertyListRepresentation();
    // Works on the dictionary in place, and the result must read back as a shadow that is off.
    setShadowOffInPropertyList(off);
    EXPECT_FALSE(CLVShadow(off).shadowOn());
}

TEST(Shadow, ContextShadowRoundTrip)
{
    EXPECT_EQ(shadowMethodNameStrings(), (QStringList{QStringLiteral("Bitmap"), QStringLiteral("Vector")}));

    // The default falls down and to the right: y grows downwards on every target.
    const GraphicsShadow cast = CLVShadow().bitmapShadow();
    EXPECT_NEAR(cast.offset.width, 8.485281374, 1e-6);
    EXPECT_NEAR(cast.offset.height, 8.485281374, 1e-6);
    EXPECT_EQ(cast.blurRadius, 6);

    // The angles fall in three different quadrants, so recovering them needs the signs of both
    // offset parts. 315 must also come back as 315, not as -45.
    for (const double angle : {315.0, 45.0, 190.0}) {
        SCOPED_TRACE(angle);
        CLVMutableShadow shadow;
        shadow.setShadowAngleDegrees(angle);
        shadow.setShadowDrop(7);
        shadow.setShadowBlurRadius(3);
        CLVMutableShadow loaded;
        // Vector is set beforehand to show that loading switches the shadow on but leaves the
        // method alone.
        loaded.setShadowMethod(ShadowMethod::Vector);
        loaded.loadFromGraphicsShadow(shadow.bitmapShadow());
        EXPECT_TRUE(loaded.shadowOn());
        EXPECT_EQ(loaded.shadowMethod(), ShadowMethod::Vector);
        EXPECT_NEAR(loaded.shadowAngleDegrees(), angle, 1e-9);
        EXPECT_NEAR(loaded.shadowDrop(), 7, 1e-12);
        EXPECT_TRUE(bitmapShadowMatchesShadow(loaded.bitmapShadow(), shadow.bitmapShadow()));
    }
    GraphicsShadow moved = cast;
    // The match forgives rounding from the round trip, but a height that is off by 0.0002 is
    // already a different shadow.
    moved.offset.height += 2e-4;
    EXPECT_FALSE(bitmapShadowMatchesShadow(cast, moved));
    moved = cast;
    moved.color.alpha = 0.5;
    EXPECT_FALSE(bitmapShadowMatchesShadow(cast, moved));
}
