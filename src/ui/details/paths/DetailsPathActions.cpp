/*
 * Turns a number typed on the path segment page or the polygon side page into a change of the
 * focus graphic's element points. The public actions find the focus path, work out which element
 * the selected segment or side means, and fill a DetailsFieldEdit whose callbacks read the old
 * value and write the new one; performDetailsFieldEdit then runs it. The selection comes from the
 * number field on the shown page, or from the path's last tickled vertex when that field gives no
 * usable number. Segments and sides count from 1 while elements count from 0, so number k starts
 * at element k - 1. A subpath's start can be stored in several elements, and the writers here move
 * those copies together so that a closed shape stays closed.
 */
#include "ui/details/paths/DetailsPathActions.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// Closing copies of a start this near it follow it when it moves.
constexpr double kClosingCopyDistance = 0.05;
// A segment shorter than this has no direction: it is taken as pointing along x.
constexpr double kDirectionlessLength = 5e-5;

// A path without a layer counts as no path, because the edits built from the result take their
// layer from it. Callers have to test for null.
CLVBezier *focusPathOfClass(const CLVGDetailsDrawer &drawer, const CLVGraphicClass &kind)
{
    auto *path = pathGraphicOf(drawer.focusGraphicOfKind(kind));
    return path && path->graphicLayer() ? path : nullptr;
}

double along(Point point, DetailsAxis axis)
{
    return axis == DetailsAxis::X ? point.x : point.y;
}

Point withCoordinate(Point point, DetailsAxis axis, double value)
{
    return axis == DetailsAxis::X ? Point{value, point.y} : Point{point.x, value};
}

DetailsFieldKind positionKind(DetailsAxis axis)
{
    return axis == DetailsAxis::X ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition;
}

Point polarPoint(Point from, double length, double direction)
{
    return {from.x + length * std::cos(direction), from.y + length * std::sin(direction)};
}

// The fallback of 0 lets a collapsed segment still be given a length: with both ends at (2, 2), a
// typed length of 5 puts the end at (7, 2).
double directionOf(Point start, Point end)
{
    return distanceBetweenPoints(start, end) < kDirectionlessLength ? 0 : angleOfVector(end.x - start.x, end.y - start.y);
}

// Replaces the element's on-path point (a curve's end), leaving its controls.
void setElementPoint(BezierPath &path, Index index, Point point)
{
    // A curve is read with its controls and written back whole, since setElementPoints takes the
    // element's full set of points. The on-path point is the last of them.
    Point points[3];
    const PathElement kind = path.elementAt(index, points);
    const int count = pathElementPointCount(kind);
    // An element without points, such as a close, is left alone; points[count - 1] would otherwise
    // index before the array.
    if (count == 0)
        return;
    points[count - 1] = point;
    path.setElementPoints(index, std::span<const Point>(points, std::size_t(count)));
}

bool nearPoint(Point a, Point b)
{
    return distanceBetweenPoints(a, b) <= kClosingCopyDistance;
}

// The start of a subpath moved from `oldStart`: at the subpath's first close, the point before it
// and the move after it follow when they lay on the old start.
void followClosingCopies(BezierPath &path, Index start, Point oldStart, Point newStart)
{
    // For a move, three lines, a fourth line back to the start, a close and a move (elements 0 to
    // 6), moving element 0 finds the close at 5 and takes elements 4 and 6 along. Both are
    // compared with the old start, so the caller has to save it before writing the new one.
    const Index count = path.elementCount();
    for (Index j = start + 1; j < count; ++j) {
        const PathElement kind = path.elementAt(j);
        // Another move before any close means the subpath is open, so there are no copies to
        // follow.
        if (kind == PathElement::MoveTo)
            return;
        if (kind != PathElement::ClosePath)
            continue;
        const PathElement before = path.elementAt(j - 1);
        // The bound of start + 2 keeps element j - 1 off the subpath's own move, which the caller
        // has already written.
        if (j >= start + 2 && (before == PathElement::LineTo || before == PathElement::CurveTo)
            && nearPoint(detailsElementPoint(path, j - 1), oldStart))
            setElementPoint(path, j - 1, newStart);
        if (j + 1 < count && path.elementAt(j + 1) == PathElement::MoveTo && nearPoint(detailsElementPoint(path, j + 1), oldStart))
            setElementPoint(path, j + 1, newStart);
        // The search ends at the first close; later subpaths keep their points even where they
        // touch the old start.
        return;
    }
}

