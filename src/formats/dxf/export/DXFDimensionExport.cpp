/*
 * Writes dimensions as lines, open polylines, centre marks and, for a diameter, an extra line with
 * heads. Line dimensions reduce their paths to end points, shorten the main line under its heads
 * and may break it round the text. Centre dimensions compare the measured outline with the centre
 * and the hinge to choose between a rebuilt leader and the drawn path. The leader function is
 * shared with the arrow export, so a change to its points moves the heads too.
 */
#include "formats/dxf/export/DXFDimensionExport.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "formats/dxf/export/DXFShapeExport.h"
#include "geometry/PathQueries.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/DxfExportRoles.h"
#include "model/line/CLVLine.h"
#include "model/path/ArrowHeads.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

struct Ends {
    Point first;
    Point last;
};

// The first and last on-path points of a path; none with fewer than two elements.
std::optional<Ends> pathEnds(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count < 2)
        return std::nullopt;
    // Room for the three points of a curve segment, the most one element fills in.
    Point points[3];
    path.elementAt(0, points);
    const Point first = points[0];
    // A closed four-corner path of move, three lines, close and move has six elements: last goes
    // from 5 back to 3, the fourth corner. The search stops at element 0, whose point then serves
    // as both ends.
    Index last = count - 1;
    // A closed path ends with a close and a move back to its start.
    while (last > 0 && (path.elementAt(last) == PathElement::ClosePath || path.elementAt(last) == PathElement::MoveTo))
        --last;
    const PathElement kind = path.elementAt(last, points);
    return Ends{first, dxfElementEndPoint(kind, points)};
}

// The rectangle the dimension line is broken round: the text's grown by the void (twice over
// when the frame is stroked); none when the text does not ask for a break.
std::optional<Rect> breakRect(const std::optional<DxfDimensionTextBox> &text)
{
    // The negated comparisons here and below turn away NaN as well as zero and negative sizes.
    if (!text || text->annotationFormat != kAnnotationFormatDimension || !(text->dimensionVoid > 0))
        return std::nullopt;
    const Rect r = text->exactEnclosingRect;
    if (!(r.width() > 0) || !(r.height() > 0))
        return std::nullopt;
    // A 100 by 20 text with a void of 4 gives 108 by 28, or 116 by 36 when its frame is stroked.
    const double grow = (text->dimensionBoxStyle && text->dimensionBoxStyle->drawsLine() ? 2 : 1) * text->dimensionVoid;
    return Rect(r.minX() - grow, r.minY() - grow, r.width() + 2 * grow, r.height() + 2 * grow);
}

// The dimension line from S to E, broken at the crossings of the unshortened line from A to B.
void writeDimensionLine(CLVGraphic &graphic, Ends shortened, Ends whole, const std::optional<DxfDimensionTextBox> &text,
                        DXFGraphicTagScope &tags, DXFEntityTarget &target)
{
    // Stays empty when no break is asked for or the line does not pass right through the
    // rectangle; the line is then written in one piece.
    std::optional<std::pair<Point, Point>> crossings;
    if (const std::optional<Rect> around = breakRect(text))
        crossings = dxfSegmentCrossingsWithRect(whole.first, whole.last, *around);
    tags.beforeEntity();
    dxfAppendOutlineLine(graphic, shortened.first, crossings ? crossings->first : shortened.last, target);
    if (crossings) {
        tags.beforeEntity();
        dxfAppendOutlineLine(graphic, crossings->second, shortened.last, target);
    }
}

// The path shortened under the heads when the arrow is on.
BezierPath relievedPath(CLVGraphic &graphic, const BezierPath &path)
{
    PathRole *pathRole = graphic.role<PathRole>();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (pathRole && pathRole->arrowIsOn() && pathRole->arrow() && style)
        return adjustReliefWithPath(*pathRole->arrow(), path, *style);
    return path;
}

// The measured graphic's outline: its drawn path, or the rectangle of its bounds.
BezierPath measuredOutline(CLVGraphic &measured)
{
    if (PathRole *path = measured.role<PathRole>()) {
        if (std::optional<BezierPath> drawn = path->bezPathForDrawing())
            return *drawn;
    }
    return BezierPath::withRect(measured.hiddenBounds());
}

