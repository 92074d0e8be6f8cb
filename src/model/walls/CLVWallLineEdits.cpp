// The straight wall made into other kinds, cut, doubled and reversed. The conversions are built
// from the wall's outlines, not its centre line, so that what was drawn stays; the closed ones
// take the axis-parallel rectangle of the wall's dominant direction. Every edit answers new
// graphics and leaves the wall as it was.
#include "model/walls/CLVWallLine.h"

#include "attributes/CLVGraphicStyle.h"
#include "geometry/PathQueries.h"
#include "geometry/PathWeld.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/KnifeRoles.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace velloran {

namespace {

// Matches by the address of the class object, so a subclass of kind does not count as kind.
bool isClass(const CLVGraphicClass &graphicClass, const CLVGraphicClass &kind)
{
    return &graphicClass == &kind;
}

// Starts from a copy of the graphic's style, or from a default one when it has none, and can only
// switch drawing off. Asking for the fill of a wall whose style has its fill off therefore still
// gives a style without fill, and convertToPath depends on that when it makes a fill piece only to
// carry an annotation.
std::shared_ptr<const CLVGraphicStyle> styleWith(const CLVGraphic &graphic, bool fill, bool line)
{
    CLVMutableGraphicStyle style = graphic.graphicStyle() ? CLVMutableGraphicStyle(*graphic.graphicStyle())
                                                          : CLVMutableGraphicStyle();
    if (!fill)
        style.setDrawsFill(false);
    if (!line)
        style.setDrawsLine(false);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVPath> pathFromWall(const CLVWallLine &wall, BezierPath path)
{
    // Made through the class so that the wall is taken as the graphic it converts from.
    std::shared_ptr<CLVGraphic> graphic = CLVPath::staticGraphicClass().initWithGraphic(wall);
    std::shared_ptr<CLVPath> made = std::dynamic_pointer_cast<CLVPath>(graphic);
    made->setBezPath(std::move(path));
    made->invalidateBounds();
    return made;
}

// The graphic must already be known to be a wall, since the result of wallGraphicOf is
// dereferenced unchecked; cutWithKnife tests both pieces before it calls this.
CLVWallSpec &specOf(const std::shared_ptr<CLVGraphic> &graphic)
{
    return wallGraphicOf(graphic.get())->mutableWallSpec();
}

} // namespace

// The longer of the two extents decides the direction, and a tie counts as vertical. The slant is
// dropped: the rectangle is centred on the left end's y, or on the top end's x. A wall from (0,0)
// to (100,20) of thickness 10 gives x 0, y -5, width 100, height 10, and the rise of 20 is lost.
Rect CLVWallLine::rectForConversion() const
{
    const double W = wallSpec().wallThickness();
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    if (std::fabs(s.x - e.x) > std::fabs(s.y - e.y)) {
        const Point left = s.x < e.x ? s : e;
        return Rect{std::min(s.x, e.x), left.y - W * 0.5, std::fabs(s.x - e.x), W};
    }
    const Point top = s.y < e.y ? s : e;
    return Rect{top.x - W * 0.5, std::min(s.y, e.y), W, std::fabs(s.y - e.y)};
}

// A wall is never converted to its own class. Pictures are known by a kind fact, so whatever class
// declares it is accepted, while the others must be exactly one of the listed classes.
bool CLVWallLine::acceptsConvertToClass(const CLVGraphicClass &target) const
{
    if (&target == &graphicClass())
        return false;
    if (target.declaresKindFact(KindFact::Picture))
        return true;
    for (const CLVGraphicClass *kind :
         {&CLVLine::staticGraphicClass(), &CLVPath::staticGraphicClass(), &CLVBezier::staticGraphicClass(),
          &CLVContinuousBezier::staticGraphicClass(), &CLVPolygon::staticGraphicClass(), &CLVRotatedRect::staticGraphicClass(),
          &CLVRectangle::staticGraphicClass(), &CLVGroup::staticGraphicClass()}) {
        if (isClass(target, *kind))
            return true;
    }
    return false;
}

// The branches must keep step with the list in acceptsConvertToClass. A class accepted there but
// given no branch here falls through to the last loop and is made from the path pieces, as the
// Bezier kinds are.
CLVGraphic::GraphicList CLVWallLine::convertToClass(const CLVGraphicClass &target)
{
    if (!acceptsConvertToClass(target))
        return {};
    if (target.declaresKindFact(KindFact::Picture))
        return CLVWallPath::convertToClass(target);
    if (isClass(target, CLVLine::staticGraphicClass()))
        return convertToLine();
    if (isClass(target, CLVPath::staticGraphicClass()))
        return convertToPath();
    if (isClass(target, CLVPolygon::staticGraphicClass()))
        return convertToPolygon();
    if (isClass(target, CLVRotatedRect::staticGraphicClass()))
        return convertToRotatedRect();
    if (isClass(target, CLVRectangle::staticGraphicClass()))
        return convertToRect();
    if (isClass(target, CLVGroup::staticGraphicClass()))
        return CLVGroup::groupPaths(convertToPath());
    // The Bezier kinds: each piece of the path conversion as that kind.
    GraphicList converted;
    for (const std::shared_ptr<CLVGraphic> &piece : convertToPath()) {
        const GraphicList made = piece->convertToClass(target);
        converted.insert(converted.end(), made.begin(), made.end());
    }
    return converted;
}

// Each run of the stroke outline between two moveTos is first made a path without fill, and the
// path's own conversion then splits it into lines. A wall closed all round skips the outline and
// takes the four sides of its rectangle.
CLVGraphic::GraphicList CLVWallLine::convertToLine()
{
    if (closedWallPath())
        return convertToLinesAllClosed();
    GraphicList lines;
    for (BezierPath &piece : breakAppartMoveTos(wallStrokePath())) {
        std::shared_ptr<CLVPath> path = pathFromWall(*this, std::move(piece));
        path->setGraphicStyle(styleWith(*this, false, true));
        const GraphicList made = path->convertToClass(CLVLine::staticGraphicClass());
        lines.insert(lines.end(), made.begin(), made.end());
    }
    return lines;
}

CLVGraphic::GraphicList CLVWallLine::convertToLinesAllClosed()
{
    const Rect r = rectForConversion();
    const Point corners[] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    GraphicList lines;
    for (int i = 0; i < 4; ++i) {
        auto line = std::make_shared<CLVLine>(*this);
        BezierPath edge;
        edge.moveTo(corners[i]);
        // The modulo brings the fourth edge back to the first corner: i = 3 joins corner 3 to
        // corner 0.
        edge.lineTo(corners[(i + 1) % 4]);
        line->setBezPath(std::move(edge));
        line->invalidateBounds();
        lines.push_back(line);
    }
    return lines;
}

// There are three outcomes. A closed wall gives one rectangle outline; one whose outline is a
// single open run gives one path, which keeps the wall's style for both fill and stroke; in the
// remaining cases the strokes become separate paths without fill, and the fill, if needed, a path
// of its own without stroke.
CLVGraphic::GraphicList CLVWallLine::convertToPath()
{
    if (closedWallPath())
        return convertToPathAllClosed();
    if (openSingleWallPath())
        return {pathFromWall(*this, cleanStraightLegs(cleanMoveTos(wallStrokePath())))};
    GraphicList paths;
    for (BezierPath &piece : breakAppartMoveTos(wallStrokePath())) {
        std::shared_ptr<CLVPath> path = pathFromWall(*this, std::move(piece));
        // The annotation is hidden on every stroke piece so that its text is not repeated; it is
        // left as it is on the fill piece alone.
        if (CLVAnnotation *annotation = path->annotation())
            annotation->setAnnotationShow(false);
        path->setGraphicStyle(styleWith(*this, false, true));
        paths.push_back(path);
    }
    const CLVGraphicStyle *style = graphicStyle().get();
    // An annotation in use calls for the fill piece even when the wall paints no fill, because the
    // stroke pieces have theirs hidden.
    if ((style && style->drawsFill()) || annotationInUse()) {
        std::shared_ptr<CLVPath> fill = pathFromWall(*this, wallFillPath());
        fill->setGraphicStyle(styleWith(*this, true, false));
        // Painted in the order the wall drew them: a stroke in front comes after the fill.
        if (style && style->strokePosition() == StrokePosition::Front)
            paths.insert(paths.begin(), fill);
        else
            paths.push_back(fill);
    }
    return paths;
}

// The outline returns to its first corner with a lineTo and has no ClosePath element, so it holds
// five elements.
CLVGraphic::GraphicList CLVWallLine::convertToPathAllClosed()
{
    const Rect r = rectForConversion();
    BezierPath outline;
    outline.moveTo({r.minX(), r.minY()});
    outline.lineTo({r.maxX(), r.minY()});
    outline.lineTo({r.maxX(), r.maxY()});
    outline.lineTo({r.minX(), r.maxY()});
    outline.lineTo({r.minX(), r.minY()});
    return {pathFromWall(*this, std::move(outline))};
}

// An end counts as closed only when both its corners are butt. With both ends closed, or neither,
// the polygon is the plain rectangle; with just one closed, it follows the stroke outline.
CLVGraphic::GraphicList CLVWallLine::convertToPolygon()
{
    auto polygon = std::make_shared<CLVPolygon>(*this);
    const CLVWallSpec &spec = wallSpec();
    const bool startClosed = spec.startLeftWallCornerShape() == kWallCornerButt && spec.startRightWallCornerShape() == kWallCornerButt;
    const bool endClosed = spec.endLeftWallCornerShape() == kWallCornerButt && spec.endRightWallCornerShape() == kWallCornerButt;
    if (startClosed == endClosed) {
        polygon->setBezPath(BezierPath::withRect(rectForConversion()));
    } else {
        // The closed end comes last, so that the two faces join there into one line.
        std::shared_ptr<CLVGraphic> source = shared_from_this();
        // source owns the reversed wall while its outline is read below; a raw pointer alone would
        // dangle.
        if (startClosed)
            source = reversePath();
        auto *wall = graphicOfKind<CLVWallLine>(source.get());
        polygon->setBezPath(cleanStraightLegs(cleanMoveTos(wall->wallStrokePath())));
    }
    polygon->invalidateBounds();
    return {polygon};
}

// The longer side is stored as the width, and the angle turns it upright where needed. A wall from
// (0,0) to (0,100) of thickness 10 has a rectangle 10 wide and 100 high, and becomes width 100,
// height 10, angle pi/2, centre (0,50). A wall thicker than it is long swaps its sides in the same
// way. The size, angle and centre are set before bezCreate is called.
CLVGraphic::GraphicList CLVWallLine::convertToRotatedRect()
{
    auto rotated = std::make_shared<CLVRotatedRect>(*this);
    const Rect r = rectForConversion();
    if (r.width() > r.height()) {
        rotated->setWidthRotatedRect(r.width());
        rotated->setHeightRotatedRect(r.height());
        rotated->setAngleRotatedRect(0);
    } else {
        rotated->setWidthRotatedRect(r.height());
        rotated->setHeightRotatedRect(r.width());
        rotated->setAngleRotatedRect(std::numbers::pi / 2);
    }
    rotated->setCenterRotatedRect(r.center());
    rotated->bezCreate();
    rotated->invalidateBounds();
    return {rotated};
}

CLVGraphic::GraphicList CLVWallLine::convertToRect()
{
    auto rectangle = std::make_shared<CLVRectangle>(*this);
    rectangle->bezCreateWithRect(rectForConversion());
    rectangle->invalidateBounds();
    return {rectangle};
}

// A graphic without the knife role cuts nothing, and the answer is then this wall itself, not a
// copy.
CLVGraphic::GraphicList CLVWallLine::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return {shared_from_this()};
    GraphicList pieces = cutToHeadClass(graphicClass(), graphicClass(), cutter->knifeCut());
    // The pieces are walls of this wall's settings, each keeping the corners of the end it has.
    for (const std::shared_ptr<CLVGraphic> &piece : pieces) {
        // This wall may itself be in the list and already has these settings, so it is passed
        // over. The settings are copied before the corners are opened below, as the copy would
        // otherwise overwrite the open corners.
        if (CLVWallPath *wall = wallGraphicOf(piece.get()); wall && wall != this)
            wall->setWallSpec(wallSpec());
    }
    if (pieces.size() > 1 && wallGraphicOf(pieces[0].get()) && wallGraphicOf(pieces[1].get())) {
        // The cut opens the corners on both sides of it.
        specOf(pieces[0]).setEndLeftWallCornerShape(kWallCornerOpen);
        specOf(pieces[0]).setEndRightWallCornerShape(kWallCornerOpen);
        specOf(pieces[1]).setStartLeftWallCornerShape(kWallCornerOpen);
        specOf(pieces[1]).setStartRightWallCornerShape(kWallCornerOpen);
        pieces[0]->didChange();
        pieces[1]->didChange();
    }
    return pieces;
}