// Searches backwards from `from`, that element included. A negative `from` skips the loop and
// gives -1, so callers may pass an index worked out by subtraction without checking it first.
Index subpathMoveBefore(const BezierPath &path, Index from)
{
    for (Index j = from; j >= 0; --j)
        if (path.elementAt(j) == PathElement::MoveTo)
            return j;
    return -1;
}


// Lengths typed below the smallest (negative ones too) give the smallest.
void raiseToSmallest(DetailsFieldEdit &edit, double smallest)
{
    // With a smallest length of 0.5, a typed -3 or 0.2 becomes 0.5 and a typed 4 stays 4. The way
    // back is the identity because the model holds the plain length.
    edit.modelFromKindValue = [smallest](double length) { return std::max(length, smallest); };
    edit.kindValueFromModel = [](double length) { return length; };
}

bool isStraight(PathElement kind)
{
    return kind == PathElement::MoveTo || kind == PathElement::LineTo;
}

// The focus path when its segment from element `segment` is a move or line, then a line.
CLVBezier *focusStraightSegment(const CLVGDetailsDrawer &drawer, Index segment)
{
    // `segment` is the index of the element the segment starts from, one less than the number
    // shown on the page. A line that follows a curve is refused too, since the starting element
    // must itself be a move or a line.
    CLVBezier *graphic = focusPathOfClass(drawer, CLVBezier::staticGraphicClass());
    if (!graphic)
        return nullptr;
    const BezierPath &path = graphic->path();
    // The range test comes first, so that both elementAt calls stay inside the path: a path of
    // four elements allows 0, 1 and 2.
    if (segment < 0 || segment + 1 >= path.elementCount() || !isStraight(path.elementAt(segment))
        || path.elementAt(segment + 1) != PathElement::LineTo)
        return nullptr;
    return graphic;
}

// --- the polygon's sides ---

struct PolygonSide {
    // Elements are a move, n - 1 lines, a close and a move, which is where n + 2 comes from. A
    // square has six: side 2 runs from element 1 to element 2, and side 4 from element 3 back to
    // element 0, because no line is stored for the closing side. A null polygon means that no side
    // was found.
    CLVBezier *polygon = nullptr;
    Index side = 0;  // k, 1-based
    Index sides = 0; // n = element count - 2
    [[nodiscard]] bool isLast() const { return side == sides; }
    [[nodiscard]] Index endElement() const { return isLast() ? 0 : side; }
};

PolygonSide focusPolygonSide(const CLVGDetailsDrawer &drawer)
{
    CLVBezier *polygon = focusPathOfClass(drawer, CLVPolygon::staticGraphicClass());
    if (!polygon)
        return {};
    // A path of two elements or fewer gives no sides, and the range test below then refuses
    // whatever number was read.
    const Index sides = polygon->path().elementCount() - 2;
    // The field shows sides from 1 and the tickled vertex counts from 0, hence the + 1 on the
    // fallback.
    const Index side = detailsSelectionNumber(drawer, "polygonSideNumTextField", polygon->lastTickledVertex() + 1);
    if (side < 1 || side > sides)
        return {};
    return {polygon, side, sides};
}

