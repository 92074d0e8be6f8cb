// Paths an Intaglio file cuts in at the corners by quarter-rounds read as the inverted rectangle
// kinds: one radius makes an inverted rounded rectangle, four an inverted radius rectangle.
#include "formats/svg/in/SvgImport.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/rounded/CornerRadiiRole.h"

#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(SvgInvertedCorners, concaveCorneredPathsBecomeInvertedRectangles)
{
    QFile file(test::testDataPath(QStringLiteral("svg/intaglio-inverted-corners.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    ASSERT_TRUE(outcome.ok);
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics())
            graphics.push_back(graphic);
    ASSERT_EQ(graphics.size(), 2u);

    const struct {
        const char *className;
        Rect frame;
        std::array<double, 4> radii;
    } expected[] = {
        {"CLVInvRoundedRect", {20, 20, 100, 60}, {10, 10, 10, 10}},
        {"CLVInvRadiusRect", {150, 20, 100, 60}, {5, 10, 15, 20}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].className);
        CLVGraphic &graphic = *graphics[i];
        EXPECT_EQ(graphic.graphicClass().className(), QString::fromLatin1(expected[i].className));
        EXPECT_EQ(graphic.hiddenBounds(), expected[i].frame);
        const auto *radii = graphic.role<CornerRadiiRole>();
        ASSERT_NE(radii, nullptr);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(radii->cornerRadiusAt(corner), expected[i].radii[std::size_t(corner)], 1e-9) << corner;
    }
    // The outline drawn is the file's: the unequal one's corner 2 runs from (250, 65) to (235, 80).
    const BezierPath unequal = *graphics[1]->bezPath();
    bool found = false;
    for (Index e = 0; e < unequal.elementCount(); ++e)
        if (unequal.elementAt(e) == PathElement::CurveTo && unequal.elementPoints(e).back() == Point{235, 80})
            found = unequal.elementPoints(e)[0] == Point{242.5, 65};
    EXPECT_TRUE(found);
}

} // namespace
} // namespace velloran