// Splits the wall at its midpoint into two copies: from (0,0) to (10,0) come (0,0)-(5,0) and
// (5,0)-(10,0). The outer corners keep their shapes and the four that meet in the middle are
// opened, so no end line is drawn across the split. A path with fewer than two elements gives an
// empty list.
CLVGraphic::GraphicList CLVWallLine::doubleVertices()
{
    if (path().elementCount() < 2)
        return {};
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    const Point m{(s.x + e.x) * 0.5, (s.y + e.y) * 0.5};
    std::shared_ptr<CLVGraphic> first = copyWithZone();
    std::shared_ptr<CLVGraphic> second = copyWithZone();
    auto *head = graphicOfKind<CLVWallLine>(first.get());
    auto *tail = graphicOfKind<CLVWallLine>(second.get());
    if (!head || !tail)
        return {};
    // Element 1 is the wall's end and element 0 its start, so the head has its end moved and the
    // tail its start.
    head->bezPath().setElementPoints(1, std::span<const Point>(&m, 1));
    head->mutableWallSpec().setEndLeftWallCornerShape(kWallCornerOpen);
    head->mutableWallSpec().setEndRightWallCornerShape(kWallCornerOpen);
    tail->bezPath().setElementPoints(0, std::span<const Point>(&m, 1));
    tail->mutableWallSpec().setStartLeftWallCornerShape(kWallCornerOpen);
    tail->mutableWallSpec().setStartRightWallCornerShape(kWallCornerOpen);
    for (CLVWallLine *wall : {head, tail}) {
        wall->invalidateBounds();
        wall->didChange();
    }
    return {first, second};
}