// Writes a side's new end: for the last side, element 0 and the last element too.
void writeSideEnd(CLVGDetailsDrawer &drawer, const PolygonSide &side, Index element, Point end)
{
    CLVBezier &polygon = *side.polygon;
    BezierPath &path = polygon.bezPath();
    // Comes before the points are written, while the polygon still has its old shape; didChange
    // follows once they are all in place.
    drawer.invalidateGraphic(polygon);
    setElementPoint(path, element, end);
    // The last side ends at the polygon's start, which the final move repeats. In a square these
    // are elements 0 and 5, and leaving one behind would make the stored start differ from its
    // copy.
    if (side.isLast()) {
        setElementPoint(path, 0, end);
        setElementPoint(path, path.elementCount() - 1, end);
    }
    polygon.didChange();
}

// The side's length or angle: applied even within the tolerance, as no step of its own.
DetailsFieldEdit polygonSideEdit(const CLVBezier &polygon, DetailsFieldKind kind, const char *undoName)
{
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = polygon.graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.undoGuarded = true;
    edit.reloadWhenUnchanged = false;
    return edit;
}

void polygonSideEndAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                          DetailsAxis axis)
{
    // Works on elements rather than through focusPolygonSide, as the side number is also the index
    // of the element holding the side's end. In a square, side 2 edits element 2, while side 4
    // falls on the close at 4 and is carried on to the move at 5.
    CLVBezier *polygon = focusPathOfClass(drawer, CLVPolygon::staticGraphicClass());
    if (!polygon)
        return;
    const BezierPath &path = polygon->path();
    const Index count = path.elementCount();
    const Index side = detailsSelectionNumber(drawer, "polygonSideNumTextField", polygon->lastTickledVertex() + 1);
    if (count < 2 || side < 0 || side >= count)
        return;
    Index end = side;
    if (path.elementAt(end) == PathElement::ClosePath)
        ++end;
    // A close that ends the path has no move after it to edit, and a curve is not a polygon side;
    // both leave the polygon untouched.
    if (end >= count || !isStraight(path.elementAt(end)))
        return;
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = polygon->graphicLayer();
    edit.undoName = clvLocalizedString(axis == DetailsAxis::X ? QStringLiteral("Change Side X End")
                                                              : QStringLiteral("Change Side Y End"));
    edit.undoGuarded = true;
    edit.reloadWhenUnchanged = false;
    edit.currentValue = [polygon, end, axis] { return along(detailsElementPoint(polygon->path(), end), axis); };
    edit.apply = [&drawer, polygon, end, axis](double value) {
        BezierPath &points = polygon->bezPath();
        // Read before the write, because the copies are recognised by lying near where this point
        // used to be.
        const Point old = detailsElementPoint(points, end);
        const Point moved = withCoordinate(old, axis, value);
        drawer.invalidateGraphic(*polygon);
        setElementPoint(points, end, moved);
        // The move after a close repeats the subpath's start: the point before the close and the
        // subpath's own move follow it.
        if (points.elementAt(end) == PathElement::MoveTo && end >= 3 && points.elementAt(end - 1) == PathElement::ClosePath) {
            const PathElement before = points.elementAt(end - 2);
            if ((before == PathElement::LineTo || before == PathElement::CurveTo)
                && nearPoint(detailsElementPoint(points, end - 2), old))
                setElementPoint(points, end - 2, moved);
            // With a square's element 5 moved, element 3 is a different corner and stays, while
            // the search from element 2 finds the opening move at 0, which follows. Requiring end
            // >= 3 keeps these indexes from going negative.
            const Index move = subpathMoveBefore(points, end - 3);
            if (move >= 0 && nearPoint(detailsElementPoint(points, move), old))
                setElementPoint(points, move, moved);
        }
        polygon->didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// --- the path segment page ---

Index focusSegmentNumber(const CLVGDetailsDrawer &drawer, const CLVBezier &path)
{
    // A segment's number equals the index of the element it ends at, so the tickled vertex serves
    // as the fallback without an offset, unlike for polygon sides.
    return detailsSelectionNumber(drawer, "pSegNumTextField", path.lastTickledVertex());
}

void pathSegmentPointAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                            DetailsAxis axis, bool end)
{
    CLVBezier *path = focusPathOfClass(drawer, CLVBezier::staticGraphicClass());
    if (!path)
        return;
    const Index segment = focusSegmentNumber(drawer, *path);
    // Segment 3 starts at element 2 and ends at element 3. A number of 0 gives element -1 for the
    // start, which pathSetCoordinate turns away.
    pathSetCoordinate(drawer, axis, end ? segment : segment - 1, 0, input, self);
}

} // namespace

