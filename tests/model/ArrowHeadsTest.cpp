// Arrow heads on paths: the outline of the forms at a tip, the line shortened or lengthened
// under them, where the heads sit on a path, their bounds, and a path graphic that draws them.
#include "BezierTestSupport.h"
#include "attributes/CLVMutableArrow.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVColorModification.h"
#include "model/path/ArrowHeadForms.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextOutline.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::bezierTestPath;
using test::bezierTestStyle;
using test::bezierWithPath;

CLVMutableArrow arrowOfForm(std::int32_t form)
{
    CLVMutableArrow arrow;
    arrow.setArrowForm(form);
    arrow.setArrowAtFrontEnd(true);
    return arrow;
}

Point pointOf(const BezierPath &path, Index element)
{
    return path.elementPoints(element).back();
}

void expectPoint(Point actual, Point expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ArrowHeads, formOutlinesAtTheTip)
{
    // Size 8, pitch 160, tip at the origin, pointing along +x.
    const BezierPath solid = arrowHeadAt(arrowOfForm(kArrowFormSolid), {0, 0}, 0, ArrowPosition::Start, 1);
    expectPoint(pointOf(solid, 0), {0, 0});
    expectPoint(pointOf(solid, 1), {-7.5175409662872665, 2.736161146605351});
    expectPoint(pointOf(solid, 2), {-7.5175409662872665, -2.736161146605351});
    EXPECT_EQ(solid.elementAt(3), PathElement::ClosePath);

    const BezierPath swept = arrowHeadAt(arrowOfForm(kArrowFormSwept), {0, 0}, 0, ArrowPosition::Start, 1);
    expectPoint(pointOf(swept, 2), {-4.646095834009986, 0});

    const BezierPath bar = arrowHeadAt(arrowOfForm(kArrowFormBar), {0, 0}, 0, ArrowPosition::Start, 1);
    ASSERT_EQ(bar.elementCount(), 2);
    expectPoint(pointOf(bar, 0), {0, -2.7361611466053497});
    expectPoint(pointOf(bar, 1), {0, 2.7361611466053497});

    // The diode's tip draws back under a miter join so that the mitred corner ends on the tip.
    const CLVMutableArrow diode = arrowOfForm(kArrowFormDiode);
    expectPoint(pointOf(arrowHeadAt(diode, {0, 0}, 0, ArrowPosition::Start, 1, true), 0), {-1.461902200081543, 0});
    expectPoint(pointOf(arrowHeadAt(diode, {0, 0}, 0, ArrowPosition::Start, 1, false), 0), {0, 0});

    // Every form draws something inside a box around the tip; a code outside the table nothing.
    for (std::int32_t form = 0; form < kArrowFormCount; ++form) {
        SCOPED_TRACE(form);
        const BezierPath head = arrowHeadAt(arrowOfForm(form), {100, 100}, 1.0, ArrowPosition::Start, 1);
        ASSERT_GE(head.elementCount(), 2);
        const Rect box = head.controlPointBounds();
        EXPECT_TRUE(box.minX() > 75 && box.maxX() < 125 && box.minY() > 75 && box.maxY() < 125);
    }
    EXPECT_TRUE(arrowHeadAt(arrowOfForm(35), {0, 0}, 0, ArrowPosition::Start, 1).isEmpty());
}

TEST(ArrowHeads, eachFormsRowBuildsOneOutlineForPathAndPainter)
{
    // A frame of no head in particular: every point apart from the others, so that a builder
    // that reads the wrong point shows.
    const CLVMutableArrow arrow = arrowOfForm(kArrowFormSolid);
    const ArrowHeadFrame frame{.arrow = arrow, .T = {10, 20}, .a = 0.4, .S = 7, .P = 150, .degA = 22.9, .W = 1.5,
                               .miterTip = false, .u = {0.92, 0.39}, .n = {-0.39, 0.92}, .a1 = 3.0, .a2 = -2.2,
                               .Q1 = {4, 25}, .Q2 = {3, 16}, .Q1m = {16, 15}, .Q2m = {17, 24}, .M = {6.5, 18.5},
                               .b = 3.5, .F = {1, 16}};
    ASSERT_EQ(arrowHeadForms().size(), std::size_t(kArrowFormCount));
    EXPECT_EQ(arrowHeadForm(-1), nullptr);
    EXPECT_EQ(arrowHeadForm(kArrowFormCount), nullptr);
    for (const ArrowHeadForm &row : arrowHeadForms()) {
        SCOPED_TRACE(row.form);
        EXPECT_EQ(arrowHeadForm(row.form), &row);
        BezierPath path;
        row.toPath(path, frame);
        ASSERT_FALSE(path.isEmpty());
        // Every outline starts with a move-to, so that heads append as they are made apart.
        EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
        // The forms of arcs and ovals reach the painter through a path; the others are built in
        // the painter's form, element for element what the path converts to.
        if (row.pathShapes)
            continue;
        GraphicsOutline built;
        row.toOutline(built, frame);
        GraphicsOutline converted;
        converted.appendPath(path);
        EXPECT_EQ(built.painterPath(), converted.painterPath());
    }
}

