/*
 * Turns the drawn outline of a path graphic into DXF entities appended to target.entities. Control
 * starts in dxfPathEntities, which chooses between brush copies, the crossover form and the plain
 * outline; the plain outline is cut at its moves and closes, and each piece goes to the polyline
 * or the spline writer. Both writers finish in dxfOutlineTail, where the order of outline and
 * hatch is settled and the handle book is corrected if the outline is dropped. The order of
 * target.entities is the painting order, and a tag has to be chosen before the entity that takes
 * its handle is made.
 */
#include "formats/dxf/export/DXFPathExport.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/CLVNURB.h"
#include "formats/dxf/entities/DXFHatchBoundaries.h"
#include "formats/dxf/entities/DXFHatchEntity.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/entities/DXFSplineEntity.h"
#include "formats/dxf/export/DXFBrushExport.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFTextExport.h"
#include "formats/dxf/tables/DXFLTypeTable.h"
#include "foundation/NumberText.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "model/path/ArrowHeads.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <functional>
#include <vector>

namespace velloran {

namespace {

// The two kinds end a subpath differently: a close belongs to the subpath it ends, while a move
// already starts the next one. Callers that care look at the element again.
bool isSubpathEnd(PathElement kind)
{
    return kind == PathElement::MoveTo || kind == PathElement::ClosePath;
}

// Whether every curve of the subpath from the move at `from` up to `end` is straight.
bool subpathIsLinear(const BezierPath &path, Index from, Index end)
{
    for (Index i = from + 1; i < end; ++i) {
        const PathElement kind = path.elementAt(i);
        // Line elements are straight as they are, so a subpath of lines alone passes without a
        // segment being built.
        if (kind != PathElement::CurveTo && kind != PathElement::QuadraticCurveTo)
            continue;
        // The index passed is that of the element before the curve, whose end is where the curve
        // starts. Since i is at least from + 1, it never drops below the move.
        const CLVBezSegment segment(path, i - 1);
        if (!segment.isLinear())
            return false;
    }
    return true;
}

// Used for polyline vertices, which their entity takes as text; the line and spline writers hand
// over numbers instead.
QString exportNumberText(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

// A path whose crossovers change what is drawn, written as drawn: the line broken or jumped where
// it crosses (a filled path's outline bounding its fill unstroked, the line stroked apart) and
// the marks filled in the line colour.
void dxfPathWithCrossOvers(CLVGraphic &graphic, const BezierPath &drawn, const CLVBezier::CrossOverLine &crossed,
                           const CLVGraphicStyle &style, DXFEntityTarget &target, const std::function<void()> &writeWhole)
{
    // Without a line of its own the crossing leaves the outline whole and only adds marks, so the
    // caller's writer runs: a single LINE for a line graphic, subpaths for a path.
    if (!crossed.line) {
        writeWhole();
    } else if (!style.drawsFill()) {
        // The line as drawn, broken or jumped where it crosses, in the graphic's own colour and dashes.
        DXFGraphicTagScope tags(graphic);
        dxfWritePathSubpaths(graphic, *crossed.line, tags, target);
    } else {
        // A filled path: its outline bounds the fill unstroked, and the jumped line is stroked
        // apart, behind the fill or in front of it as the style places the stroke.
        CLVMutableGraphicStyle fill(style);
        // Each copy of the style keeps one half of it, so that the fill pass brings no stroke and
        // the stroke pass no second fill.
        fill.setDrawsLine(false);
        CLVMutableGraphicStyle stroke(style);
        stroke.setDrawsFill(false);
        // The line stroked apart keeps the graphic's dashes, jumpers and all.
        const bool behind = style.strokePosition() == StrokePosition::Back;
        const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern();
        // Exactly one of the two stroke calls runs, before or after the fill, because later
        // entities lie over earlier ones.
        if (behind)
            dxfWritePathAsTemporaryGraphic(graphic, *crossed.line, std::make_shared<const CLVGraphicStyle>(stroke), target,
                                           false, dashes);
        // The fill is bounded by the unbroken outline, not by crossed.line, whose gaps or jumps
        // would change the filled area.
        dxfWritePathAsTemporaryGraphic(graphic, drawn, std::make_shared<const CLVGraphicStyle>(fill), target);
        if (!behind)
            dxfWritePathAsTemporaryGraphic(graphic, *crossed.line, std::make_shared<const CLVGraphicStyle>(stroke), target,
                                           false, dashes);
    }
    // Reached after each of the branches above, so the marks come last and lie on top of the line.
    // They have no colour but the line's, and without one they are left out.
    if (crossed.marks.isEmpty() || !style.lineColor())
        return;
    // The marks (dots, squares) filled in the line colour over the line, as the canvas fills them.
    CLVMutableGraphicStyle marks(style);
    marks.setDrawsLine(false);
    marks.setDrawsFill(true);
    marks.setFillColor(style.lineColor());
    // The rule comes from the marks and not from the graphic's style: under an even-odd rule meant
    // for the graphic's own fill, two overlapping marks would lose the area they share.
    marks.setCLVWindingRule(crossed.marks.windingRule());
    dxfWritePathAsTemporaryGraphic(graphic, crossed.marks, std::make_shared<const CLVGraphicStyle>(marks), target);
}

} // namespace

// The tests run in a fixed order. The brush comes first because it replaces the whole line and
// takes the outline before any arrow relief; the relief comes next, so that the plain outline and
// the crossover fill both use the shortened path; the crossover form is tried last, with the plain
// outline as its fallback.
void dxfPathEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    PathRole *path = graphic.role<PathRole>();
    if (!path)
        return;
    std::optional<BezierPath> drawn = path->bezPathForDrawing();
    // A single element can only be a place to start from; at least one more is needed to draw
    // something.
    if (!drawn || drawn->elementCount() < 2)
        return;
    // A brush that is on draws its copies alone, without the line, its dashes or its heads.
    if (path->brushIsOn() && path->brush()) {
        dxfBrushedPathEntities(graphic, *path->brush(), *drawn, target);
        return;
    }
    // The relief depends on the style, so a graphic without one keeps its outline as it is. The
    // heads are not written here: a group, for example, adds them after its member's entities.
    if (path->arrowIsOn() && path->arrow()) {
        if (const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle())
            drawn = adjustReliefWithPath(*path->arrow(), *drawn, *style);
    }
    // Tested after the relief, which may have replaced the path. The subpath loop would step over
    // leading elements and write the rest; this check drops such a path as a whole instead.
    if (drawn->elementAt(0) != PathElement::MoveTo)
        return;
    // Captures by reference, so it writes the relieved outline, and it is run before this function
    // returns. The tag scope is opened inside it because the crossover branches open scopes of
    // their own.
    const auto writeWhole = [&] {
        DXFGraphicTagScope tags(graphic);
        dxfWritePathSubpaths(graphic, *drawn, tags, target);
    };
    // False means nothing was written yet. After true, writeWhole has already run if it was
    // needed, and a second call would write the outline twice.
    if (!dxfCrossedPathEntities(graphic, *drawn, target, writeWhole))
        writeWhole();
}

bool dxfCrossedPathEntities(CLVGraphic &graphic, const BezierPath &drawn, DXFEntityTarget &target,
                            const std::function<void()> &writeWhole)
{
    PathRole *path = graphic.role<PathRole>();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // False rather than a silent stop: the caller then still writes the outline in the plain way.
    if (!path || !style)
        return false;
    // Two levels of absence matter here: no result means the crossings change nothing, whereas a
    // result without a line still has the whole outline to write and perhaps marks.
    const std::optional<CLVBezier::CrossOverLine> crossed = path->pathGraphic().crossOverLineForWriting();
    if (!crossed)
        return false;
    dxfPathWithCrossOvers(graphic, drawn, *crossed, *style, target, writeWhole);
    return true;
}

// Walks the path once, with start on a move and end on the element that stops its subpath. For
// move, line, line, close, move, line the first pass has start 0 and end 3, closed; start becomes
// 4, end runs to the count of 6, and the second subpath is written open.
void dxfWritePathSubpaths(CLVGraphic &graphic, const BezierPath &path, DXFGraphicTagScope &tags, DXFEntityTarget &target)
{
    const Index count = path.elementCount();
    Index start = 0;
    while (start < count) {
        // Elements that follow no move, such as a line straight after a close, are stepped over
        // until the next move.
        if (path.elementAt(start) != PathElement::MoveTo) {
            ++start;
            continue;
        }
        Index end = start + 1;
        while (end < count && !isSubpathEnd(path.elementAt(end)))
            ++end;
        const bool closed = end < count && path.elementAt(end) == PathElement::ClosePath;
        // A move with nothing drawn after it (the one a close leaves behind) is no subpath.
        if (end > start + 1) {
            // Called only once the subpath is known to draw something, so an empty move uses up no
            // tag, and before the writer, since the entity takes its handle as it is made.
            tags.beforeEntity();
            if (subpathIsLinear(path, start, end))
                dxfLinearLWPolylineWithPath(graphic, path, closed, start, target);
            else
                dxfSplineWithPath(graphic, path, closed, start, target);
        }
        // A close is consumed with its subpath. An end on a move is kept, because that move starts
        // the next subpath.
        start = closed ? end + 1 : end;
    }
}

void dxfLinearLWPolylineWithPath(CLVGraphic &graphic, const BezierPath &path, bool closed, Index fromIndex,
                                 DXFEntityTarget &target)
{
    const Index count = path.elementCount();
    if (fromIndex + 1 >= count || path.elementAt(fromIndex) != PathElement::MoveTo)
        return;
    const DXFExportMapping map(graphic);
    std::vector<QString> xs;
    std::vector<QString> ys;
    Point points[3];
    // For a move only points[0] is filled; it becomes the first vertex.
    path.elementAt(fromIndex, points);
    xs.push_back(exportNumberText(map.x(points[0].x)));
    ys.push_back(exportNumberText(map.y(points[0].y)));
    for (Index i = fromIndex + 1; i < count; ++i) {
        const PathElement kind = path.elementAt(i, points);
        // The close adds no vertex, as the closing side comes from the closed flag: a square of a
        // move, three lines and a close gives four vertices with the flag set.
        if (isSubpathEnd(kind))
            break;
        const Point end = dxfElementEndPoint(kind, points);
        xs.push_back(exportNumberText(map.x(end.x)));
        ys.push_back(exportNumberText(map.y(end.y)));
    }
    // One vertex draws nothing a CAD program accepts.
    if (xs.size() < 2)
        return;
    dxfOutlineTail(graphic, makeDXFExportEntity<DXFLWPolyLineEntity>(graphic, target, std::move(xs), std::move(ys), closed),
                   target);
}

void dxfSplineWithPath(CLVGraphic &graphic, const BezierPath &givenPath, bool closed, Index fromIndex,
                       DXFEntityTarget &target)
{
    (void)closed;
    // Worked on as a copy, since the subpath loop goes on reading the caller's path after this
    // call.
    BezierPath path = givenPath;
    if (anyRedundantPoints(path)) {
        std::optional<BezierPath> cleaned = cleanRedundantPoints(path);
        if (!cleaned || cleaned->isEmpty())
            return;
        path = std::move(*cleaned);
    }
    if (anyLineToElements(path))
        path = promoteToCurved(path);
    const Index count = path.elementCount();
    if (fromIndex + 1 >= count || path.elementAt(fromIndex) != PathElement::MoveTo)
        return;
    const DXFExportMapping map(graphic);
    // Three parallel lists: entry i holds the two control points and the end of segment i, and
    // entry 0 is the start point in all three. Three segments therefore give four entries, and
    // each push must be made to all lists.
    std::vector<Point> onCurve;
    std::vector<Point> c1;
    std::vector<Point> c2;
    // Each element adds at most one entry to a list, so this bound spares the lists from growing
    // in steps.
    const std::size_t most = std::size_t(count - fromIndex);
    onCurve.reserve(most);
    c1.reserve(most);
    c2.reserve(most);
    Point points[3];
    path.elementAt(fromIndex, points);
    const Point start = map.point(points[0]);
    onCurve.push_back(start);
    c1.push_back(start);
    c2.push_back(start);
    for (Index i = fromIndex + 1; i < count; ++i) {
        const PathElement kind = path.elementAt(i, points);
        if (isSubpathEnd(kind))
            break;
        switch (kind) {
        case PathElement::CurveTo:
            c1.push_back(map.point(points[0]));
            c2.push_back(map.point(points[1]));
            onCurve.push_back(map.point(points[2]));
            break;
        case PathElement::QuadraticCurveTo:
            c1.push_back(map.point(points[0]));
            c2.push_back(map.point(points[0]));
            onCurve.push_back(map.point(points[1]));
            break;
        default: {
            const Point end = map.point(points[0]);
            // Read before the new end is pushed, while back() is still the segment's start. A line
            // from (0,0) to (9,0) gets the controls (0,0) and (9,0), which keep the cubic
            // straight.
            c1.push_back(onCurve.back());
            c2.push_back(end);
            onCurve.push_back(end);
            break;
        }
        }
    }
    if (onCurve.size() < 2)
        return;
    // When no curve can be made, the tail is not reached either, so neither outline nor fill is
    // written.
    std::unique_ptr<CLVNURB> nurb = CLVNURB::forExport(onCurve, c1, c2);
    if (!nurb)
        return;
    dxfOutlineTail(graphic, makeDXFExportEntity<DXFSplineEntity>(graphic, target, std::move(nurb)), target);
}

void dxfCenterMarkAtPoint(CLVGraphic &graphic, Point center, double length, DXFEntityTarget &target)
{
    const DXFExportMapping map(graphic);
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    const std::optional<Color> lineColor = style ? style->lineColor() : std::nullopt;
    const double x = center.x;
    const double y = center.y;
    const double l = length;
    struct Dash {
        Point from;
        Point to;
    };
    // Each arm leaves gaps of a quarter of the length around the middle dash. With the centre at 0
    // and a length of 4, the horizontal dashes run from -4 to -2, -1 to 1 and 2 to 4, and the
    // vertical ones likewise.
    const Dash dashes[6] = {
        {{x - l, y}, {x - l / 2, y}}, {{x - l / 4, y}, {x + l / 4, y}}, {{x + l / 2, y}, {x + l, y}},
        {{x, y - l}, {x, y - l / 2}}, {{x, y - l / 4}, {x, y + l / 4}}, {{x, y + l / 2}, {x, y + l}},
    };
    DXFGraphicTagScope tags(graphic);
    for (const Dash &dash : dashes) {
        // Taken before the first dash too, so none of the six is made under the graphic's own tag.
        tags.takeNewTag();
        auto line = makeDXFExportEntity<DXFLineEntity>(graphic, target, map.x(dash.from.x), map.y(dash.from.y),
                                                       map.x(dash.to.x), map.y(dash.to.y));
        if (!line)
            continue;
        // Set directly and not through dxfSetLineColor, so the marks take the line colour even
        // when the style does not draw its line.
        line->setDXFColor(DXFColor::withColor(lineColor));
        target.entities.push_back(std::move(line));
    }
}

Point dxfElementEndPoint(PathElement kind, const Point points[3])
{
    const int count = pathElementPointCount(kind);
    // A cubic has three points and ends on points[2]; a line has one and ends on points[0].
    return count > 0 ? points[count - 1] : Point{};
}

void dxfAppendOutlineLine(CLVGraphic &graphic, Point from, Point to, DXFEntityTarget &target)
{
    const DXFExportMapping map(graphic);
    auto line = makeDXFExportEntity<DXFLineEntity>(graphic, target, map.x(from.x), map.y(from.y), map.x(to.x), map.y(to.y));
    if (!line)
        return;
    // A lone line bounds no area, so it skips dxfOutlineTail and gets its colour and line type
    // here.
    dxfSetLineColor(graphic, *line);
    dxfSetDashLineType(graphic, *line, target);
    target.entities.push_back(std::move(line));
}

void dxfSetDashLineType(const CLVGraphic &graphic, DXFEntity &entity, const DXFEntityTarget &target)
{
    const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern();
    // On each of these exits, and when the table has no line type to give, the entity keeps the
    // line type it had.
    if (!dashes || !dashes->dash() || !target.lineTypeTable)
        return;
    if (DXFLType *lineType = target.lineTypeTable->lineTypeWithCLVDash(*dashes))
        entity.setNameAndLineType(lineType);
}

void dxfSetLineColor(const CLVGraphic &graphic, DXFEntity &entity)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (style && style->drawsLine() && style->lineColor())
        entity.setDXFColor(DXFColor::withColor(style->lineColor()));
}