Point detailsElementPoint(const BezierPath &path, Index index)
{
    // Gives the last of the element's points, which for a curve is its end rather than a control.
    // A close has none and yields a default Point, so callers check the kind first wherever a
    // close could turn up.
    Point points[3];
    const PathElement kind = path.elementAt(index, points);
    const int count = pathElementPointCount(kind);
    return count > 0 ? points[count - 1] : Point{};
}

Index detailsSelectionNumber(const CLVGDetailsDrawer &drawer, const char *fieldName, Index fallback)
{
    // Only the page shown: a hidden page's field holds a number of another graphic.
    QStackedWidget *pages = drawer.detailsTabView();
    QWidget *shown = pages ? pages->currentWidget() : nullptr;
    const auto *field = shown ? shown->findChild<QLineEdit *>(QString::fromLatin1(fieldName)) : nullptr;
    if (!field)
        return fallback;
    bool ok = false;
    const double value = field->text().toDouble(&ok);
    return ok && std::isfinite(value) && std::abs(value) < 1e15 ? Index(std::trunc(value)) : fallback;
}

DetailsFieldEdit detailsSelectionEdit(CLVGDetailsDrawer &drawer, CLVBezier &path, const char *undoName,
                                      Index shownOffset, std::function<Index(double)> vertexFor, bool invalidate)
{
    // currentValue and apply both speak in the number shown, which is the vertex plus shownOffset;
    // vertexFor takes such a number to a vertex. The callbacks hold the path and the drawer by
    // reference, so both must outlive the edit.
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = path.graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.reloadAfterChange = true;
    edit.currentValue = [&path, shownOffset] { return double(path.lastTickledVertex() + shownOffset); };
    // Compares vertices and not typed numbers: with side 4 of a square selected, typing 9 leads to
    // the same vertex and is not accepted as a change.
    edit.accepts = [&path, vertexFor](double typed) { return vertexFor(typed) != path.lastTickledVertex(); };
    edit.apply = [&drawer, &path, vertexFor, invalidate](double typed) {
        if (invalidate)
            drawer.invalidateGraphic(path);
        path.setLastTickledVertex(vertexFor(typed));
        path.didChange();
    };
    return edit;
}

Index pathSegmentNumberForEntry(double typed, Index elementCount)
{
    // Numbers past either end wrap round. A path of five elements has segments 1 to 4: 0 or -2
    // gives 4, 5 gives 1, and 2.9 gives 2. The comparison is made in double, so a huge entry is
    // not cast.
    const double t = std::trunc(typed);
    if (t <= 0)
        return elementCount - 1;
    return t < double(elementCount) ? Index(t) : 1;
}

Index polygonSideNumberForEntry(double typed, Index sides)
{
    // Stops at the ends instead of wrapping: with four sides, 0 gives 1, 7 gives 4 and 3.9 gives
    // 3.
    const double t = std::trunc(typed);
    if (t <= 0)
        return 1;
    return t < double(sides) ? Index(t) : sides;
}