// Seen from the other direction, left becomes right as well as start becoming end. A butt corner
// at the start left is therefore found at the end right afterwards. The answer is null when the
// class does not make a straight wall.
std::shared_ptr<CLVGraphic> CLVWallLine::reversePath()
{
    std::shared_ptr<CLVGraphic> made = graphicClass().initWithGraphic(*this);
    CLVWallLine *wall = graphicOfKind<CLVWallLine>(made.get());
    if (!wall)
        return nullptr;
    // The qualifier is needed, because inside the class this method's own name hides the free
    // function.
    wall->setBezPath(velloran::reversePath(path()));
    // Each end's corners, match points and joined flag go with it, side for side.
    const CLVWallSpec &from = wallSpec();
    // Every swap reads from the untouched original and writes to the copy. Reading from the copy
    // would pick up values already replaced. What has no side or end, such as the thickness, comes
    // over with the copy.
    CLVWallSpec spec = from;
    spec.setStartLeftWallCornerShape(from.endRightWallCornerShape());
    spec.setEndLeftWallCornerShape(from.startRightWallCornerShape());
    spec.setStartRightWallCornerShape(from.endLeftWallCornerShape());
    spec.setEndRightWallCornerShape(from.startLeftWallCornerShape());
    spec.setStartLeftWallMatchPoint(from.endRightWallMatchPoint());
    spec.setEndLeftWallMatchPoint(from.startRightWallMatchPoint());
    spec.setStartRightWallMatchPoint(from.endLeftWallMatchPoint());
    spec.setEndRightWallMatchPoint(from.startLeftWallMatchPoint());
    spec.setStartMated(from.endMated());
    spec.setEndMated(from.startMated());
    spec.setStartWallJoinStyle(from.endWallJoinStyle());
    spec.setEndWallJoinStyle(from.startWallJoinStyle());
    wall->setWallSpec(spec);
    wall->invalidateBounds();
    wall->didChange();
    return made;
}

} // namespace velloran
