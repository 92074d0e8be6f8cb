// Dimension graphics read from a drawing whose stored ends name a graphic that is missing or
// another free dimension, and whose stored numbers hold text: those ends are detached and the
// rest is kept; an angle dimension's settings that hold text keep their defaults.
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/dimensiongraphics/CLVSideDimensions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(DimensionLoading, endsOnMissingGraphicsOrOtherDimensionsAreDetachedAndTheRestKept)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("dimensions-bad-ends.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.failureReason().toStdString();
    const auto &graphics = document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), 6u) << "every graphic is kept";
    const auto endOf = [&](std::size_t i, Index spot) {
        return dynamic_cast<CLVFullDimension &>(*graphics[i]).connectionTarget().targetGraphicOForSpot(spot);
    };
    EXPECT_EQ(endOf(2, 0), graphics[0]) << "an end on a rectangle stays";
    EXPECT_FALSE(endOf(2, 1)) << "an end on another free dimension is detached";
    EXPECT_FALSE(endOf(3, 0)) << "an end on a missing graphic is detached";
    EXPECT_EQ(endOf(3, 1), graphics[0]);
    const auto &external = dynamic_cast<CLVExternalDimension &>(*graphics[4]);
    EXPECT_EQ(external.arrowLengthExternalDimension(), kDefaultExternalArrowLength) << "a length of text keeps the default";
    EXPECT_EQ(lineDimensionEnd(external.path(), 1), (Point{80, 300}));

    // An angle dimension's keys of text keep their defaults; its stored numbers are read.
    const auto &angle = dynamic_cast<CLVAngleDimension &>(*graphics[5]);
    EXPECT_EQ(angle.connectionTarget().targetGraphicOForSpot(0), graphics[0]);
    EXPECT_FALSE(angle.connectionTarget().targetGraphicOForSpot(1));
    EXPECT_DOUBLE_EQ(angle.clockwiseSpinnerAngle(), 45);
    EXPECT_DOUBLE_EQ(angle.arcRadiusFraction(), 0.75);
    EXPECT_DOUBLE_EQ(angle.attachSpinnerRadiusFraction(), 0.5);
}

} // namespace
} // namespace velloran
