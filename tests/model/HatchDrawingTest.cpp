// Hatches drawn inside graphics: the strokes a recording sink sees, the pixels of the lines and
// failure labels, the failure list with its observer, and the SVG form of the same lines.
#include "BezierTestSupport.h"
#include "support/FakeDocumentServices.h"
#include "support/HatchFailuresSetAside.h"
#include "support/RecordingStrokes.h"
#include "support/TestFonts.h"

#include "attributes/CLVHatch.h"
#include "attributes/HatchFailureList.h"
#include "foundation/Angles.h"
#include "foundation/CLVXMLElement.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/HatchDrawing.h"
#include "model/svg/HatchSvg.h"
#include "platform/NotificationCenter.h"
#include "platform/GraphicsContext.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds one family at angle 0, so its lines run horizontally and the offset's y is the distance
// between them: {0, 10} means 10 points apart. With dashed set, the dash pattern of a new family
// stays on as it comes; the dash test relies on its period of 8.
std::shared_ptr<const CLVHatchPath> drawnFamily(Point offset, double width, bool dashed = false)
{
    CLVMutableHatchPath family;
    family.setOffsetVectorHatchPath(offset);
    family.setAngleHatchPath(0);
    family.setLinewidthHatchPath(width);
    family.setLineCapStyleHatchPath(LineCap::Butt);
    if (!dashed) {
        // The pattern is turned off in a mutable copy, which then replaces the family's own as a
        // new const object.
        CLVMutableDashPattern off(*family.dashPatternHatchPath());
        off.setDash(false);
        family.setDashPatternHatchPath(std::make_shared<const CLVDashPattern>(off));
    }
    return std::make_shared<const CLVHatchPath>(family);
}

// The order of the families matters to callers: a family's place here is the index by which
// hatchPathFailureListed finds it and from which the label and the SVG ids are numbered. With
// twice set, the hatch also draws a second, turned set of lines.
std::shared_ptr<const CLVHatch> drawnHatch(HatchPaths families, bool twice = false)
{
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    hatch.setAngleHatch(0);
    hatch.setDoubleHatch(twice);
    hatch.setPathsHatch(std::move(families));
    return std::make_shared<const CLVHatch>(hatch);
}

// What one drawing leaves behind. After a painted drawing strokes is empty, because no recorder
// was attached.
struct HatchedDrawing {
    QImage image;
    std::vector<RecordedStroke> strokes;
};

// A drawing whose services pin the failure label's font, so that the label's pixels do not hang
// on the machine's system font.
struct PinnedLabelDrawing {
    PinnedLabelDrawing() { services.hatchFailureLabelFont = &font; }
    // Declared ahead of the services, which keep a pointer to it, and of the document: members are
    // destroyed in reverse order, so the font goes last.
    const QFont font = dejaVuSans(7);
    FakeDocumentServices services;
    CLVDocument document{services};
};

// The hatch drawn inside the graphic's own path into a 200 x 160 image, the graphic in a drawing
// with the pinned label font; strokes are recorded when asked, else painted.
HatchedDrawing drawHatchInto(const std::shared_ptr<const CLVHatch> &hatch, CLVBezier &graphic, bool record)
{
    PinnedLabelDrawing pinned;
    CLVDocument *const previous = graphic.graphicDocument();
    // The pinned document lives only as long as this call, so the graphic's previous document is
    // put back before returning; otherwise the graphic would keep a pointer to a dead local.
    graphic.setGraphicDocument(&pinned.document);
    HatchedDrawing drawing;
    drawing.image = QImage(200, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the tests read an alpha of 0 as "nothing was drawn
    // here".
    drawing.image.fill(Qt::transparent);
    RecordingStrokes recorder;
    GraphicsContext context(drawing.image, 1);
    {
        GraphicsContextScope scope(context);
        // The sink takes the lines only. A failure label is still painted into the image while
        // recording, which is why the label tests can record and count pixels in the same drawing.
        if (record)
            applyHatchWithBezier(hatch, graphic.bezPath(), nullptr, &graphic, recorder.sink());
        else
            applyHatchWithBezier(hatch, graphic.bezPath(), nullptr, &graphic);
    }
    context.finish();
    graphic.setGraphicDocument(previous);
    drawing.strokes = recorder.strokes;
    return drawing;
}

// Counts the reddish pixels in rows fromY up to but not including toY. The black of the hatch
// lines never counts, since 0 is not more than 2 * 0, and neither does white, since 255 is less
// than 510. Alpha must exceed 60, so the faintest antialiased edges are left out. Both rows must
// lie within the image.
int hatchLabelPixels(const QImage &image, int fromY, int toY)
{
    int count = 0;
    for (int y = fromY; y < toY; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qAlpha(pixel) > 60 && qRed(pixel) > 2 * qGreen(pixel) ? 1 : 0;
        }
    }
    return count;
}

