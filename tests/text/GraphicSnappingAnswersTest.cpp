// What the snapping engine reads of the common kinds: the snapping points and lines, the orienting
// segments, the guideline points and their kinds, the snapping bounds and path, the tangent and
// tape answers. One line of text per kind, so a change in any answer shows as a difference.
#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/TangentSnappingRole.h"
#include "model/roles/TapeRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "text/area/CLVTextArea.h"

#include "support/PathFixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velloran {
namespace {

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString point(Point p)
{
    return QStringLiteral("(%1,%2)").arg(number(p.x), number(p.y));
}

// Writes the origin and then the size, not two corners: a box from (10,20) to (110,70) becomes
// [10.00 20.00 100.00 50.00].
QString rect(const Rect &r)
{
    return QStringLiteral("[%1 %2 %3 %4]").arg(number(r.minX()), number(r.minY()), number(r.width()), number(r.height()));
}

// Everything the snapping engine asks of a graphic, as text.
QString snappingAnswers(CLVGraphic &graphic)
{
    QString out;
    // Null for a graphic without this role. The three loops below test it first, so such a graphic
    // gets the bare labels and the sections keep their places in the line.
    SnapPointsRole *points = graphic.role<SnapPointsRole>();
    out += QStringLiteral("points");
    for (Index i = 0; points && i < points->nSnappingPoints(); ++i)
        out += QLatin1Char(' ') + point(points->snappingPointAtIndex(i));
    out += QStringLiteral("; lines");
    for (Index i = 0; points && i < points->nSnappingLines(); ++i) {
        // A call that leaves its outputs untouched shows up as (-1.00,-1.00) in the text, where
        // uninitialised points would give a different result on each run. The orienting segments
        // below start the same way.
        Point a = {-1, -1}, b = {-1, -1};
        points->snappingLineAtIndex(i, &a, &b);
        out += QLatin1Char(' ') + point(a) + QLatin1Char('-') + point(b);
    }
    out += QStringLiteral("; orient");
    for (Index i = 0; points && i < points->orientSegments(); ++i) {
        Point a = {-1, -1}, b = {-1, -1};
        points->loadOrientWithIndex(i, &a, &b);
        out += QLatin1Char(' ') + point(a) + QLatin1Char('-') + point(b);
    }
    out += QStringLiteral("; guides");
    // These answers are asked of the graphic and not of the points role, which is why the plain
    // graphic lists its corners and centre here while its points section is empty.
    for (Index i = 0; i < guidelinePointCount(graphic); ++i)
        out += QLatin1Char(' ') + point(guidelinePointOf(graphic, i, nullptr)) + QLatin1Char(':')
             + QString::number(guidelineSnapKindOf(graphic, i));
    out += QStringLiteral("; bounds ") + rect(snappingBoundsOf(graphic));
    // A graphic may have no path to snap to. That is written as "none", which keeps it apart from
    // a path that is present but empty.
    const std::optional<BezierPath> path = bezPathForSnapping(graphic);
    out += QStringLiteral("; path ")
         + (path ? QString::number(path->elementCount()) + QLatin1Char(' ') + rect(path->bounds()) : QStringLiteral("none"));
    // Only the number of paths is written, not their shape. A graphic without the role reads as 0
    // paths and 0 for refine, the same as one whose role offers nothing.
    const TangentSnappingRole *tangents = graphic.role<TangentSnappingRole>();
    std::vector<BezierPath> tangentPaths;
    if (tangents)
        tangents->loadPathsForTangentCheck(tangentPaths);
    out += QStringLiteral("; tangent paths %1 refine %2")
               .arg(tangentPaths.size())
               .arg(tangents && tangents->acceptsTangentSnapRefine());
    out += QStringLiteral("; snap %1").arg(acceptsSnap(graphic));
    // The kinds below all fill the box from (10,20) to (110,70), and each probe lies just off a
    // landmark of it: a unit right of and below the top left corner, a unit above the top edge,
    // and a unit below the centre (60,45).
    for (const Point probe : {Point{11, 21}, Point{50, 19}, Point{60, 46}}) {
        TapeMarkInfo mark;
        // Both results start afresh for each probe, so a probe that finds nothing reads as 0 at
        // (0.00,0.00) and cannot show what the one before it found.
        std::int64_t found = 0;
        tapePointOf(graphic, probe, &mark, 4, &found, 0);
        out += QStringLiteral("; tape %1 %2 %3").arg(found).arg(point({mark.xPoint, mark.yPoint}), number(mark.width));
    }
    const TapeRole *tape = graphic.role<TapeRole>();
    // The two flags are written without a space: "10" means length and angle, "01" means the
    // bounds' width and height, and "00" means neither, which is also what a graphic without the
    // role gives.
    out += QStringLiteral("; create %1%2")
               .arg(tape && tape->useLengthAndAngleForTapeCreate())
               .arg(tape && tape->useBoundsWidthAndHeightForTapeCreate());
    return out;
}

std::shared_ptr<CLVGraphic> rectangle()
{
    return test::pathGraphicWith<CLVRectangle>(test::polylinePath({{10, 20}, {110, 20}, {110, 70}, {10, 70}}, true));
}

std::shared_ptr<CLVGraphic> oval()
{
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect({10, 20, 100, 50});
    // The shape was set on the object directly, so the bounds are marked stale before anything
    // reads them.
    oval->invalidateBounds();
    return oval;
}

// An open V, without the closing flag the rectangle passes. Its snapping points are the three
// corners and the middles of the two sides, such as (35,45) between (10,20) and (60,70).
std::shared_ptr<CLVGraphic> path()
{
    return test::pathGraphicWith<CLVPath>(test::polylinePath({{10, 20}, {60, 70}, {110, 20}}));
}

// A diagonal of the same box, whose middle is the box's centre (60,45). The probe at (60,46) is
// answered with the foot of the perpendicular: the line goes 2 across for 1 up, so the point is
// 0.4 left of and 0.2 below the middle, at (59.60,45.20).
std::shared_ptr<CLVGraphic> line()
{
    return test::pathGraphicWith<CLVLine>(test::polylinePath({{10, 70}, {110, 20}}));
}

// Both members fill the same box, so the group's bounds equal each of theirs. Its points are the
// rectangle's nine followed by the line's three, and shared positions are not merged: (60,45) is
// listed twice.
std::shared_ptr<CLVGraphic> groupOfTwo()
{
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({rectangle(), line()});
    return group;
}

// Gets a frame and no text. Its points match the rectangle's, but it offers no snapping lines and
// no path.
std::shared_ptr<CLVGraphic> textArea()
{
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds({10, 20, 100, 50});
    return area;
}

// The base class shows what a kind gets without adding anything: guides, bounds and tape answers
// taken from its box, no snapping points, and a 0 for accepting a snap.
std::shared_ptr<CLVGraphic> plainGraphic()
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds({10, 20, 100, 50});
    return graphic;
}

