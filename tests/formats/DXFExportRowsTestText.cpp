// Text, bubbles and annotations to DXF: a text area's MTEXT at its first glyph, upright below
// 0.015 radians, masked only when it fills without a line; bubble outlines before their text; a
// dimension text's frame grown by 1.3 voids and half its line; contour text cell by cell, each
// under a handle of its own; and the host's tag unchanged afterwards.
#include "formats/DXFExportRowsSupport.h"

#include "formats/dxf/entities/DXFMTextEntity.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/path/CLVAnnotation.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVTextBubble.h"

#include <QFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velloran {
namespace {

using test::ExportBench;
using test::exportStyle;
using test::pairLines;
using test::pairValue;

// Puts the whole string in a single run starting at 0, so "Plan\nRooms" is one run of 10
// characters and its line break is just a character inside it. An empty string still gets its run,
// of length 0.
AttributedText sansText(const QString &string)
{
    AttributedText text;
    text.text = string;
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
    text.runs.push_back({0, Index(string.size()), attributes});
    return text;
}

// The numbers in the text area tests rest on the bounds set here: left edge 10 and width 100. They
// are marked valid after they are set, so that the box counts as current without being laid out
// from the font. A caller that gives no style gets neither line nor fill.
std::shared_ptr<CLVTextArea> textArea(ExportBench &bench, const QString &string,
                                      std::shared_ptr<const CLVGraphicStyle> style = exportStyle(false, false))
{
    auto area = bench.place(std::make_shared<CLVTextArea>(), "4F200000", std::move(style));
    area->setClvAttributedContents(sansText(string));
    area->setHiddenBounds(Rect(10, 10, 100, 30));
    area->setHiddenBoundsValid(true);
    return area;
}

TEST(DXFExportRowsText, TextAreasAsOneMText)
{
    {
        ExportBench bench;
        auto empty = textArea(bench, QString());
        dxfWriteGraphicEntities(*empty, bench.target);
        EXPECT_TRUE(bench.entities.empty()) << "an empty text area writes nothing";
    }
    // `turn` and `style` go in; `turned` and `masked` say what the MTEXT must show for them.
    struct Case {
        const char *name;
        double turn;
        std::shared_ptr<const CLVGraphicStyle> style;
        bool turned;
        bool masked;
    };
    // Turn and style vary one at a time: the rows with a turn have no line or fill, the rows with
    // a fill have no turn. A failing row therefore points to one rule. The two flags of
    // exportStyle are line, then fill.
    const Case cases[] = {
        {"upright", 0, exportStyle(false, false), false, false},
        {"turned by 0.01: written upright", 0.01, exportStyle(false, false), false, false},
        {"turned by 0.5", 0.5, exportStyle(false, false), true, false},
        {"filled without a line: masked", 0, exportStyle(false, true), false, true},
        {"filled and stroked: no mask", 0, exportStyle(true, true), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each row, so that the types and the front entity belong to this row
        // alone although every row uses the same tag.
        ExportBench bench;
        auto area = textArea(bench, QStringLiteral("Plan"), c.style);
        area->setRotateRadiansText(c.turn);
        dxfWriteGraphicEntities(*area, bench.target);
        ASSERT_EQ(bench.types(), QStringList{"MTEXT"});
        auto &mtext = *bench.entities.front();
        EXPECT_EQ(mtext.handleEntity()->stringLinePair(), QStringLiteral("4F200000"));
        const QStringList lines = pairLines(mtext);
        EXPECT_TRUE(lines.contains(QStringLiteral("1 Plan"))) << lines.join('|').toStdString();
        // Compared with the flag instead of merely expected, so a mask that appears where none
        // belongs fails as well. In an MTEXT, group 90 with value 1 switches the background fill
        // on.
        EXPECT_EQ(lines.contains(QStringLiteral("90 1")), c.masked);
        // Group 11 is the x of the text's direction vector. An upright text must leave the pair
        // out altogether, so the 0.01 row fails even if a nearly level direction is written.
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("11 "); }), c.turned);
        EXPECT_EQ(pairValue(mtext, 41), 0) << "a text of one line has no box width to wrap at";
        if (c.turned) {
            const DXFExportMapping map = bench.map();
            // The sine and the cosine pass through the mapping separately before the angle is
            // taken again, so the expected direction follows whatever the mapping does to each
            // axis.
            const double expected = dxfWrapAngle(std::atan2(map.yLength(std::sin(0.5)), map.xLength(std::cos(0.5))));
            EXPECT_NEAR(pairValue(mtext, 11), std::cos(expected), 1e-9);
        } else {
            // The insertion point: the box's left plus the first glyph's place in its line.
            EXPECT_GE(pairValue(mtext, 10), bench.map().x(10) - 1e-9);
            // Where the glyph starts inside the box depends on the text layout, so the test allows
            // a range: from the box's left edge at 10 up to 15, both mapped to the drawing.
            EXPECT_LE(pairValue(mtext, 10), bench.map().x(10 + 5) + 1e-9);
        }
        EXPECT_EQ(area->graphicTagString(), QStringLiteral("4F200000"));
    }
    // A text of two lines keeps its box, a tenth wider, so that it breaks where it broke.
    ExportBench bench;
    auto twoLines = textArea(bench, QStringLiteral("Plan\nRooms"));
    dxfWriteGraphicEntities(*twoLines, bench.target);
    ASSERT_EQ(bench.types(), QStringList{"MTEXT"});
    // The box is 100 wide, and a tenth more makes 110, mapped as a length because a width has no
    // origin.
    EXPECT_NEAR(pairValue(*bench.entities.front(), 41), bench.map().length(110), 1e-9) << "the box a tenth wider";
}