// Counts each notification that the failure list has changed. The tests expect exact counts and
// list sizes, so they depend on entries from elsewhere being out of the way when they start.
class HatchDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback captures this, so it must be removed before the fixture dies; the last
        // argument is the key by which TearDown finds it.
        NotificationCenter::defaultCenter().addObserver([this](const Notification &) { ++observed; },
                                                        QString::fromLatin1(kHatchFailuresChangedNotification), nullptr, this);
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    }
    // Being a member, it is constructed before SetUp and destroyed after TearDown, so the observer
    // is not registered at either moment and observed counts only what happens in between.
    test::HatchFailuresSetAside failuresAsFound;
    int observed = 0;
};

TEST_F(HatchDrawingTest, SevenLinesThroughTheBounds)
{
    auto rectangle = bezierWithPath("M0,0 L100,0 L100,50 L0,50 Z");
    const auto hatch = drawnHatch({drawnFamily({0, 10}, 2)});
    const HatchedDrawing recorded = drawHatchInto(hatch, *rectangle, true);
    ASSERT_EQ(recorded.strokes.size(), 7u);
    for (std::size_t j = 0; j < 7; ++j) {
        EXPECT_EQ(recorded.strokes[j].from, (Point{0, -10.0 + 10.0 * double(j)}));
        EXPECT_EQ(recorded.strokes[j].to, (Point{100, -10.0 + 10.0 * double(j)}));
    }
    // Painted: black lines 2 points wide, clipped to the outline.
    const QImage painted = drawHatchInto(hatch, *rectangle, false).image;
    // The line at y = 10 covers 9 to 11, so row 10 is solid black. Row 15 lies between the lines
    // at 10 and 20, and x = 150 is beyond the right edge at 100.
    EXPECT_EQ(painted.pixelColor(50, 10), QColor(0, 0, 0));
    EXPECT_EQ(qAlpha(painted.pixel(50, 15)), 0);
    EXPECT_EQ(qAlpha(painted.pixel(150, 10)), 0);
    // Neither drawing had a failing family, so the list did not change.
    EXPECT_EQ(observed, 0);
}

TEST_F(HatchDrawingTest, DashesFollowTheGraphicsAnchor)
{
    // Anchored at each graphic's top-left corner: dashes begin a whole period from it.
    for (const double left : {0.0, 13.0}) {
        SCOPED_TRACE(left);
        // The left edge and the width both vary. For 13 the outline runs from 13 to 146.5, and
        // neither 13 nor the width 133.5 is a multiple of 8, so dashes counted from the page
        // origin or from the right edge would fail the check.
        const QString outline = QStringLiteral("M%1,0 L%2,0 L%2,50 L%1,50 Z").arg(left).arg(left + 140 - left / 2);
        auto graphic = bezierWithPath(outline.toLatin1().constData());
        const HatchedDrawing recorded = drawHatchInto(drawnHatch({drawnFamily({0, 10}, 1, true)}), *graphic, true);
        // Without any strokes the loop below would pass without checking anything.
        ASSERT_FALSE(recorded.strokes.empty());
        // A dash may begin left of the outline, and fmod keeps the sign of its first argument.
        // Adding 800, which is 100 whole periods, makes the value positive without changing the
        // remainder: a start at -8 becomes 792, remainder 0.
        for (const auto &stroke : recorded.strokes)
            EXPECT_NEAR(std::fmod(stroke.from.x - left + 800, 8), 0, 1e-9);
    }
}