TEST(GraphicSnappingAnswers, theCommonKindsAnswerTheSnappingEngineAsTheyAlwaysHave)
{
    const struct {
        // Names the row in a failure message and plays no part in the comparison.
        const char *name;
        // A maker rather than a finished graphic, so that each one is built inside the loop, under
        // its own trace, and shares nothing with the other rows.
        std::function<std::shared_ptr<CLVGraphic>()> make;
        // The pieces of each literal are joined by the compiler into one line, so every space and
        // semicolon has to match what snappingAnswers writes. A new section there means a change
        // in every row here.
        const char *answers;
    } rows[] = {
        {"rectangle", rectangle,
         "points (60.00,45.00) (60.00,20.00) (110.00,45.00) (60.00,70.00) (10.00,45.00) (10.00,20.00) (10.00,70.00) (110.00,20.00) (110.00,70.00); "
             "lines (10.00,20.00)-(110.00,20.00) (110.00,20.00)-(110.00,70.00) (110.00,70.00)-(10.00,70.00) (10.00,70.00)-(10.00,20.00); "
             "orient; "
             "guides (10.00,20.00):4 (110.00,20.00):5 (110.00,70.00):6 (10.00,70.00):7 (60.00,45.00):2; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path 6 [10.00 20.00 100.00 50.00]; "
             "tangent paths 0 refine 0; "
             "snap 1; "
             "tape 99322 (10.00,20.00) 0.00; "
             "tape 99323 (50.00,20.00) 100.00; "
             "tape 99322 (60.00,45.00) 0.00; "
             "create 01"},
        {"oval", oval,
         "points (60.00,45.00) (60.00,20.00) (110.00,45.00) (60.00,70.00) (10.00,45.00); "
             "lines; "
             "orient; "
             "guides (10.00,20.00):4 (110.00,20.00):5 (110.00,70.00):6 (10.00,70.00):7 (60.00,45.00):2; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path 43 [10.00 20.00 100.00 50.00]; "
             "tangent paths 1 refine 0; "
             "snap 1; "
             "tape 0 (0.00,0.00) 0.00; "
             "tape 99329 (50.16,20.49) -0.99; "
             "tape 99322 (60.00,45.00) 0.00; "
             "create 01"},
        {"path", path,
         "points (10.00,20.00) (35.00,45.00) (60.00,70.00) (85.00,45.00) (110.00,20.00); "
             "lines (10.00,20.00)-(60.00,70.00) (60.00,70.00)-(110.00,20.00); "
             "orient (10.00,20.00)-(60.00,70.00) (60.00,70.00)-(110.00,20.00); "
             "guides (10.00,20.00):4 (110.00,20.00):5 (110.00,70.00):6 (10.00,70.00):7 (60.00,45.00):2 (10.00,20.00):8 (60.00,70.00):3 (110.00,20.00):8; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path 3 [10.00 20.00 100.00 50.00]; "
             "tangent paths 1 refine 1; "
             "snap 1; "
             "tape 0 (0.00,0.00) 0.00; "
             "tape 0 (0.00,0.00) 0.00; "
             "tape 0 (0.00,0.00) 0.00; "
             "create 10"},
        {"line", line,
         "points (10.00,70.00) (60.00,45.00) (110.00,20.00); "
             "lines (10.00,70.00)-(110.00,20.00); "
             "orient (10.00,70.00)-(110.00,20.00); "
             "guides (10.00,70.00):8 (110.00,20.00):8; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path 2 [10.00 20.00 100.00 50.00]; "
             "tangent paths 0 refine 1; "
             "snap 1; "
             "tape 0 (0.00,0.00) 0.00; "
             "tape 0 (0.00,0.00) 0.00; "
             "tape 99328 (59.60,45.20) 100.00; "
             "create 10"},
        {"group of two", groupOfTwo,
         "points (60.00,45.00) (60.00,20.00) (110.00,45.00) (60.00,70.00) (10.00,45.00) (10.00,20.00) (10.00,70.00) (110.00,20.00) (110.00,70.00) (10.00,70.00) (60.00,45.00) (110.00,20.00); "
             "lines (10.00,20.00)-(110.00,20.00) (110.00,20.00)-(110.00,70.00) (110.00,70.00)-(10.00,70.00) (10.00,70.00)-(10.00,20.00) (10.00,70.00)-(110.00,20.00); "
             "orient; "
             "guides (10.00,20.00):4 (110.00,20.00):5 (110.00,70.00):6 (10.00,70.00):7 (60.00,45.00):2; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path 7 [10.00 20.00 100.00 50.00]; "
             "tangent paths 0 refine 0; "
             "snap 1; "
             "tape 99322 (10.00,20.00) 0.00; "
             "tape 99323 (50.00,20.00) 100.00; "
             "tape 99322 (60.00,45.00) 0.00; "
             "create 00"},
        {"text area", textArea,
         "points (60.00,45.00) (60.00,20.00) (110.00,45.00) (60.00,70.00) (10.00,45.00) (10.00,20.00) (10.00,70.00) (110.00,20.00) (110.00,70.00); "
             "lines; "
             "orient; "
             "guides (10.00,20.00):4 (110.00,20.00):5 (110.00,70.00):6 (10.00,70.00):7 (60.00,45.00):2; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path none; "
             "tangent paths 0 refine 0; "
             "snap 1; "
             "tape 99322 (10.00,20.00) 0.00; "
             "tape 99323 (50.00,20.00) 100.00; "
             "tape 99322 (60.00,45.00) 0.00; "
             "create 00"},
        {"plain graphic", plainGraphic,
         "points; "
             "lines; "
             "orient; "
             "guides (10.00,20.00):4 (110.00,20.00):5 (110.00,70.00):6 (10.00,70.00):7 (60.00,45.00):2; "
             "bounds [10.00 20.00 100.00 50.00]; "
             "path none; "
             "tangent paths 0 refine 0; "
             "snap 0; "
             "tape 99322 (10.00,20.00) 0.00; "
             "tape 99323 (50.00,20.00) 100.00; "
             "tape 99322 (60.00,45.00) 0.00; "
             "create 00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVGraphic> graphic = row.make();
        // Compared as standard strings, which the test framework prints as readable text, so a
        // mismatch shows the two lines as they are.
        EXPECT_EQ(snappingAnswers(*graphic).toStdString(), std::string(row.answers));
    }
}

} // namespace
} // namespace velloran
