/*
 * Reads the simple DXF entities, writes lines, circles and ellipses back as pairs, and builds the
 * graphics that stand for them. Constructors that take pairs load the codes and bring circles,
 * arcs, traces and solids out of their extrusion plane, so the fields hold DXF units in the
 * drawing's own axes. crosslink then derives document values beside them without changing them,
 * and clvGraphicWithZone builds from those, so it has to come after crosslink. dxfBounds works
 * from the DXF values alone. Arcs build on the circle's class and take its centre, radius and
 * crosslink.
 */
#include "formats/dxf/entities/DXFSimpleEntities.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Used directly as a document length, without clvLength, so a point's circle does not grow or
// shrink with the drawing's scale.
constexpr double kDXFPointDiameter = 0.1;
// A full turn in radians, the unit of an ellipse's parameters; ARC angles are in degrees.
constexpr double kDXFFullEllipseParameter = 6.283185307179586;
// An ellipse parameter this close to 0 or to a full turn starts or ends the whole curve.
constexpr double kDXFEllipseParameterTolerance = 0.0001;
// A major axis end whose x and y both exceed this in magnitude turns the ellipse.
constexpr double kDXFEllipseAxisTolerance = 0.00001;

// The rectangle reaches half the side each way: centre (5, 5) and side 4 give a corner at (3, 3)
// and a size of 4 by 4.
Rect squareAround(Point centre, double side)
{
    return Rect(centre.x - side / 2, centre.y - side / 2, side, side);
}

// The subclass marker of an exported kind, made once for the process.
const DXFLinePair *subclassPair(const char *name)
{
    // These live as long as the process, so the lists can hold their addresses without the arena
    // owning them, unlike the value pairs, which are added to the arena.
    static const DXFLinePair line = DXFLinePair::string(100, QStringLiteral("AcDbLine"));
    static const DXFLinePair circle = DXFLinePair::string(100, QStringLiteral("AcDbCircle"));
    static const DXFLinePair ellipse = DXFLinePair::string(100, QStringLiteral("AcDbEllipse"));
    // The letter after the four of "AcDb" tells the names apart. Any name with neither L nor C
    // there gets the ellipse's marker, so a further kind needs a case of its own.
    switch (name[4]) {
    case 'L':
        return &line;
    case 'C':
        return &circle;
    default:
        return &ellipse;
    }
}

} // namespace

// --- LINE ---

DXFLineEntity::DXFLineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    loadValue(&xEnd_, 11, true);
    loadValue(&yEnd_, 21, true);
    loadValue(&zEnd_, 31, false);
}

DXFLineEntity::DXFLineEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double xEnd,
                             double yEnd)
    : DXFEntity(arena, std::move(graphic), x, y), xEnd_(xEnd), yEnd_(yEnd)
{
}

void DXFLineEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairList &pairs = mutablePairs();
    // The marker goes in ahead of the position and the end, as a DXF subclass marker introduces
    // the codes that belong to it.
    pairs.push_back(subclassPair("AcDbLine"));
    loadEntityPositionLinePairs();
    pairs.push_back(arena().add(DXFLinePair::real(11, xEnd_)));
    pairs.push_back(arena().add(DXFLinePair::real(21, yEnd_)));
    pairs.push_back(arena().add(DXFLinePair::real(31, 0.0)));
}

void DXFLineEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    // The document copy of the end, used by the graphic. xEnd_ and yEnd_ stay in DXF units for the
    // bounds and for export.
    endPt_ = context.clvPoint(xEnd_, yEnd_);
}

std::shared_ptr<CLVGraphic> DXFLineEntity::clvGraphicWithZone()
{
    auto line = std::make_shared<CLVLine>();
    styleBuiltGraphic(*line);
    // Room for its two elements at once: a drawing of many lines makes no growth copies.
    BezierPath path;
    path.reserveElements(2, 2);
    path.moveTo(positionPt());
    path.lineTo(endPt_);
    line->setBezPath(std::move(path));
    line->invalidateBounds();
    return keepBuiltGraphic(std::move(line));
}

Rect DXFLineEntity::dxfBounds() const
{
    // The smaller of each pair is taken, so the size is never negative whichever way the line
    // runs: (5, 1) to (2, 4) gives a box at (2, 1) of 3 by 3.
    const double left = std::min(xPosition(), xEnd_);
    const double bottom = std::min(yPosition(), yEnd_);
    return Rect(left, bottom, std::max(xPosition(), xEnd_) - left, std::max(yPosition(), yEnd_) - bottom);
}

// --- POINT ---

DXFPointEntity::DXFPointEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
}

std::shared_ptr<CLVGraphic> DXFPointEntity::clvGraphicWithZone()
{
    auto circle = std::make_shared<CLVCircle>();
    styleBuiltGraphic(*circle);
    circle->bezCreateWithRect(squareAround(positionPt(), kDXFPointDiameter));
    circle->invalidateBounds();
    return keepBuiltGraphic(std::move(circle));
}