TEST_F(HatchDrawingTest, TooManyLinesDrawALabelAndEnterTheList)
{
    auto square = bezierWithPath("M0,0 L100,0 L100,100 L0,100 Z");
    // 0.3 points apart: about 335 lines where 250 may be drawn; the last family passes.
    const auto hatch = drawnHatch({drawnFamily({0, 0.3}, 1), drawnFamily({0, 10}, 1)});
    const HatchedDrawing first = drawHatchInto(hatch, *square, true);
    // All 12 strokes belong to the second family, at y = -10, 0 and so on to 100. The failing
    // family contributes none, not even the first 250.
    EXPECT_EQ(first.strokes.size(), 12u);
    EXPECT_TRUE(hatchPathFailureListed(*hatch, 0));
    EXPECT_FALSE(hatchPathFailureListed(*hatch, 1));
    EXPECT_EQ(observed, 1);
    // The label is looked for in the ten rows just below the middle of the 100 point square.
    EXPECT_GT(hatchLabelPixels(first.image, 50, 60), 10);
    // Families are indexed from 0, but the label counts them from 1.
    EXPECT_EQ(failHatchDrawStringWithPath(0), QStringLiteral("Hatch Fail, Path: 1"));

    (void)drawHatchInto(hatch, *square, true);
    // The same hatch and family fail again, but the pair is already listed, so the list does not
    // change and no notification is sent.
    EXPECT_EQ(observed, 1);
    // Wider, the same run fits under (300 + 100) / 0.8 lines: the pair leaves the list.
    auto wide = bezierWithPath("M0,0 L300,0 L300,100 L0,100 Z");
    (void)drawHatchInto(hatch, *wide, true);
    // The lines are horizontal, so widening leaves their number at about 335 while the limit rises
    // from 200 / 0.8 = 250 to 500. A successful drawing is what removes the entry, and the removal
    // is announced as well.
    EXPECT_FALSE(hatchPathFailureListed(*hatch, 0));
    EXPECT_EQ(observed, 2);
}

TEST_F(HatchDrawingTest, FailingFamiliesStackTheirLabels)
{
    auto square = bezierWithPath("M0,0 L100,0 L100,100 L0,100 Z");
    const auto hatch =
        drawnHatch({drawnFamily({0, 0.3}, 1), drawnFamily({0, 0.3}, 1), drawnFamily({0, 0.3}, 1), drawnFamily({0, 10}, 1)});
    const HatchedDrawing drawing = drawHatchInto(hatch, *square, true);
    // Each label takes one line of the pinned font plus a gap of 3, so the font here must be the
    // one PinnedLabelDrawing sets.
    const double step = QFontMetricsF(dejaVuSans(7)).height() + 3;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int top = 50 + int(i * step);
        // The band stops 3 rows short of the next label, so ink from a neighbour cannot stand in
        // for a missing label.
        EXPECT_GT(hatchLabelPixels(drawing.image, top, top + int(step) - 3), 10);
    }
    // The three failing families have the same offset and width and still make three entries, so
    // an entry is told apart by its index in the hatch. The fourth family passes and is not
    // listed.
    EXPECT_EQ(hatchFailureList().size(), 3u);
}

TEST_F(HatchDrawingTest, ThinAndParallelFamiliesFailCleanly)
{
    auto square = bezierWithPath("M0,0 L100,0 L100,100 L0,100 Z");
    // Width 0 is limited as 0.05: 5000 lines at most, and 0.01 apart needs 10,000.
    const auto hairlines = drawnHatch({drawnFamily({0, 0.01}, 0)});
    EXPECT_TRUE(drawHatchInto(hairlines, *square, true).strokes.empty());
    EXPECT_TRUE(hatchPathFailureListed(*hairlines, 0));
    // 0.05 apart at width 0 fits: 2002 lines (one more on each side).
    EXPECT_EQ(drawHatchInto(drawnHatch({drawnFamily({0, 0.05}, 0)}), *square, true).strokes.size(), 2002u);

    // An offset along the lines fails the spacing test and draws nothing; a width-0 family
    // passes it and fails the count instead.
    const auto parallel = drawnHatch({drawnFamily({10, 0}, 0)});
    EXPECT_TRUE(drawHatchInto(parallel, *square, true).strokes.empty());
    EXPECT_TRUE(hatchPathFailureListed(*parallel, 0));
    // One change for the hairlines and one for the parallel family; the family that fitted added
    // nothing.
    EXPECT_EQ(observed, 2);
}