// Gives an empty path, not none, when the graphic has no path role or no path for drawing.
BezierPath drawnPath(CLVGraphic &graphic)
{
    PathRole *path = graphic.role<PathRole>();
    std::optional<BezierPath> drawn = path ? path->bezPathForDrawing() : std::nullopt;
    return drawn ? *drawn : BezierPath();
}

void writeOpenPolyline(CLVGraphic &graphic, const BezierPath &path, DXFEntityTarget &target)
{
    dxfLinearLWPolylineWithPath(graphic, path, false, 0, target);
}

// The diameter line across the measured outline through a temporary line graphic in the
// dimension's style, with a head at each end, written as a line is and then its heads.
void writeDiameterLine(CLVGraphic &graphic, Point from, Point to, DXFEntityTarget &target)
{
    auto line = std::make_shared<CLVLine>();
    line->loadNullProperties();
    line->setGraphicStyle(graphic.graphicStyle());
    std::uint32_t tag = 0;
    // Fills in the tag number as well as returning the string, so setGraphicTag has to come after
    // it.
    line->setGraphicTagString(buildGraphicTagStringSettingTag(graphic.documentServices().tags, &tag));
    line->setGraphicTag(tag);
    line->setGraphicDocument(graphic.graphicDocument());
    line->setGraphicLayer(graphic.graphicLayer());
    PathRole *dimensionPath = graphic.role<PathRole>();
    // Works on a copy, so forcing a head onto both ends leaves the dimension's own arrow as it is;
    // without one a default arrow is used.
    CLVMutableArrow arrow = dimensionPath && dimensionPath->arrow() ? CLVMutableArrow(*dimensionPath->arrow()) : CLVMutableArrow();
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowForEachSegment(false);
    auto shared = std::make_shared<const CLVArrow>(arrow);
    line->setArrow(shared);
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    line->setBezPath(std::move(path));
    dxfLineEntities(*line, target);
    dxfArrowEntitiesWithStyleTable(*shared, target, *line);
    // The line is local to this function, so the handles drop it once both writers are done with
    // it.
    target.handles.forgetGraphic(*line);
}

} // namespace

// For a segment from (0, 0) to (10, 0) and a rectangle from (4, -1) to (6, 1), the left edge gives
// enter = -4 / -10 = 0.4 and the right edge leave = 6 / 10 = 0.6, so the crossings are (4, 0) and
// (6, 0). A segment that starts or ends inside, or just touches a corner, gives none.
std::optional<std::pair<Point, Point>> dxfSegmentCrossingsWithRect(Point from, Point to, const Rect &rect)
{
    // The parameters where the segment enters and leaves the rectangle (Liang and Barsky).
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    double enter = 0;
    double leave = 1;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{from.x - rect.minX(), rect.minX() + rect.width() - from.x, from.y - rect.minY(),
                                  rect.minY() + rect.height() - from.y};
    for (std::size_t i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: a negative q puts it wholly outside, otherwise
        // the edge sets no limit. This also keeps zero out of the division below.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    // Both crossings lie on the segment: it starts and ends outside the rectangle.
    if (!(enter > 0) || !(leave < 1) || !(enter < leave))
        return std::nullopt;
    return std::pair{Point{from.x + enter * dx, from.y + enter * dy}, Point{from.x + leave * dx, from.y + leave * dy}};
}

void dxfLineDimensionEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *dimension = graphic.role<DxfLineDimensionExportRole>();
    if (!dimension)
        return;
    DXFGraphicTagScope tags(graphic);
    const DxfLineDimensionKind kind = dimension->dxfLineDimensionKind();
    // External dimensions have two separate lines, from the reference points to the arrow tails,
    // with no break for the text; their reference paths follow below.
    if (kind == DxfLineDimensionKind::External) {
        const std::pair<Point, Point> lines[2] = {{dimension->aRefPoint(), dimension->aArrowTail()},
                                                  {dimension->bRefPoint(), dimension->bArrowTail()}};
        for (const auto &[from, to] : lines) {
            tags.beforeEntity();
            dxfAppendOutlineLine(graphic, from, to, target);
        }
    } else {
        const BezierPath line = dimension->dimensionPathForDrawing();
        const std::optional<Ends> whole = pathEnds(line);
        const std::optional<Ends> shortened = pathEnds(relievedPath(graphic, line));
        // AutoLine looks for the text crossings on the unshortened line; the remaining kind passes
        // the shortened line for both, so its crossings are measured between the relieved ends.
        if (whole && shortened)
            writeDimensionLine(graphic, *shortened, kind == DxfLineDimensionKind::AutoLine ? *whole : *shortened,
                               dimension->dimension(), tags, target);
        // AutoLine ends here without reference lines.
        if (kind == DxfLineDimensionKind::AutoLine)
            return;
    }
    // A reference path is written as one straight line between its end points, and one with fewer
    // than two elements is left out.
    for (const BezierPath &reference : {dimension->aRefPath(), dimension->bRefPath()}) {
        if (const std::optional<Ends> ends = pathEnds(reference)) {
            tags.beforeEntity();
            dxfAppendOutlineLine(graphic, ends->first, ends->last, target);
        }
    }
}