// --- CIRCLE ---

DXFCircleEntity::DXFCircleEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    loadValue(&dxfRadius_, 40, true);
    // A negative radius is taken by its size, so the stored value is never below 0 for a circle or
    // arc that was read.
    dxfRadius_ = std::abs(dxfRadius_);
    // The centre is written in the plane of the extrusion direction (a mirrored circle's x the
    // other way); a circle in a plane tilted off the drawing's is drawn at its centre's place.
    placePositionInDrawingPlane(readExtrusion());
}

DXFCircleEntity::DXFCircleEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double radius)
    : DXFEntity(arena, std::move(graphic), x, y), dxfRadius_(radius)
{
}

void DXFCircleEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairList &pairs = mutablePairs();
    pairs.push_back(subclassPair("AcDbCircle"));
    loadEntityPositionLinePairs();
    pairs.push_back(arena().add(DXFLinePair::real(40, dxfRadius_)));
}

void DXFCircleEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    // The converted length is made positive too, so a conversion that flips the sign cannot give
    // the square in clvGraphicWithZone a negative side.
    clvRadius_ = std::abs(context.clvLength(dxfRadius_));
}

std::shared_ptr<CLVGraphic> DXFCircleEntity::clvGraphicWithZone()
{
    auto circle = std::make_shared<CLVCircle>();
    styleBuiltGraphic(*circle);
    circle->bezCreateWithRect(squareAround(positionPt(), 2 * clvRadius_));
    circle->invalidateBounds();
    return keepBuiltGraphic(std::move(circle));
}

Rect DXFCircleEntity::dxfBounds() const
{
    // Taken by size again because the export constructor stores its radius as given. An arc
    // inherits these bounds and so answers for its whole circle: a quarter arc of radius 5 about
    // (0, 0) still gives a box at (-5, -5) of 10 by 10.
    const double radius = std::abs(dxfRadius_);
    return Rect(xPosition() - radius, yPosition() - radius, 2 * radius, 2 * radius);
}

// --- ARC ---

DXFArcEntity::DXFArcEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFCircleEntity(pairs, index, arena)
{
    // The base constructor has already placed the centre in the drawing, so only the angles are
    // left to convert here.
    loadValue(&startAngle_, 50, true);
    loadValue(&endAngle_, 51, true);
    // The angles turn counter-clockwise in the arc's plane: seen from above a mirrored plane,
    // the arc runs clockwise from its start, which is counter-clockwise from its end.
    const DXFExtrusion plane = readExtrusion();
    if (!plane.isDrawingPlane()) {
        // Both angles are converted before either is stored, since a mirrored plane swaps them.
        // With x turned the other way, 0 and 90 degrees become 180 and 90, and the swap makes that
        // an arc from 90 to 180.
        const double start = degreesFromRadians(plane.worldAngle(radiansFromDegrees(startAngle_)));
        const double end = degreesFromRadians(plane.worldAngle(radiansFromDegrees(endAngle_)));
        startAngle_ = plane.mirrors() ? end : start;
        endAngle_ = plane.mirrors() ? start : end;
    }
}

std::shared_ptr<CLVGraphic> DXFArcEntity::clvGraphicWithZone()
{
    auto arc = std::make_shared<CLVArc>();
    styleBuiltGraphic(*arc);
    arc->setCenterArc(positionPt());
    // Set by the circle's crosslink, as the arc has none of its own.
    arc->setRadiusArc(clvRadius());
    arc->setClockwiseArc(false);
    // Converted to radians and reversed only on the way into the graphic; startAngle and endAngle
    // go on answering in DXF degrees.
    arc->setStartAngleArc(reverseAngle(radiansFromDegrees(startAngle_)));
    arc->setEndAngleArc(reverseAngle(radiansFromDegrees(endAngle_)));
    arc->bezCreate();
    arc->invalidateBounds();
    return keepBuiltGraphic(std::move(arc));
}

// --- ELLIPSE ---