TEST_F(HatchDrawingTest, DoubleHatchAddsTheTurnedSet)
{
    auto rectangle = bezierWithPath("M0,0 L100,0 L100,50 L0,50 Z");
    const HatchedDrawing drawing = drawHatchInto(drawnHatch({drawnFamily({0, 10}, 1)}, true), *rectangle, true);
    std::size_t horizontal = 0;
    std::size_t vertical = 0;
    for (const auto &stroke : drawing.strokes) {
        // A horizontal line has ends with different x, so no stroke is counted in both sums. The
        // turned lines are compared with a tolerance because turning can leave rounding in their
        // ends.
        horizontal += stroke.from.y == stroke.to.y ? 1 : 0;
        vertical += std::fabs(stroke.from.x - stroke.to.x) < 1e-9 ? 1 : 0;
    }
    EXPECT_EQ(horizontal, 7u);
    // The turned lines are spaced along the width of 100, not the height of 50, hence more of them
    // than in the first set.
    EXPECT_EQ(vertical, 11u);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// Goes through the graphic's own drawing instead of calling applyHatchWithBezier, so it shows that
// a hatch set on a path is actually used.
TEST_F(HatchDrawingTest, PathGraphicsDrawTheirHatch)
{
    auto rectangle = bezierWithPath("M0,0 L100,0 L100,50 L0,50 Z");
    rectangle->setGraphicStyle(bezierTestStyle(false, false, 1));
    rectangle->setGraphicHatch(drawnHatch({drawnFamily({0, 10}, 2)}));
    QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Declared before the scope, so the scope ends first and never refers to a destroyed
        // context. Both are gone before the pixels are read.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        rectangle->drawWithRect({0, 0, 200, 160}, nullptr, 1);
        context.finish();
    }
    // The line at y = 20 covers 19 to 21, while row 25 falls midway between two lines.
    EXPECT_EQ(image.pixelColor(50, 20), QColor(0, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(50, 25)), 0);
}

} // namespace
} // namespace velloran::test

// --- the SVG form ---------------------------------------------------------------------------------

namespace velloran::test {
namespace {

std::vector<std::shared_ptr<CLVXMLElement>> svgHatchLineElements(const CLVXMLElement &familyGroup)
{
    return familyGroup.children();
}

// x and y are attribute names, such as "x1" and "y1". The line must carry both, since the values
// are dereferenced unchecked.
Point svgHatchLineEnd(const CLVXMLElement &line, const char *x, const char *y)
{
    return {line.valueForName(QString::fromLatin1(x))->toDouble(), line.valueForName(QString::fromLatin1(y))->toDouble()};
}

TEST_F(HatchDrawingTest, SvgFormWritesTheCanvasLinesClippedToTheOutline)
{
    auto rectangle = bezierWithPath("M0,0 L100,0 L100,50 L0,50 Z");
    rectangle->setGraphicStyle(nullptr);
    const auto hatch = drawnHatch({drawnFamily({0, 10}, 2)});
    CLVXMLDefElement defs(QStringLiteral("defs"));
    CLVXMLElement element;
    // Every id in the output is derived from the tag "T": the clip path becomes T_clip and the
    // lines T_Line_0 onwards. The clip path goes into defs, not into the element.
    svgHatch(*hatch, element, rectangle->bezPath(), nullptr, rectangle.get(), QStringLiteral("T"), &defs);

    EXPECT_EQ(element.name(), QStringLiteral("g"));
    ASSERT_EQ(element.attributes().size(), 2u);
    EXPECT_EQ(element.valueForName(u"id"), QStringLiteral("T"));
    EXPECT_EQ(element.valueForName(u"clip-path"), QStringLiteral("url(#T_clip)"));
    ASSERT_EQ(element.children().size(), 1u);
    const CLVXMLElement &family = *element.children().front();
    EXPECT_EQ(family.valueForName(u"id"), QStringLiteral("T")) << "one family takes the hatch tag";
    EXPECT_EQ(family.valueForName(u"style"),
              QStringLiteral("fill:none;stroke:#000000;stroke-opacity:1;stroke-linecap:butt;stroke-linejoin:miter;"
                             "stroke-width:2;stroke-miterlimit:10"))
        << "a family whose dash is off has no dash text";

    // The line ends are the ends the canvas strokes.
    const std::vector<RecordedStroke> strokes = drawHatchInto(hatch, *rectangle, true).strokes;
    const auto lines = svgHatchLineElements(family);
    ASSERT_EQ(lines.size(), strokes.size());
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        EXPECT_EQ(lines[j]->valueForName(u"id"), QStringLiteral("T_Line_%1").arg(j));
        // An exact comparison is sound even though the numbers passed through text, because all
        // the ends are whole numbers such as -10 and 100.
        EXPECT_EQ(svgHatchLineEnd(*lines[j], "x1", "y1"), strokes[j].from) << j;
        EXPECT_EQ(svgHatchLineEnd(*lines[j], "x2", "y2"), strokes[j].to) << j;
    }