TEST(DXFExportRowsText, BubblesWriteTheirOutlinesBeforeTheirText)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVTextBubble> bubble;
        int outlines;
    };
    // The bubbles are made once with the table, but each serves a single pass of the loop, so
    // nothing set on one reaches the other case.
    const Case cases[] = {
        {"speech bubble", std::make_shared<CLVTextBubble>(), 1},
        {"cloud: the cloud and its three small bubbles", std::make_shared<CLVCloudTextBubble>(), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportBench bench;
        auto bubble = bench.place(c.bubble, "4F200000", exportStyle(true, false));
        bubble->setClvAttributedContents(sansText(QStringLiteral("Think")));
        bubble->setHiddenBounds(Rect(0, 0, 120, 60));
        bubble->setHiddenBoundsValid(true);
        dxfWriteGraphicEntities(*bubble, bench.target);
        const QStringList types = bench.types();
        ASSERT_FALSE(types.isEmpty());
        EXPECT_EQ(types.back(), QStringLiteral("MTEXT"));
        EXPECT_EQ(types.count(QStringLiteral("MTEXT")), 1);
        // An outline may come out as either kind of entity, so the two counts are added: 1 for the
        // speech bubble, 1 + 3 = 4 for the cloud.
        EXPECT_EQ(types.count(QStringLiteral("LWPOLYLINE")) + types.count(QStringLiteral("SPLINE")), c.outlines)
            << types.join(',').toStdString();
        const QStringList handles = bench.entityHandles();
        // A set drops repeats, so the sizes agree only when no handle occurs twice. As the text
        // holds the bubble's own tag, every outline must then have a different one.
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size());
        EXPECT_EQ(handles.back(), QStringLiteral("4F200000")) << "the text under the bubble's own tag";
        EXPECT_EQ(bubble->graphicTagString(), QStringLiteral("4F200000"));
    }
}

// An annotated path of the layout to come: a path that answers the annotation layout's role.
class AnnotatedPath : public CLVBezier, public DxfAnnotationLayoutRole {
public:
    // Adds the layout role and passes every other id to CLVBezier, so that the object still
    // answers as the path it is. Without that fallback the roles of the base class would be lost.
    GraphicRole *roleFor(RoleId id) override
    {
        return id == DxfAnnotationLayoutRole::kRoleId ? roleAs<DxfAnnotationLayoutRole>(this) : CLVBezier::roleFor(id);
    }
    // From here on the answers are fixed, so the expected positions come from these numbers and
    // not from font metrics.
    AttributedText textStorageSimpleBox() override { return sansText(QStringLiteral("12.5")); }
    Point pointOnCurveAtStart() override { return {0, 0}; }
    std::optional<Point> locationOfFirstGlyphForWidth(double) override { return Point{2, 10}; }
    double pathTangentDegreesAtFirstGlyph() override { return 0; }
    bool boxStyleFormat() const override { return true; }
    // Spans x from 40 to 70; the frame's expected edges are measured outwards from these two
    // values.
    Rect exactEnclosingRect() override { return Rect(40, 20, 30, 12); }
    double dimensionVoid() const override { return voidSize; }
    std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle() const override { return boxStyle; }
    std::vector<DxfAnnotationCell> textStores() override
    {
        std::vector<DxfAnnotationCell> cells;
        // Five cells "a" to "e", 8 wide and 10 apart, with left edges at 0, 10, 20, 30 and 40. The
        // last value of each cell repeats its left edge.
        for (int i = 0; i < 5; ++i)
            cells.push_back({sansText(QString(QChar(u'a' + i))), Rect(10.0 * i, 0, 8, 12), 10.0 * i});
        return cells;
    }
    // Zero and no style unless a test sets them, as the dimension cases do before they export; the
    // contour case leaves both alone.
    double voidSize = 0;
    std::shared_ptr<const CLVGraphicStyle> boxStyle;
};