TEST(ArrowHeads, reliefByForm)
{
    struct Row {
        std::int32_t form;
        double hostWidth;
        double arrowWidth;
        LineCap cap;
        double relief;
    };
    const Row rows[] = {
        {kArrowFormSolid, 1, 0.25, LineCap::Butt, 7.5175409662872665},
        {kArrowFormSolid, 1, 0.25, LineCap::Round, 8.0175409662872665},
        {kArrowFormSwept, 1, 0.25, LineCap::Butt, 4.646095834009986},
        {kArrowFormDot, 1, 0.25, LineCap::Butt, 4.1229853478651775},
        {kArrowFormDot, 9, 0.25, LineCap::Butt, 0},
        {kArrowFormPie, 1, 0.25, LineCap::Butt, 7.984359711335656},
        {kArrowFormBox, 1, 0.5, LineCap::Butt, 8.25},
        {kArrowFormLine, 1, 0.25, LineCap::Butt, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form);
        const CLVMutableArrow arrow = arrowOfForm(row.form);
        EXPECT_NEAR(arrowReliefFor(arrow, row.form, row.hostWidth, row.arrowWidth, ArrowPosition::Start, row.cap),
                    row.relief, 1e-9);
    }
    // A custom head that is on: 0.6 of the size, plus the offset.
    CLVMutableArrow custom = arrowOfForm(kArrowFormSolid);
    CLVArrowShape shape(bezierTestPath("M0,0 L-5,2 L-5,-2 Z"), QString(), false);
    shape.setOnArrowShape(true);
    custom.setStartArrowShape(shape);
    custom.setArrowOffset(1);
    EXPECT_NEAR(arrowReliefFor(custom, kArrowFormSolid, 1, 0.25, ArrowPosition::Start, LineCap::Butt), 5.8, 1e-9);
}

TEST(ArrowHeads, reliefWalksShortenExtendOrGiveUp)
{
    const auto style = bezierTestStyle(false, true, 1);
    CLVMutableArrow back;
    back.setArrowAtBackEnd(true);

    // Shortened at the back end by the solid head's relief.
    const BezierPath line = bezierTestPath("M0,0 L100,0");
    const BezierPath shortened = adjustReliefWithPath(back, line, *style);
    expectPoint(pointOf(shortened, shortened.elementCount() - 1), {100 - 7.5175409662872665, 0}, 1e-6);

    // A walk over several segments drops those wholly within the relief.
    const BezierPath polyline = bezierTestPath("M0,0 L50,0 L50,3 L53,3");
    const BezierPath walked = adjustReliefWithPath(back, polyline, *style);
    EXPECT_EQ(walked.elementCount(), 2);
    EXPECT_NEAR(pointOf(walked, 1).x, 50 - (7.5175409662872665 - 6), 1e-6);

    // Longer than the whole path, or a walk that meets the closing segment: unchanged.
    EXPECT_EQ(adjustReliefWithPath(back, bezierTestPath("M0,0 L5,0"), *style), bezierTestPath("M0,0 L5,0"));
    const BezierPath closed = bezierTestPath("M0,0 L100,0 L100,50 Z");
    EXPECT_EQ(adjustReliefWithPath(back, closed, *style), closed);

    // A pitch of 80 gives a negative relief: the line runs on under the head.
    CLVMutableArrow steep = back;
    steep.setArrowPitchInDegrees(80);
    const BezierPath extended = adjustReliefWithPath(steep, line, *style);
    expectPoint(pointOf(extended, extended.elementCount() - 1), {100 + 8 * std::cos(80 * M_PI / 180), 0}, 1e-9);
    const std::optional<Rect> bounds = arrowBoundsForPath(steep, line, *style);
    ASSERT_TRUE(bounds);
    EXPECT_GE(bounds->maxX(), 100 + 8 * std::cos(80 * M_PI / 180) - 1e-9);

    // Offset mode moves the tip and leaves the line; Relief mode with an offset shortens more.
    CLVMutableArrow offset = back;
    offset.setReferenceArrow(kReferenceArrowOffset);
    offset.setArrowOffset(3);
    EXPECT_EQ(adjustReliefWithPath(offset, line, *style), line);
    expectPoint(pointOf(*arrowOnPath(offset, line, 1, 0, ArrowPosition::End), 0), {103, 0});
    CLVMutableArrow relief = back;
    relief.setArrowOffset(3);
    const BezierPath more = adjustReliefWithPath(relief, line, *style);
    EXPECT_NEAR(pointOf(more, 1).x, 100 - 7.5175409662872665 - 3, 1e-6);
}