void pathSetCoordinate(CLVGDetailsDrawer &drawer, DetailsAxis axis, Index element, int slot, const DetailsFieldInput &input,
                       DetailsFieldActionFunction callingAction)
{
    // `element` is an index into the path and `slot` picks one of that element's points. The focus
    // path is looked up again here, so callers pass numbers and not the graphic they worked them
    // out from.
    CLVBezier *graphic = focusPathOfClass(drawer, CLVBezier::staticGraphicClass());
    if (!graphic)
        return;
    const BezierPath &path = graphic->path();
    const Index count = path.elementCount();
    // The fields clamp their numbers, but an index past the path names no point: nothing changes.
    if (element < 0 || element >= count)
        return;
    const PathElement kind = path.elementAt(element);
    DetailsFieldEdit edit;
    edit.kind = positionKind(axis);
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Curve Point"));
    if (kind != PathElement::ClosePath) {
        // The slot must exist in this kind of element, since both callbacks index its points with
        // it. A wrong slot edits nothing but still sends didChange.
        if (slot < 0 || slot >= pathElementPointCount(kind)) {
            graphic->didChange();
            return;
        }
        edit.currentValue = [graphic, element, slot, axis] {
            return along(graphic->path().elementPoints(element)[std::size_t(slot)], axis);
        };
        edit.apply = [&drawer, graphic, element, slot, axis, kind](double value) {
            BezierPath &points = graphic->bezPath();
            Point stored[3];
            // All of the element's points are read so that the ones not edited go back unchanged.
            // `old` keeps the start as it was for followClosingCopies.
            points.elementAt(element, stored);
            const Point old = stored[slot];
            stored[slot] = withCoordinate(old, axis, value);
            drawer.invalidateGraphic(*graphic);
            points.setElementPoints(element, std::span<const Point>(stored, std::size_t(pathElementPointCount(kind))));
            // Moving the start of a closed subpath alone would pull it away from its closing
            // point, so the copies are moved in the same edit.
            if (kind == PathElement::MoveTo && slot == 0)
                followClosingCopies(points, element, old, stored[0]);
            graphic->didChange();
        };
    } else {
        // A close stands for the start of its subpath, held by the subpath's move; a close that
        // ends the path has no segment after it to show, and changes nothing.
        const Index move = subpathMoveBefore(path, element - 1);
        // For a square's close at element 4 the search from 3 finds the move at 0, and the edit
        // then writes elements 0 and 5.
        if (element + 1 >= count || move < 0) {
            graphic->didChange();
            return;
        }
        edit.reloadWhenUnchanged = false;
        edit.currentValue = [graphic, move, axis] { return along(detailsElementPoint(graphic->path(), move), axis); };
        edit.apply = [&drawer, graphic, move, element, axis](double value) {
            BezierPath &points = graphic->bezPath();
            drawer.invalidateGraphic(*graphic);
            // Each move gets the new value on this axis and keeps its own other coordinate. The
            // following move is written without a nearness test, unlike in followClosingCopies.
            setElementPoint(points, move, withCoordinate(detailsElementPoint(points, move), axis, value));
            if (points.elementAt(element + 1) == PathElement::MoveTo)
                setElementPoint(points, element + 1, withCoordinate(detailsElementPoint(points, element + 1), axis, value));
            graphic->didChange();
        };
    }
    // A false result still sends didChange, as the early returns for a wrong slot or a final close
    // do.
    if (!performDetailsFieldEdit(drawer, input, callingAction, edit))
        graphic->didChange();
}

void setLengthOfSegment(CLVGDetailsDrawer &drawer, Index segment, const DetailsFieldInput &input,
                        DetailsFieldActionFunction callingAction)
{
    // Keeps the start and the direction and moves element segment + 1; points after it stay, so
    // the next segment changes as well. From (1, 1) to (4, 5) the length is 5, and typing 10 puts
    // the end at (7, 9).
    CLVBezier *graphic = focusStraightSegment(drawer, segment);
    if (!graphic)
        return;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Segment Length"));
    raiseToSmallest(edit, drawer.smallestLength());
    edit.currentValue = [graphic, segment] {
        return distanceBetweenPoints(detailsElementPoint(graphic->path(), segment),
                                     detailsElementPoint(graphic->path(), segment + 1));
    };
    edit.apply = [&drawer, graphic, segment](double length) {
        BezierPath &points = graphic->bezPath();
        const Point start = detailsElementPoint(points, segment);
        // Taken before the end is overwritten, as the direction exists only in the two points.
        const double direction = directionOf(start, detailsElementPoint(points, segment + 1));
        drawer.invalidateGraphic(*graphic);
        setElementPoint(points, segment + 1, polarPoint(start, length, direction));
        graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, callingAction, edit);
}