BezierPath dxfCenterDimensionLeader(CLVGraphic &graphic, DxfCenterDimensionExportRole &dimension)
{
    CLVGraphic *measured = dimension.measuredGraphic();
    if (!measured)
        return drawnPath(graphic);
    const Point c = measured->nativeCenterGraphic();
    const Point h = dimension.hingePoint();
    const BezierPath outline = measuredOutline(*measured);
    // The leader is rebuilt when the centre lies inside the outline and the hinge outside it, so
    // that the outline is crossed on the way; otherwise the drawn path serves.
    if (!clvPathContainsPoint(outline, c) || clvPathContainsPoint(outline, h))
        return drawnPath(graphic);
    Point intersect = c;
    BezierPath leader;
    // Runs from the tip through the hinge to the end of the arm, so the tip is the path's first
    // point.
    leader.moveTo(dimension.tipPointForGraphicCenter(c, h, outline, &intersect));
    leader.lineTo(h);
    leader.lineTo(dimension.armTipPoint());
    return leader;
}

void dxfCenterDimensionEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *dimension = graphic.role<DxfCenterDimensionExportRole>();
    if (!dimension)
        return;
    CLVGraphic *measured = dimension->measuredGraphic();
    if (!measured) {
        writeOpenPolyline(graphic, drawnPath(graphic), target);
        return;
    }
    const Point c = measured->nativeCenterGraphic();
    const Point h = dimension->hingePoint();
    const BezierPath outline = measuredOutline(*measured);
    // The same test as in dxfCenterDimensionLeader; the two must agree, since the diameter line
    // below relies on a crossing with the outline.
    const bool pointsIn = clvPathContainsPoint(outline, c) && !clvPathContainsPoint(outline, h);
    if (dimension->isDiameterDimension()) {
        if (!pointsIn) {
            writeOpenPolyline(graphic, drawnPath(graphic), target);
            return;
        }
        writeOpenPolyline(graphic, dxfCenterDimensionLeader(graphic, *dimension), target);
        // Called again for its out-parameter: the diameter line starts at the outline crossing,
        // and the returned tip is not needed here.
        Point intersect = c;
        (void)dimension->tipPointForGraphicCenter(c, h, outline, &intersect);
        writeDiameterLine(graphic, intersect, dimension->oppositePointForGraphicCenter(c, h, outline), target);
        return;
    }
    // Dimensions other than diameters get a centre mark whichever path is chosen, as long as there
    // is a measured graphic to take the centre from.
    writeOpenPolyline(graphic, pointsIn ? dxfCenterDimensionLeader(graphic, *dimension) : drawnPath(graphic), target);
    dxfCenterMarkAtPoint(graphic, c, dimension->centerMarkLength(), target);
}

} // namespace velloran