TEST(ArrowHeads, headsAtTheEndsAndInnerVertices)
{
    CLVMutableArrow arrow;
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowForEachSegment(true);
    const BezierPath polyline = bezierTestPath("M0,0 L40,0 L40,40 L80,40");
    const BezierPath outline = arrowOutlineForPath(arrow, polyline);
    // Two heads at each end of the path's own, two at each of the two inner vertices.
    Index heads = 0;
    for (Index i = 0; i < outline.elementCount(); ++i)
        heads += outline.elementAt(i) == PathElement::ClosePath;
    EXPECT_EQ(heads, 6);

    // A curve whose first control point sits on the start takes its direction from the second.
    const BezierPath curve = bezierTestPath("M0,0 C0,0 0,50 50,50");
    const std::optional<BezierPath> front = arrowOnPath(arrow, curve, 0, 1, ArrowPosition::Start);
    ASSERT_TRUE(front);
    // Pointing out of the path at the start, towards -y: the barbs lie back along +y.
    expectPoint(pointOf(*front, 1), {2.736161146605351, 7.5175409662872665});

    // Inner vertices take the along shape when it is on.
    CLVAlongArrowShape along(CLVArrowShape(bezierTestPath("M0,0 L-2,1"), QString(), false));
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(1000);
    arrow.setAlongArrowShape(along);
    const BezierPath vertexHead = *arrowOnPath(arrow, polyline, 1, 0, ArrowPosition::Vertex);
    EXPECT_EQ(vertexHead.elementCount(), 2);
}

TEST(ArrowHeads, aPathGraphicDrawsItsHeadsAndCountsThemInItsBounds)
{
    auto line = bezierWithPath("M20,60 L180,60");
    line->setGraphicStyle(bezierTestStyle(false, true, 2));
    CLVMutableArrow arrow;
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowSize(20);
    line->setArrow(arrow.arrow());
    // The head's barbs reach 20 sin 20 degrees = 6.84 off the line, with no window.
    const Rect bounds = line->exactBounds();
    EXPECT_LT(bounds.minY(), 60 - 6.8);
    EXPECT_GT(bounds.maxY(), 60 + 6.8);

    const auto draw = [&](const CLVColorModification *modification) {
        QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            line->drawWithRect(Rect{{0, 0}, {200, 120}}, modification, 0);
        }
        context.finish();
        return image;
    };
    const QImage drawn = draw(nullptr);
    // Inside the head, off the line: the line colour (red).
    EXPECT_EQ(drawn.pixelColor(166, 63).red(), 255);
    EXPECT_LT(drawn.pixelColor(166, 63).green(), 60);
    // Outside the head: background.
    EXPECT_EQ(drawn.pixelColor(150, 70), QColor(Qt::white));

    // Outline mode draws no head.
    CLVColorModification outline;
    outline.setOutlineColorMod(true);
    const QImage outlined = draw(&outline);
    EXPECT_EQ(outlined.pixelColor(166, 63), QColor(Qt::white));
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// Two arrows that differ only in a start shape that is off on one and missing on the other are
// stored once in a file; an arrow with its start shape on is stored apart.
TEST(ArrowStore, matchingArrowsAreStoredOnce)
{
    CLVMutableArrow plain;
    plain.setArrowAtBackEnd(true);
    plain.setArrowForm(kArrowFormOpen);
    CLVMutableArrow offShape(plain);
    offShape.setStartArrowShape(CLVArrowShape(bezierTestPath("M0,0 L-5,2 L-5,-2 Z"), QStringLiteral("Off"), false));
    CLVMutableArrow onShape(offShape);
    CLVArrowShape shape = *onShape.startArrowShape();
    shape.setOnArrowShape(true);
    onShape.setStartArrowShape(shape);

    CLVArchiveStore writer;
    const PlistValue a = propertyListRepresentationWithArichiveStore(*plain.arrow(), &writer, ArchiveWriting{});
    const PlistValue b = propertyListRepresentationWithArichiveStore(*offShape.arrow(), &writer, ArchiveWriting{});
    const PlistValue c = propertyListRepresentationWithArichiveStore(*onShape.arrow(), &writer, ArchiveWriting{});
    ASSERT_TRUE(a.isString() && b.isString() && c.isString());
    EXPECT_EQ(a.toString(), b.toString());
    EXPECT_NE(a.toString(), c.toString());
    // Bin 3: a form other than Solid and the back end on.
    EXPECT_EQ(a.toString().toInt() % 16, 3);
}

} // namespace
} // namespace velloran