void setAngleOfSegment(CLVGDetailsDrawer &drawer, Index segment, const DetailsFieldInput &input,
                       DetailsFieldActionFunction callingAction)
{
    // Turns the end about the start at its present distance. A segment from (0, 0) to (3, 0) given
    // a quarter turn ends at (0, 3), up to rounding; if the two points coincide, the end stays put
    // for any angle.
    CLVBezier *graphic = focusStraightSegment(drawer, segment);
    if (!graphic)
        return;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Angle;
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Segment Angle"));
    edit.currentValue = [graphic, segment] {
        return directionOf(detailsElementPoint(graphic->path(), segment), detailsElementPoint(graphic->path(), segment + 1));
    };
    edit.apply = [&drawer, graphic, segment](double direction) {
        BezierPath &points = graphic->bezPath();
        const Point start = detailsElementPoint(points, segment);
        const double length = distanceBetweenPoints(start, detailsElementPoint(points, segment + 1));
        drawer.invalidateGraphic(*graphic);
        setElementPoint(points, segment + 1, polarPoint(start, length, direction));
        graphic->didChange();
    };
    performDetailsFieldEdit(drawer, input, callingAction, edit);
}

// --- the path segment page ---

void pSegNumTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *path = focusPathOfClass(drawer, CLVPath::staticGraphicClass());
    if (!path)
        return;
    // The tickled vertex is the segment number itself, hence the offset of 0. The element count is
    // read inside the callback, so the wrap follows the path as it is when the number is
    // converted.
    performDetailsFieldEdit(drawer, input, pSegNumTextFieldAction,
                            detailsSelectionEdit(drawer, *path, "Change Selected Segment", 0, [path](double typed) {
                                return pathSegmentNumberForEntry(typed, path->path().elementCount());
                            }));
}

void pathIndexStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    // A stepper value takes the same route as a typed number, so it wraps too: with four segments,
    // stepping up to 5 selects 1 and stepping down to 0 selects 4.
    pSegNumTextFieldAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

void pSegXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pathSegmentPointAction(drawer, input, pSegXStartTextFieldAction, DetailsAxis::X, false);
}

void pSegYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pathSegmentPointAction(drawer, input, pSegYStartTextFieldAction, DetailsAxis::Y, false);
}

void pSegXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pathSegmentPointAction(drawer, input, pSegXEndTextFieldAction, DetailsAxis::X, true);
}

void pSegYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    pathSegmentPointAction(drawer, input, pSegYEndTextFieldAction, DetailsAxis::Y, true);
}

void pSegLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // The segment functions take the starting element, so number 1 becomes 0. A number of 0
    // becomes -1, which focusStraightSegment refuses.
    if (CLVBezier *path = focusPathOfClass(drawer, CLVBezier::staticGraphicClass()))
        setLengthOfSegment(drawer, focusSegmentNumber(drawer, *path) - 1, input, pSegLengthTextFieldAction);
}

void pSegAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (CLVBezier *path = focusPathOfClass(drawer, CLVBezier::staticGraphicClass()))
        setAngleOfSegment(drawer, focusSegmentNumber(drawer, *path) - 1, input, pSegAngleTextFieldAction);
}

// --- the polygon side page ---

void polygonSideNumTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVBezier *polygon = focusPathOfClass(drawer, CLVPath::staticGraphicClass());
    if (!polygon)
        return;
    // Subtracting 1 takes the clamped side to its vertex, and the offset of 1 passed below adds it
    // back for display: typing 3 tickles vertex 2 and shows 3.
    const auto sideFor = [polygon](double typed) {
        return polygonSideNumberForEntry(typed, polygon->path().elementCount() - 2) - 1;
    };
    performDetailsFieldEdit(drawer, input, polygonSideNumTextFieldAction,
                            detailsSelectionEdit(drawer, *polygon, "Change Selected Side", 1, sideFor, true));
}

