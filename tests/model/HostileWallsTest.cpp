// Walls whose stored thickness asks for more than any page holds: a thickness near the largest
// double, an infinite or negative one, is no thickness and the wall keeps its own; a wall far
// thicker than it is long (its faces cross at every piece) still builds its outlines within a
// moment of processor time.
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/walls/CLVSmoothWall.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A smooth wall along arcs side by side, as a file holds it.
PlistDictionary storedSmoothWall(int arcs, const QString &thickness)
{
    QString svg = QStringLiteral("M380,200");
    for (int i = 0; i < arcs; ++i)
        svg += QStringLiteral(" C%1,190 %2,185 %3,185").arg(380 + 60 * i).arg(400 + 60 * i).arg(440 + 60 * i);
    PlistDictionary spec;
    spec.insert(QStringLiteral("WallThickesss"), PlistValue::string(thickness));
    PlistDictionary wall;
    wall.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVSmoothWall")));
    wall.insert(QStringLiteral("SVGPath"), PlistValue::string(svg));
    wall.insert(QStringLiteral("WallSpecification"), PlistValue(spec));
    return wall;
}

TEST(HostileWalls, aStoredThicknessBeyondAnyPageIsNoThickness)
{
    registerGraphicClass(CLVSmoothWall::staticGraphicClass());
    const double own = CLVSmoothWall().wallSpec().wallThickness();
    const struct {
        const char *stored;
        double read;
    } rows[] = {
        {"12.5", 12.5}, {"0", 0}, {"1000000", 1e6}, {"1e308", own}, {"1.7976931348623157e308", own},
        {"1000001", own}, {"-4", own}, {"inf", own}, {"nan", own},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(
            storedSmoothWall(2, QString::fromLatin1(row.stored)), nullptr, nullptr);
        auto *wall = dynamic_cast<CLVSmoothWall *>(read.get());
        ASSERT_TRUE(wall);
        EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), row.read);
    }
}

TEST(HostileWalls, aWallFarThickerThanItIsLongBuildsItsOutlinesInAMoment)
{
    registerGraphicClass(CLVSmoothWall::staticGraphicClass());
    for (const char *thickness : {"100000", "1000000"}) {
        SCOPED_TRACE(thickness);
        const std::shared_ptr<CLVGraphic> read =
            CLVGraphic::graphicWithPropertyListRepresentation(storedSmoothWall(20, QString::fromLatin1(thickness)), nullptr, nullptr);
        auto *wall = dynamic_cast<CLVSmoothWall *>(read.get());
        ASSERT_TRUE(wall);
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setDrawsLine(true);
        wall->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        const std::int64_t start = test::processCpuMilliseconds();
        wall->rebuildWallSegments();
        EXPECT_FALSE(wall->wallStrokePath().isEmpty());
        EXPECT_FALSE(wall->wallFillPath().isEmpty());
        EXPECT_LT(test::processCpuMilliseconds() - start, 3000);
    }
}

} // namespace
} // namespace velloran