    // The hatch element and the lines put one attribute per line; the family group does not. A
    // graphic without style clips non-zero here.
    const QString text = element.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<g\n    id=\"T\"\n    clip-path=\"url(#T_clip)\">\n"
                                               "   <g id=\"T\" style=\"fill:none;")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("      <line\n          id=\"T_Line_0\"\n          x1=\"0\"\n          y1=\"-10\"\n")))
        << qPrintable(text);
    ASSERT_EQ(defs.children().size(), 1u);
    EXPECT_EQ(defs.children().front()->text(),
              QStringLiteral("<clipPath\n    id=\"T_clip\">\n   <path\n       d=\"M0,0 L100,0 L100,50 L0,50 z\"\n"
                             "       clip-rule=\"nonzero\"/>\n</clipPath>\n"))
        << qPrintable(defs.children().front()->text());
}

TEST_F(HatchDrawingTest, SvgFormTagsFamiliesAndTheDoubleSetAndDropsFailingFamilies)
{
    auto rectangle = bezierWithPath("M0,0 L100,0 L100,100 L0,100 Z");
    CLVXMLDefElement defs(QStringLiteral("defs"));
    CLVXMLElement element;
    // The first family needs about 335 lines where 250 may be drawn and is left out silently; the
    // third is dashed.
    const auto hatch = drawnHatch({drawnFamily({0, 0.3}, 1), drawnFamily({0, 10}, 1), drawnFamily({0, 12}, 1, true)},
                                  true);
    svgHatch(*hatch, element, rectangle->bezPath(), nullptr, rectangle.get(), QStringLiteral("T"), &defs);

    std::vector<QString> ids;
    for (const auto &child : element.children())
        ids.push_back(*child->valueForName(u"id"));
    // The numbers are the families' places in the hatch, not a running count: the dropped family 0
    // leaves a gap, and the others keep 1 and 2. The turned set repeats them with D in the tag.
    const std::vector<QString> expected{QStringLiteral("T_Path_1"), QStringLiteral("T_Path_2"),
                                        QStringLiteral("T_D_Path_1"), QStringLiteral("T_D_Path_2")};
    EXPECT_EQ(ids, expected);
    EXPECT_FALSE(element.children()[0]->valueForName(u"style")->contains(QStringLiteral("dasharray")));
    EXPECT_TRUE(element.children()[1]->valueForName(u"style")->contains(QStringLiteral(";stroke-dasharray:")));
    // The line ids extend the id of their own family, so they stay distinct between families.
    EXPECT_EQ(element.children()[1]->children().front()->valueForName(u"id"), QStringLiteral("T_Path_2_Line_0"));

    // Each of the two sets refers to its own clip path, although both are clipped to the same
    // outline.
    ASSERT_EQ(defs.children().size(), 2u);
    EXPECT_EQ(defs.children()[0]->valueForName(u"id"), QStringLiteral("T_clip"));
    EXPECT_EQ(defs.children()[1]->valueForName(u"id"), QStringLiteral("T_D_clip"));

    // A hatch with no family, or one that does not walk, leaves the element untouched.
    CLVXMLElement untouched;
    svgHatch(*drawnHatch({}), untouched, rectangle->bezPath(), nullptr, rectangle.get(), QStringLiteral("E"), &defs);
    EXPECT_TRUE(untouched.name().isEmpty());
    EXPECT_TRUE(untouched.attributes().empty());
    // Still the two entries of the first call: an empty hatch does not leave a clip path behind
    // that nothing uses.
    EXPECT_EQ(defs.children().size(), 2u);
}

} // namespace
} // namespace velloran::test