void polygonSideStepperAction(CLVGDetailsDrawer &drawer, int value)
{
    // Sides are clamped, so stepping beyond the last side or below the first stays there instead
    // of wrapping.
    polygonSideNumTextFieldAction(drawer, DetailsFieldInput{double(value), std::nullopt});
}

void polygonSideXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Side 1 starts at the opening move, so pathSetCoordinate takes the move after the close along
    // when it lies on the old start. Other sides start at a line's point, which moves alone.
    if (const PolygonSide side = focusPolygonSide(drawer); side.polygon)
        pathSetCoordinate(drawer, DetailsAxis::X, side.side - 1, 0, input, polygonSideXStartTextFieldAction);
}

void polygonSideYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    if (const PolygonSide side = focusPolygonSide(drawer); side.polygon)
        pathSetCoordinate(drawer, DetailsAxis::Y, side.side - 1, 0, input, polygonSideYStartTextFieldAction);
}

void polygonSideXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    polygonSideEndAction(drawer, input, polygonSideXEndTextFieldAction, DetailsAxis::X);
}

void polygonSideYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    polygonSideEndAction(drawer, input, polygonSideYEndTextFieldAction, DetailsAxis::Y);
}

void polygonSideLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const PolygonSide side = focusPolygonSide(drawer);
    if (!side.polygon)
        return;
    // The side's start stays and its end corner moves, which also alters the next side. For side 4
    // of a square, start is 3 and end is 0, so the length is measured to the opening move.
    CLVBezier *polygon = side.polygon;
    const Index start = side.side - 1;
    const Index end = side.endElement();
    DetailsFieldEdit edit = polygonSideEdit(*polygon, DetailsFieldKind::Length, "Change Side Length");
    raiseToSmallest(edit, drawer.smallestLength());
    edit.currentValue = [polygon, start, end] {
        return distanceBetweenPoints(detailsElementPoint(polygon->path(), start), detailsElementPoint(polygon->path(), end));
    };
    edit.apply = [&drawer, side, start, end](double length) {
        const BezierPath &path = side.polygon->path();
        // The start and the direction are copied out before writeSideEnd changes the very path
        // this reference looks at.
        const Point from = detailsElementPoint(path, start);
        const double direction = directionOf(from, detailsElementPoint(path, end));
        writeSideEnd(drawer, side, end, polarPoint(from, length, direction));
    };
    performDetailsFieldEdit(drawer, input, polygonSideLengthTextFieldAction, edit);
}

void polygonSideAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const PolygonSide side = focusPolygonSide(drawer);
    if (!side.polygon)
        return;
    // Turns the side about its start and keeps its length, again moving the corner shared with the
    // next side.
    CLVBezier *polygon = side.polygon;
    const Index start = side.side - 1;
    const Index end = side.endElement();
    DetailsFieldEdit edit = polygonSideEdit(*polygon, DetailsFieldKind::Angle, "Change Side Angle");
    edit.currentValue = [polygon, start, end] {
        return directionOf(detailsElementPoint(polygon->path(), start), detailsElementPoint(polygon->path(), end));
    };
    edit.apply = [&drawer, side, start, end](double direction) {
        const BezierPath &path = side.polygon->path();
        const Point from = detailsElementPoint(path, start);
        const double length = distanceBetweenPoints(from, detailsElementPoint(path, end));
        // For the last side, writeSideEnd puts the turned corner into the closing move as well as
        // element 0.
        writeSideEnd(drawer, side, end, polarPoint(from, length, direction));
    };
    performDetailsFieldEdit(drawer, input, polygonSideAngleTextFieldAction, edit);
}

} // namespace velloran
