// The transform-morph options: the inverse step at the single-precision limit and around a full
// turn, the names of the morph codes, the font scaling's rounding.
#include "model/graphic/TransformMorphOptions.h"

#include "model/archive/ArchivedTextAttributes.h"

#include <QFont>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks CLVTransMorphMethod as a value: its inverse, the lookups between morph codes and names,
// and its scaling of the fonts in a text. The inverse comes back as a new object. Font scaling
// works in place on the text it is given, yet must leave alone the attributes which that text
// shares with its copies.
TEST(TransformMorphOptions, theInverseUndoesTheStep)
{
    struct Row {
        const char *name;
        double factor;
        double inverseFactor;
        double degrees;
        double inverseDegrees;
    };
    // A factor under the limit inverts to 1 rather than to 20000. Angles come back within one
    // turn: 30 gives 360 - 30 = 330, while 0 and 360 both give 0.
    const Row rows[] = {
        {"below the single-precision limit", 0.00005, 1, 30, 330},
        {"at 0.0001, above that limit", 0.0001, 10000, 0, 0},
        {"a plain factor", 2, 0.5, 360, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVTransMorphMethod method;
        // The height stays 4 in all rows, so its inverse of 0.25 shows that a width under the
        // limit doesn't affect the other axis.
        method.setScaleFactorMorphMethod(Size{row.factor, 4});
        method.setRotateDegreesMorphMethod(row.degrees);
        method.setTranslateVectorMorphMethod(Point{3, -2});
        method.setScaleDisclosed(true);
        const CLVTransMorphMethod inverse = method.inverseMorphMethod();
        // The tolerance grows with the expected value: 1e-5 for the inverse of 10000.
        EXPECT_NEAR(inverse.scaleFactorMorphMethod().width, row.inverseFactor, 1e-9 * row.inverseFactor);
        EXPECT_DOUBLE_EQ(inverse.scaleFactorMorphMethod().height, 0.25);
        EXPECT_NEAR(inverse.rotateDegreesMorphMethod(), row.inverseDegrees, 1e-9);
        EXPECT_EQ(inverse.translateVectorMorphMethod(), (Point{-3, 2}));
        EXPECT_TRUE(inverse.scaleDisclosed());
        EXPECT_EQ(method.scaleFactorMorphMethod().width, row.factor) << "the receiver is unchanged";
    }
    // This is 0.0001 rounded to single precision, slightly below the double 0.0001, which is why
    // the second row still inverts.
    EXPECT_EQ(CLVTransMorphMethod::minimumScaleValue(), 9.999999747378752e-05);
}

TEST(TransformMorphOptions, namesAndTheirFallbacks)
{
    EXPECT_EQ(CLVTransMorphMethod::nameWithTextMorphMethod(3, false), QStringLiteral("Width"));
    // The four text codes run from 0 to 3, so 4 has no name.
    EXPECT_FALSE(CLVTransMorphMethod::nameWithTextMorphMethod(4, false));
    EXPECT_EQ(CLVTransMorphMethod::textMorphMethodWithName(QStringLiteral("Box"), false), 0);
    // An unknown name gives code 1 here but 2 for annotations, so the two fallbacks aren't
    // interchangeable.
    EXPECT_EQ(CLVTransMorphMethod::textMorphMethodWithName(QStringLiteral("Squash"), false), 1);
    EXPECT_EQ(CLVTransMorphMethod::annotationMorphMethodWithName(QStringLiteral("Metrics"), false), 1);
    EXPECT_EQ(CLVTransMorphMethod::annotationMorphMethodWithName(QStringLiteral("Squash"), false), 2);
    EXPECT_EQ(CLVTransMorphMethod::namesTextMorphMethod().size(), 4);
    EXPECT_EQ(CLVTransMorphMethod::namesAnnotationMorphMethod().size(), 3);
}

TEST(TransformMorphOptions, fontSizesAreTruncatedThenScaledAndRounded)
{
    const auto runOf = [](double points) {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = QFont(QStringLiteral("Sans"));
        attributes->font->setPointSizeF(points);
        return attributes;
    };
    // One character per run: a fractional size, a whole size and a run with no attributes.
    AttributedText text{QStringLiteral("abc"), {{0, 1, runOf(11.5)}, {1, 1, runOf(9)}, {2, 1, nullptr}}};
    CLVTransMorphMethod doubling;
    doubling.setScaleFactorMorphMethod(Size{2, 2});
    // The copied runs point to the same attributes as the original, so scaling has to give them
    // new ones.
    AttributedText doubled = text;
    ASSERT_TRUE(doubling.scaleTextFontSizeWithString(doubled));
    // 11.5 is cut to 11, then doubled to 22; doubling first would give 23.
    EXPECT_DOUBLE_EQ(doubled.runs[0].attributes->font->pointSizeF(), 22);
    EXPECT_DOUBLE_EQ(doubled.runs[2].attributes->font->pointSizeF(), 24) << "from 12 points without a font";
    EXPECT_DOUBLE_EQ(text.runs[0].attributes->font->pointSizeF(), 11.5) << "shared attributes are copied, not changed";
    AttributedText quarter = text;
    ASSERT_TRUE(scaleTextFontSizes(quarter, 1.25));
    // 9 * 1.25 = 11.25, rounded to 11.
    EXPECT_DOUBLE_EQ(quarter.runs[1].attributes->font->pointSizeF(), 11);
    AttributedText empty;
    EXPECT_FALSE(doubling.scaleTextFontSizeWithString(empty));
}

} // namespace
} // namespace velloran
