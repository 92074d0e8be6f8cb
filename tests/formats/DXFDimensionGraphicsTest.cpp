// A DXF file's linear dimensions read as the program's own dimension graphics: the fixture is
// written by tests/formats/data/dxf/make-fixtures.py, apart from the program's DXF writer.
#include "formats/DXFBuildSupport.h"
#include "formats/dxf/entities/DXFDimensionEntity.h"
#include "foundation/CLVAffineTrans.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/dimensiongraphics/CLVAutoLine.h"
#include "model/dimensiongraphics/CLVCenterDimension.h"
#include "model/dimensiongraphics/CLVSideDimensions.h"
#include "model/dimensiongraphics/DimensionGraphicsMaker.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "support/TestData.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Returns the raw bytes of a fixture. A file that can't be opened is recorded as a failure without
// stopping the test, because the fatal ASSERT form needs a function returning void; the caller
// then gets whatever the unopened file yields and stops at its own ASSERT on the drawing or the
// number of graphics.
QByteArray dimensionsFixture(const QString &name = QStringLiteral("dimensions.dxf"))
{
    QFile file(test::testDataPath(QStringLiteral("dxf/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(DXFDimensionGraphics, linearDimensionsBecomeDimensionGraphicsThatMeasureTheirPoints)
{
    DimensionGraphicMaker &maker = dimensionGraphicsMaker();
    test::BuiltDXF read = test::buildDXF(dimensionsFixture(), 0, 0, &maker);
    ASSERT_TRUE(read.drawing && read.drawing->dxfEntities());
    for (const auto &record : *read.drawing->dxfEntities()) {
        // Building the drawing doesn't tie a dimension to what it measures; this second pass does,
        // and the connection target read further down depends on it. Records that aren't
        // dimensions give a null cast and are passed over.
        if (auto *dimension = dynamic_cast<DXFDimensionEntity *>(record.get()))
            dimension->establishAssociations(*read.drawing);
    }
    ASSERT_EQ(read.graphics.size(), 4u) << "the line and three dimensions";
    // Index 0 is the line and index 3 the slanted dimension, so these two are the ones expected to
    // be made by the maker.
    for (const std::size_t i : {std::size_t(1), std::size_t(2)}) {
        const std::shared_ptr<CLVGraphic> &graphic = read.graphics[i];
        ASSERT_TRUE(maker.dimensionKind(*graphic)) << i;
        auto *dimension = dynamic_cast<CLVFullDimension *>(graphic.get());
        ASSERT_TRUE(dimension);
        // The measured points are the extension lines' origins, 100 drawing units apart.
        const Point p0 = lineDimensionEnd(dimension->path(), 0), p1 = lineDimensionEnd(dimension->path(), 1);
        // A dimension may run from right to left, so its ends are sorted by x before they are
        // compared. The two y values need no sorting, since both points lie at height 0 in the
        // file.
        test::expectNear({std::min(p0.x, p1.x), p0.y}, read.doc(0, 0));
        test::expectNear({std::max(p0.x, p1.x), p1.y}, read.doc(100, 0));
        const std::optional<std::vector<CLVReportInfo>> report = dimension->dimensionReport(kReportAuto, -1, nullptr);
        ASSERT_TRUE(report && report->size() == 1);
        // The expected value is the distance between the ends in document space rather than the
        // file's 100, so the check holds whatever scale the build applies.
        EXPECT_NEAR(report->front().reportValue(), std::fabs(p1.x - p0.x), 1e-6);
        // The dimension line stands where the file put it, 15 units below the points.
        EXPECT_NEAR(dimension->referencePoints().aRefPoint.y, read.doc(0, -15).y, 1e-6);
        EXPECT_NEAR(dimension->referencePoints().bRefPoint.y, read.doc(0, -15).y, 1e-6);
    }
    // The first is tied to the line it measures; the user's text replaces the second's value.
    auto *tied = dynamic_cast<CLVFullDimension *>(read.graphics[1].get());
    // Which of the two ends holds the connection depends on the way the dimension runs, so a tie
    // at either spot is accepted.
    const bool onTheLine = tied->connectionTarget().targetGraphicOForSpot(0) == read.graphics[0]
                           || tied->connectionTarget().targetGraphicOForSpot(1) == read.graphics[0];
    EXPECT_TRUE(onTheLine) << "tied to the line it measures";
    EXPECT_TRUE(maker.annotationText(*read.graphics[2]).text.startsWith(QStringLiteral("Wall")));
    EXPECT_FALSE(maker.dimensionKind(*read.graphics[3])) << "the slanted dimension keeps its block";
}

TEST(DXFDimensionGraphics, angularDimensionsBecomeAngleDimensionsOnTheSideOfTheirArc)
{
    DimensionGraphicMaker &maker = dimensionGraphicsMaker();
    test::BuiltDXF read = test::buildDXF(dimensionsFixture(QStringLiteral("dimensions-round.dxf")), 0, 0, &maker);
    ASSERT_EQ(read.graphics.size(), 11u) << "four angles, two circles, a diameter, a radius, three blocks";
    struct Case {
        std::size_t index;
        double degrees;
        Point vertex, arc; // DXF points
    };
    // Direction of the ray from the origin through (30, 40), about 53.13 degrees. The first two
    // cases share the vertex (0, 0) and split the half turn there: 53.13 on one side, 126.87 on
    // the other.
    const double slope = std::atan2(40.0, 30.0) * 180 / std::numbers::pi;
    // The arc point decides which angle is meant. Seen from its vertex, (44.7214, 22.3607) is 50
    // away at 26.57 degrees, half of 53.13, while (-40, 35) lies at about 139, in the supplement.
    // About (200, 0), (235.3553, 35.3553) lies at 45 degrees, inside the quarter turn, and (160,
    // -30) at about 217, outside it, so that angle is the remaining 270.
    for (const Case &c : {Case{0, slope, {0, 0}, {44.7214, 22.3607}}, Case{1, 180 - slope, {0, 0}, {-40, 35}},
                          Case{2, 90, {200, 0}, {235.3553, 35.3553}}, Case{3, 270, {200, 0}, {160, -30}}}) {
        auto *angle = dynamic_cast<CLVAngleDimension *>(read.graphics[c.index].get());
        ASSERT_TRUE(angle) << c.index;
        EXPECT_EQ(maker.dimensionKind(*angle), DimensionGraphicKind::Angle);
        test::expectNear(angle->centerAngleDimension(), read.doc(c.vertex.x, c.vertex.y));
        const std::optional<std::vector<CLVReportInfo>> report = angle->dimensionReport(kReportAuto, -1, nullptr);
        ASSERT_TRUE(report && report->size() == 1) << c.index;
        EXPECT_NEAR(report->front().reportValue(), c.degrees, 1e-3) << c.index;
        // The arc is drawn through the point the file put it through, on the measured side.
        CLVBezSegment scratch;
        // Measures how far the arc's path passes from the point, so the result doesn't depend on
        // where the path is cut into segments. An arc on the wrong side of the vertex fails here
        // even if its reported angle were right.
        EXPECT_LT(minimumDistanceToPoint(angle->angleArcPath(), read.doc(c.arc.x, c.arc.y), scratch), 0.05) << c.index;
    }
    // The text placed half way along the arc stands there.
    EXPECT_NEAR(maker.annotationPosition(*read.graphics[0]), 50, 8);
    // These three come last in the file's order. None of them gets a dimension kind, which is how
    // the maker answers for a graphic it did not make as a dimension.
    for (const std::size_t blocked : {8u, 9u, 10u})
        EXPECT_FALSE(maker.dimensionKind(*read.graphics[blocked])) << "parallel lines, a point on the vertex, an ordinate";
}

TEST(DXFDimensionGraphics, diameterAndRadiusDimensionsShowTheFileValueUntilTheyMeasureTheirCircles)
{
    DimensionGraphicMaker &maker = dimensionGraphicsMaker();
    test::BuiltDXF read = test::buildDXF(dimensionsFixture(QStringLiteral("dimensions-round.dxf")), 0, 0, &maker);
    ASSERT_EQ(read.graphics.size(), 11u);
    struct Case {
        std::size_t index;
        DimensionGraphicKind kind;
        QString text;
        Point onCircle, textPoint; // DXF points
    };
    // Both points lie on the measured circles. For the diameter, (14.1421, -135.8579) is 14.1421
    // right of and above the centre (0, -150), which makes 20, half of the 40.0 in its text. No
    // association pass has run yet, so the texts are the file's own.
    for (const Case &c : {Case{6, DimensionGraphicKind::Diameter, QStringLiteral("\u00D840.0"), {14.1421, -135.8579}, {60, -120}},
                          Case{7, DimensionGraphicKind::Radius, QStringLiteral("R15.0"), {115, -150}, {150, -150}}}) {
        const std::shared_ptr<CLVGraphic> &graphic = read.graphics[c.index];
        ASSERT_EQ(maker.dimensionKind(*graphic), c.kind) << c.index;
        auto *leader = dynamic_cast<CLVReportDimension *>(graphic.get());
        ASSERT_TRUE(leader);
        EXPECT_TRUE(maker.annotationText(*graphic).text.startsWith(c.text)) << maker.annotationText(*graphic).text.toStdString();
        test::expectNear(leader->startPoint(), read.doc(c.onCircle.x, c.onCircle.y));
        // The leader's arm ends at the file's text, the arrow only at the circle.
        test::expectNear(leader->armTipPoint(), read.doc(c.textPoint.x, c.textPoint.y));
        EXPECT_EQ(leader->reportStandoff(), 0);
        const std::shared_ptr<const CLVArrow> arrow = maker.dimensionArrow(*graphic);
        // Holds for a dimension without an arrow too: what is ruled out is a head at the back end,
        // where the text stands.
        EXPECT_FALSE(arrow && arrow->arrowAtBackEnd());
    }

    // Tied to the circle it lies across, the diameter measures it: its first end on the centre,
    // the diameter drawn across. The radius, tied to the circle about its centre, measures it
    // too, and follows it when the circle grows.
    for (const auto &record : *read.drawing->dxfEntities()) {
        // Must come after the loop above, since the pass changes what that loop checks: the
        // diameter's start point leaves the circle for its centre, and the file's text gives way
        // to a measured one.
        if (auto *dimension = dynamic_cast<DXFDimensionEntity *>(record.get()))
            dimension->establishAssociations(*read.drawing);
    }
    auto *diameter = dynamic_cast<CLVDiameterDimension *>(read.graphics[6].get());
    EXPECT_EQ(diameter->measuredTarget(), read.graphics[4]);
    test::expectNear(diameter->startPoint(), read.doc(0, -150));
    const std::optional<std::pair<Point, Point>> across = diameter->diameterLine();
    ASSERT_TRUE(across);
    // The length of the line is taken with hypot because it may cross the circle at any slope.
    // Comparing it with the width of the circle's own bounds keeps the drawing's scale out of the
    // check.
    EXPECT_NEAR(std::hypot(across->second.x - across->first.x, across->second.y - across->first.y),
                read.graphics[4]->hiddenBounds().width(), 0.01);
    const QString measured = maker.annotationText(*diameter).text;
    EXPECT_FALSE(measured.startsWith(QStringLiteral("\u00D8"))) << measured.toStdString();
    auto *radius = dynamic_cast<CLVReportDimension *>(read.graphics[7].get());
    ASSERT_TRUE(radius);
    EXPECT_EQ(radius->measuredTarget(), read.graphics[5]);
    // The circle's bounds are made valid before the annotation is rebuilt, so that the new text is
    // worked out from a current circle; the text is read after both.
    read.graphics[5]->makeBoundsValid();
    maker.rebuildAnnotation(*radius);
    EXPECT_FALSE(maker.annotationText(*radius).text.startsWith(QStringLiteral("R15.0"))) << "no longer the file's text";
    // What it reports is its circle's radius, and the circle's once it has doubled.
    const auto reported = [&] {
        // Asks the dimension afresh at each call, so the same lambda serves before and after the
        // circle grows. With no report it returns -1, which can't equal a radius and so fails the
        // comparison.
        const std::optional<std::vector<CLVReportInfo>> report = radius->dimensionReport(kReportRadius, 0, nullptr);
        return report && !report->empty() ? report->front().value() : -1.0;
    };
    // Kept as a number before the circle is transformed, because both expectations below are
    // stated in terms of the old width.
    const double circleWidth = read.graphics[5]->hiddenBounds().width();
    EXPECT_NEAR(reported(), circleWidth / 2, 1e-9);
    CLVGraphic &circle = *read.graphics[5];
    const Point centre = circle.hiddenBounds().center();
    CLVAffineTrans grow;
    grow.translate(centre.x, centre.y);
    // This factor doubles the circle's width; the translations around it affect its position and
    // not its size.
    grow.scale(2, 2);
    grow.translate(-centre.x, -centre.y);
    circle.transformGraphicAndGradientFill(grow);
    circle.didChange();
    // The change is announced and the bounds made valid again before the radius is asked for, in
    // that order, so the report works from the grown circle.
    circle.makeBoundsValid();
    // The old radius was half the old width; doubled, it equals the whole old width.
    EXPECT_NEAR(reported(), circleWidth, 1e-3);
}

TEST(DXFDimensionGraphics, theMakerMakesEveryKindAndItsExternalForm)
{
    DimensionGraphicMaker &maker = dimensionGraphicsMaker();
    // A round trip over the kinds: the maker must recognise what it has just made as the kind it
    // was asked for, the external forms as themselves and not as their plain counterparts.
    for (const DimensionGraphicKind kind :
         {DimensionGraphicKind::Full, DimensionGraphicKind::Bottom, DimensionGraphicKind::Top, DimensionGraphicKind::Left,
          DimensionGraphicKind::Right, DimensionGraphicKind::ExternalFull, DimensionGraphicKind::ExternalBottom,
          DimensionGraphicKind::ExternalTop, DimensionGraphicKind::ExternalLeft, DimensionGraphicKind::ExternalRight,
          DimensionGraphicKind::Angle, DimensionGraphicKind::Diameter, DimensionGraphicKind::Center,
          DimensionGraphicKind::Radius}) {
        const std::shared_ptr<CLVGraphic> made = maker.makeDimension(kind);
        ASSERT_TRUE(made);
        EXPECT_EQ(maker.dimensionKind(*made), kind);
    }
    const std::shared_ptr<CLVGraphic> bottom = maker.makeDimension(DimensionGraphicKind::Bottom);
    maker.setDimensionPoints(*bottom, {0, 0}, {20, 0});
    maker.setDimensionSize(*bottom, 30);
    maker.setDimensionStandoff(*bottom, 2);
    // The external form is made from an existing dimension, so the points, size and standoff have
    // to be set on that one first; the checks below look for the same values on the new graphic.
    const std::shared_ptr<CLVGraphic> external = maker.makeExternalDimension(DimensionGraphicKind::ExternalBottom, *bottom);
    ASSERT_TRUE(external);
    auto *outside = dynamic_cast<CLVFullDimension *>(external.get());
    EXPECT_EQ(outside->dimensionSize(), 30);
    EXPECT_EQ(outside->dimensionStandoff(), 2);
    EXPECT_EQ(lineDimensionEnd(outside->path(), 1), (Point{20, 0}));
    EXPECT_EQ(maker.externalArrowLength(DimensionGraphicKind::ExternalBottom), 25);
}

TEST(DXFDimensionGraphics, theExportReadsTheLinesOfEachMeasuringKind)
{
    DimensionGraphicMaker &maker = dimensionGraphicsMaker();
    struct Case {
        DimensionGraphicKind kind;
        DxfLineDimensionKind written;
        double tailX;
    };
    // An external dimension's arrows stand outside the measured span. With the first point at x =
    // 0 its tail starts at -25, one external arrow length of 25 before it, while the plain form's
    // tail is at the point itself.
    for (const Case &c : {Case{DimensionGraphicKind::Full, DxfLineDimensionKind::Full, 0},
                          Case{DimensionGraphicKind::ExternalFull, DxfLineDimensionKind::External, -25}}) {
        const std::shared_ptr<CLVGraphic> made = maker.makeDimension(c.kind);
        maker.setDimensionPoints(*made, {0, 0}, {100, 0});
        auto *role = made->role<DxfLineDimensionExportRole>();
        ASSERT_TRUE(role);
        EXPECT_EQ(role->dxfLineDimensionKind(), c.written);
        EXPECT_NEAR(role->aArrowTail().x, c.tailX, 1e-9);
        // Two elements, a move and a line, make one straight extension line.
        EXPECT_EQ(role->aRefPath().elementCount(), 2);
        EXPECT_TRUE(role->dimension());
    }
    auto line = std::make_shared<CLVAutoLine>();
    BezierPath path;
    path.moveTo({0, 0});
    // An auto line is described to the export by its own path: the end (30, 40) comes back as the
    // second reference point, and there is no extension line, hence the empty reference path
    // below.
    path.lineTo({30, 40});
    line->setBezPath(path);
    auto *role = line->role<DxfLineDimensionExportRole>();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->dxfLineDimensionKind(), DxfLineDimensionKind::AutoLine);
    EXPECT_EQ(role->bRefPoint(), (Point{30, 40}));
    EXPECT_TRUE(role->aRefPath().isEmpty());
}

} // namespace
} // namespace velloran