DXFEllipseEntity::DXFEllipseEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena), endAngle_(kDXFFullEllipseParameter)
{
    loadValue(&xRelativeEndMajorAxis_, 11, false);
    loadValue(&yRelativeEndMajorAxis_, 21, false);
    loadValue(&ratioMinorToMajor_, 40, false);
    bool hasStart = loadValue(&startAngle_, 41, false);
    bool hasEnd = loadValue(&endAngle_, 42, false);
    // The centre and axis are in the drawing's coordinates, but the parameters turn about the
    // extrusion direction: seen from above a mirrored one the curve runs the other way, its
    // minor axis on the other side, which is the curve from -end to -start.
    if (readExtrusion().mirrors() && (hasStart || hasEnd)) {
        // The mirrored range is taken from a full turn to keep it within 0 to 2 pi: 0 to pi / 2
        // becomes 3 pi / 2 to 2 pi. A whole curve stays 0 to 2 pi. Both flags are then set,
        // because each new end comes from the other old one.
        const double start = hasStart ? startAngle_ : 0;
        const double end = hasEnd ? endAngle_ : kDXFFullEllipseParameter;
        startAngle_ = kDXFFullEllipseParameter - end;
        endAngle_ = kDXFFullEllipseParameter - start;
        hasStart = hasEnd = true;
    }
    // The tolerance lets a rounded full turn count as whole: an end of 6.28318 is about 0.000005
    // short and gives no arc, while an end of 3.14159 does.
    isArcEllipse_ = (hasStart && std::abs(startAngle_) > kDXFEllipseParameterTolerance)
                    || (hasEnd && std::abs(endAngle_ - kDXFFullEllipseParameter) > kDXFEllipseParameterTolerance);
    // An arc counts as turned even along an axis, because crosslink works out rotationAngle_ only
    // under this flag and the arc graphic needs it. For a whole ellipse, a major axis of (3, 3) is
    // turned and one of (0, 3) is not.
    isRotatedEllipse_ = isArcEllipse_
                        || (std::abs(xRelativeEndMajorAxis_) > kDXFEllipseAxisTolerance
                            && std::abs(yRelativeEndMajorAxis_) > kDXFEllipseAxisTolerance);
}

DXFEllipseEntity::DXFEllipseEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double xEnd,
                                   double yEnd, double ratio, double startAngle, double endAngle)
    : DXFEntity(arena, std::move(graphic), x, y), xRelativeEndMajorAxis_(xEnd), yRelativeEndMajorAxis_(yEnd),
      ratioMinorToMajor_(ratio), startAngle_(startAngle), endAngle_(endAngle)
{
}

void DXFEllipseEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairList &pairs = mutablePairs();
    pairs.push_back(subclassPair("AcDbEllipse"));
    loadEntityPositionLinePairs();
    // Written in the order of their codes, the axis end still relative to the centre and the
    // parameters in radians.
    for (const auto &[code, value] : {std::pair{11, xRelativeEndMajorAxis_}, std::pair{21, yRelativeEndMajorAxis_},
                                      std::pair{40, ratioMinorToMajor_}, std::pair{41, startAngle_}, std::pair{42, endAngle_}})
        pairs.push_back(arena().add(DXFLinePair::real(code, value)));
}

void DXFEllipseEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    // The axis end is stored relative to the centre, so it is added to the centre before clvPoint,
    // which converts places and not offsets.
    clvEndMajorAxis_ = context.clvPoint(xPosition() + xRelativeEndMajorAxis_, yPosition() + yRelativeEndMajorAxis_);
    if (isRotatedEllipse_)
        rotationAngle_ = angleBetweenPoints(positionPt(), clvEndMajorAxis_);
}

