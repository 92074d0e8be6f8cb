// The rotator's arc marker: its head is sized to the handles, so that it reads at every zoom, and
// is written in the arrow's stored form (a file or the arrows palette reads it back whole).
#include "model/rotator/CLVRotator.h"

#include "attributes/CLVArrow.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/arcs/CLVArc.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Numbers in the stored form are strings, so a value of another type fails even if it holds the
// right number. The checks are EXPECT because a function that returns a value cannot use ASSERT.
// Text that does not parse yields 0, and the key is printed with the failure.
double arcArrowNumber(const PlistDictionary &arrow, const char *key)
{
    const PlistValue &value = arrow.value(QString::fromLatin1(key));
    EXPECT_TRUE(value.isString()) << key;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    EXPECT_TRUE(ok) << key;
    return number;
}

TEST(RotatorArcMarker, headIsSizedAndOffsetByTheHalfHandleWidth)
{
    // The size is 5 and the offset 3 half handle widths, so 4 gives 20 and 12, and 0.25 gives 1.25
    // and 0.75. The angle stays at 150 throughout.
    for (double halfHandleWidth : {1.0, 4.0, 0.25}) {
        SCOPED_TRACE(halfHandleWidth);
        test::FakeViewHost view;
        CLVDocument document;
        test::FakeDocumentController controller{&document, &view};
        document.setGraphicController(&controller);
        // The width is set before initWithPoint, because the marker is checked straight after it
        // with no later resizing step.
        controller.halfHandleWidth = halfHandleWidth;
        auto rotator = std::make_shared<CLVRotator>();
        rotator->initWithPoint({50, 50}, &document);
        ASSERT_NE(rotator->arcMarker(), nullptr);
        const std::shared_ptr<const CLVArrow> &arrow = rotator->arcMarker()->arrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->arrowAtFrontEnd());
        EXPECT_FALSE(arrow->arrowAtBackEnd());
        EXPECT_TRUE(arrow->arrowWillDraw());
        const PlistDictionary stored = arrow->propertyListRepresentation();
        EXPECT_DOUBLE_EQ(arcArrowNumber(stored, "ArrowSize"), 5 * halfHandleWidth);
        EXPECT_DOUBLE_EQ(arcArrowNumber(stored, "ArrowOffset"), 3 * halfHandleWidth);
        EXPECT_DOUBLE_EQ(arcArrowNumber(stored, "ArrowAngle"), 150);
        EXPECT_EQ(stored.value(QStringLiteral("ArrowForm")).toString(), QStringLiteral("Solid"));
        // Truth values are stored as the words YES and NO, so they are compared as text.
        EXPECT_EQ(stored.value(QStringLiteral("ArrowForEachSegment")).toString(), QStringLiteral("NO"));
        EXPECT_EQ(stored.value(QStringLiteral("UseCurveFillAndStroke")).toString(), QStringLiteral("YES"));
    }
}

} // namespace
} // namespace velloran