void dxfOutlineTail(CLVGraphic &graphic, std::unique_ptr<DXFEntity> entity, DXFEntityTarget &target)
{
    if (!entity)
        return;
    dxfSetDashLineType(graphic, *entity, target);
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    const bool drawsLine = style && style->drawsLine();
    const bool behind = style && style->strokePosition() == StrokePosition::Back;
    // The entity may be moved into the list before the hatch is built. Moving the unique_ptr
    // leaves the object where it is, so this pointer stays good for both orders.
    DXFEntity *outline = entity.get();
    if (behind && drawsLine)
        target.entities.push_back(std::move(entity));
    // Runs even when the line is off, while entity still owns the outline that bounds the fill.
    dxfEntityLoadHatch(graphic, outline, target);
    if (!behind && drawsLine) {
        target.entities.push_back(std::move(entity));
    } else if (!drawsLine) {
        // The outline only bounded the fill and is not written: its HATCH names no source, and
        // stands for the graphic where groups list it.
        const QString outlineHandle = outline->handleEntity() ? outline->handleEntity()->stringLinePair() : QString();
        // The last entity in the list may be this outline's hatch, but also something written
        // earlier if no hatch was added. Comparing the handle it names with the outline's tells
        // them apart.
        auto *hatch = target.entities.empty() ? nullptr : dynamic_cast<DXFHatchEntity *>(target.entities.back().get());
        if (hatch && hatch->associatedTagString() == outlineHandle) {
            // The outline is destroyed on return, so a hatch that went on naming it would point at
            // a handle no entity carries.
            hatch->setAssociatedTagString(QString());
            // Changes the book only if the outline's handle was the graphic's. If the outline took
            // 2A and its hatch 2B, the graphic now answers 2B; for a later subpath the book holds
            // another handle and stays as it is.
            target.handles.replaceHandleForGraphic(graphic, outlineHandle, hatch->handleEntity()->stringLinePair());
        } else {
            // Neither outline nor hatch stands for this handle, so the book must forget it, or a
            // group would list an entity that was not written.
            target.handles.replaceHandleForGraphic(graphic, outlineHandle, QString());
        }
    }
}

void bezLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity)
{
    (void)graphic;
    // An outline of two vertices, or a spline of no piece, encloses nothing to fill.
    if (const auto *polyline = dynamic_cast<const DXFLWPolyLineEntity *>(&entity)) {
        // Counting the x positions is enough, as the polyline writer adds one x and one y per
        // vertex.
        if (polyline->xPositions().size() >= 3)
            boundaries.push_back(std::make_unique<DXFEdgeBoundaryPath>(*polyline));
    } else if (const auto *spline = dynamic_cast<const DXFSplineEntity *>(&entity)) {
        if (spline->clvNurb() && !spline->clvNurb()->exportBSegs().empty())
            boundaries.push_back(std::make_unique<DXFEdgeBoundaryPath>(*spline));
    }
}

} // namespace velloran