std::shared_ptr<CLVGraphic> DXFEllipseEntity::clvGraphicWithZone()
{
    const Point centre = positionPt();
    if (isArcEllipse_) {
        auto arc = std::make_shared<CLVArc>();
        arc->setCenterArc(centre);
        // The radius is half the major axis, and the pair of axes below gives the minor one as a
        // share of it.
        arc->setRadiusArc(distanceBetweenPoints(centre, clvEndMajorAxis_));
        arc->setAxesArc(Point{1.0, ratioMinorToMajor_});
        arc->setOrientationArc(rotationAngle_);
        // Already radians, so there is no conversion from degrees as there is for an ARC.
        arc->setStartAngleArc(reverseAngle(startAngle_));
        arc->setEndAngleArc(reverseAngle(endAngle_));
        arc->bezCreate();
        styleBuiltGraphic(*arc);
        arc->invalidateBounds();
        return keepBuiltGraphic(std::move(arc));
    }
    if (isRotatedEllipse_) {
        auto oval = std::make_shared<CLVRotatedOval>();
        // The full axis, twice the distance from centre to end: a distance of 5 with a ratio of
        // 0.4 gives 10 by 4.
        const double width = 2 * distanceBetweenPoints(centre, clvEndMajorAxis_);
        oval->setCenterRotatedRect(centre);
        oval->setAngleRotatedRect(angleBetweenPoints(centre, clvEndMajorAxis_));
        oval->setWidthRotatedRect(width);
        oval->setHeightRotatedRect(width * ratioMinorToMajor_);
        oval->bezCreate();
        styleBuiltGraphic(*oval);
        oval->invalidateBounds();
        return keepBuiltGraphic(std::move(oval));
    }
    // An axis-parallel full ellipse. Its annotation is hidden as every other built graphic's is:
    // an oval that showed one would be the only DXF graphic to.
    auto oval = std::make_shared<CLVOval>();
    styleBuiltGraphic(*oval);
    const double dx = std::abs(centre.x - clvEndMajorAxis_.x);
    const double dy = std::abs(centre.y - clvEndMajorAxis_.y);
    // The longer of the two distances tells which way the major axis lies, and the ratio shortens
    // the other side. An end 5 above the centre with a ratio of 0.4 gives dx 0 and dy 5, so 4 wide
    // and 10 high.
    const Size size = dy < dx ? Size{2 * dx, 2 * dx * ratioMinorToMajor_} : Size{2 * dy * ratioMinorToMajor_, 2 * dy};
    oval->bezCreateWithRect(Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
    oval->invalidateBounds();
    return keepBuiltGraphic(std::move(oval));
}

Rect DXFEllipseEntity::dxfBounds() const
{
    const double a = std::abs(xRelativeEndMajorAxis_);
    const double b = std::abs(yRelativeEndMajorAxis_);
    const double x = xPosition();
    const double y = yPosition();
    if (isArcEllipse_ || isRotatedEllipse_) {
        // A square on the full major axis, which holds the ellipse at any angle while the ratio is
        // at most 1. It is roomier than the curve: an axis of (3, 4) gives half 5 and a box of 10
        // by 10, for a short arc too.
        const double half = std::hypot(a, b);
        return Rect(x - half, y - half, 2 * half, 2 * half);
    }
    // Without a turn the box fits the curve: an axis of (5, 0) with a ratio of 0.4 reaches 5 to
    // each side and 2 up and down.
    if (a > b)
        return Rect(x - a, y - ratioMinorToMajor_ * a, 2 * a, 2 * ratioMinorToMajor_ * a);
    return Rect(x - ratioMinorToMajor_ * b, y - b, 2 * ratioMinorToMajor_ * b, 2 * b);
}

// --- TRACE, SOLID ---

DXFTraceEntity::DXFTraceEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    // The first corner is the entity's position; the loop reads the others from codes 11, 21, 31,
    // then 12, 22, 32, then 13, 23, 33.
    double ocs[4][3] = {{xPosition(), yPosition(), zPosition()}, {}, {}, {}};
    for (int corner = 0; corner < 3; ++corner) {
        loadValue(&ocs[corner + 1][0], 11 + corner, true);
        loadValue(&ocs[corner + 1][1], 21 + corner, true);
        loadValue(&ocs[corner + 1][2], 31 + corner, false);
    }
    // The corners are written in the plane of the extrusion direction.
    const DXFExtrusion plane = readExtrusion();
    for (int corner = 0; corner < 4; ++corner) {
        const double *p = ocs[corner];
        // The z goes in as well, since in a tilted plane it shifts where the corner falls in x and
        // y.
        corners_[std::size_t(corner)] = plane.world(p[0], p[1], p[2]);
    }
}

void DXFTraceEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    const auto document = [&context](Point p) { return context.clvPoint(p.x, p.y); };
    // The last two corners change places. A unit square filed as (0, 0), (1, 0), (0, 1), (1, 1) is
    // outlined (0, 0), (1, 0), (1, 1), (0, 1); in the file's order two of its sides would cross.
    outline_ = {document(corners_[0]), document(corners_[1]), document(corners_[3]), document(corners_[2])};
}

std::shared_ptr<CLVGraphic> DXFTraceEntity::clvGraphicWithZone()
{
    auto shape = std::make_shared<CLVPolygon>();
    styleBuiltFill(*shape);
    BezierPath path;
    path.moveTo(outline_[0]);
    for (std::size_t i = 1; i < outline_.size(); ++i) {
        // A corner equal to the one before adds no side. A triangle files its third corner twice,
        // those two are neighbours in outline_, and the path closes after three.
        if (outline_[i] != outline_[i - 1])
            path.lineTo(outline_[i]);
    }
    path.closePath();
    shape->setBezPath(std::move(path));
    shape->invalidateBounds();
    return keepBuiltGraphic(std::move(shape));
}

Rect DXFTraceEntity::dxfBounds() const
{
    // Seeded from the first corner rather than from 0, so the origin is not drawn into the box.
    // The order of the corners does not matter here.
    double minX = corners_[0].x;
    double maxX = minX;
    double minY = corners_[0].y;
    double maxY = minY;
    for (const Point corner : corners_) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- SHAPE ---

DXFShapeEntity::DXFShapeEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    // The values are only stored: the class has no accessors for them and no crosslink or graphic
    // of its own.
    loadValue(&sizeShape_, 40, true);
    loadValue(&rotationAngleShape_, 50, false);
    loadValue(&relativeXScaleShape_, 41, false);
    loadValue(&obliqueAngleShape_, 51, false);
    loadString(&nameShape_, 2, true);
}

} // namespace velloran