// The annotation is filled in before it is moved, because the path owns it afterwards and the
// local pointer is empty; tests reach it through `path->annotation()`. The format passed in
// decides between one block and single cells.
std::shared_ptr<AnnotatedPath> annotatedPath(ExportBench &bench, std::int32_t format)
{
    auto path = bench.place(std::make_shared<AnnotatedPath>(), "4F200000");
    BezierPath line;
    line.moveTo({0, 30});
    line.lineTo({100, 30});
    path->setBezPath(line);
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotateText(sansText(QStringLiteral("12.5")));
    annotation->setAnnotationFormat(format);
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    EXPECT_TRUE(path->annotationInUse());
    return path;
}

TEST(DXFExportRowsText, AnnotationsAsOneBlockOrCellByCell)
{
    {
        // A "Dimension" text whose box neither fills nor strokes: the text only.
        ExportBench bench;
        auto path = annotatedPath(bench, kAnnotationFormatDimension);
        path->boxStyle = exportStyle(false, false);
        path->voidSize = 5;
        // Calls the annotation's export directly, so the host path is not among the entities. The
        // later cases that go through dxfWriteGraphicEntities get the path as well.
        dxfAnnotationEntitiesWithStyleTable(*path->annotation(), bench.target, *path);
        EXPECT_EQ(bench.types(), QStringList{"MTEXT"});
        EXPECT_NE(bench.entityHandles().front(), QStringLiteral("4F200000")) << "under a new tag of the host";
    }
    {
        // Stroked, line width 2, void 5: the frame stands 1.3 x 5 + 1 = 7.5 off the text.
        ExportBench bench;
        auto path = annotatedPath(bench, kAnnotationFormatDimension);
        path->boxStyle = exportStyle(true, false, StrokePosition::Front, 2);
        path->voidSize = 5;
        dxfAnnotationEntitiesWithStyleTable(*path->annotation(), bench.target, *path);
        // Here the polyline is the frame, not the host path. The check has to stop the test on
        // failure, since the reference cast below throws if the front entity is of another type.
        ASSERT_EQ(bench.types(), (QStringList{"LWPOLYLINE", "MTEXT"}));
        const auto &frame = dynamic_cast<DXFLWPolyLineEntity &>(*bench.entities.front());
        EXPECT_TRUE(frame.isClosed());
        std::vector<double> xs;
        for (const QString &x : frame.exportXPositionTexts())
            xs.push_back(x.toDouble());
        const DXFExportMapping map = bench.map();
        // Taking the smallest and largest x leaves the frame free to start at any corner and run
        // either way. Before mapping they are 40 - 7.5 = 32.5 and 70 + 7.5 = 77.5.
        EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), map.x(40 - 7.5), 1e-9);
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), map.x(70 + 7.5), 1e-9);
    }
    {
        // Contour text of five cells: five MTEXT, five handles, through the writer's step.
        ExportBench bench;
        auto path = annotatedPath(bench, kAnnotationFormatContour);
        dxfWriteGraphicEntities(*path, bench.target);
        const QStringList types = bench.types();
        EXPECT_EQ(types.count(QStringLiteral("MTEXT")), 5) << types.join(',').toStdString();
        EXPECT_EQ(types.front(), QStringLiteral("LWPOLYLINE")) << "the host path first";
        const QStringList handles = bench.entityHandles();
        // Covers the host path too: it and the five cells must all differ, so no cell may reuse
        // the path's handle.
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size());
        EXPECT_EQ(path->graphicTagString(), QStringLiteral("4F200000"));
    }
    {
        // A plain path answers the layout itself, through its annotation's laid-out text: the
        // path, then its text box.
        installAnnotationTextLayout();
        ExportBench bench;
        // A CLVBezier itself, not the AnnotatedPath above, so none of the fixed answers apply. No
        // annotation format is set either, which leaves the default one in force.
        auto plain = bench.place(std::make_shared<CLVBezier>(), "4F200000");
        BezierPath line;
        line.moveTo({0, 0});
        line.lineTo({10, 0});
        plain->setBezPath(line);
        auto annotation = std::make_unique<CLVAnnotation>();
        annotation->setAnnotateText(sansText(QStringLiteral("x")));
        annotation->setAnnotationShowMode(kAnnotationShowShow);
        plain->setAnnotation(std::move(annotation));
        ASSERT_TRUE(plain->annotationInUse());
        dxfWriteGraphicEntities(*plain, bench.target);
        // The single polyline is the path, so the text box comes without a frame.
        EXPECT_EQ(bench.types(), (QStringList{"LWPOLYLINE", "MTEXT"}));
    }
}

} // namespace
} // namespace velloran
