/*
 * Turns four stored parameters, the centre, the angle in radians, the width and the height, into
 * the outline of a turned rectangle or oval, and copies, saves and loads them.
 * masterRotatedRectPath draws the outline about the origin and bezCreate turns and moves it into
 * place, so the oval replaces only the first of the two. A change of size or angle shows once
 * bezCreate has run, and invalidateBounds follows it so that bounds of the former shape are not
 * used. Loading takes the path and the parameters side by side and sets a flag that shields the
 * loaded path from the next bezCreate.
 */
#include "model/shapes/CLVRotatedRect.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "geometry/PathSampling.h"
#include "geometry/PathWeld.h"
#include "model/hosts/CursorKind.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/ShapeLocks.h"

#include <cmath>

namespace velloran {

namespace {

// These spellings are the storage format: propertyListWith writes them and
// loadPropertyListRepresentation looks them up, so after a renaming the values of stored graphics
// would count as missing.
constexpr char kCenterRotatedRectKey[] = "CenterRotatedRect";
constexpr char kAngleRotatedRectKey[] = "AngleRotatedRect";
constexpr char kWidthRotatedRectKey[] = "WidthRotatedRect";
constexpr char kHeightRotatedRectKey[] = "HeightRotatedRect";

QString rotatedRectKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A stored number; none when the key is missing or holds no finite number.
std::optional<double> rotatedRectNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(rotatedRectKey(key));
    if (value.isNone())
        return std::nullopt;
    const double number = plistDoubleValue(value);
    // A NaN or an infinity would spread through bezCreate into the outline's points, so it is
    // treated as absent and the caller keeps the value it has.
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

CLVRotatedRect::CLVRotatedRect()
{
    turnCenterLockOn(*this);
}

// Only the CLVBezier part is built from the source. The angle and the sides start at 0 even if the
// source is a turned rectangle itself, so the caller has to supply them.
CLVRotatedRect::CLVRotatedRect(const CLVGraphic &source) : CLVBezier(source)
{
    turnCenterLockOn(*this);
}


namespace {

// A turned shape made from another graphic's bounds under a transform without skew.
template <class Kind>
std::shared_ptr<CLVGraphic> rotatedWithGraphicTransform(const CLVGraphic &source, const CLVAffineTrans &transform)
{
    const Rect bounds = const_cast<CLVGraphic &>(source).hiddenBounds();
    auto made = std::make_shared<Kind>(source);
    made->placeBoxUnderTransform(bounds, transform);
    return made;
}

} // namespace

void CLVRotatedRect::fillDefaultBounds(const Rect &bounds, double degrees)
{
    // Only the width decides on the default size: bounds 0 wide and 50 high become 140 by 75 from
    // the same origin, while bounds 50 wide and 0 high keep their height of 0.
    Rect r = bounds;
    if (r.width() == 0)
        r = {r.origin.x, r.origin.y, kDefaultWidth, kDefaultHeight};
    // A stroke lies half outside its outline, so each side moves in by half the line width. Bounds
    // of 100 by 60 with a line of 4 give an outline of 96 by 56 about the same centre.
    if (const auto &style = graphicStyle(); style && style->drawsLine())
        r = rectInset(r, style->lineWidth() / 2, style->lineWidth() / 2);
    center_ = r.center();
    angle_ = radiansFromDegrees(degrees);
    width_ = r.width();
    height_ = r.height();
    bezCreate();
    invalidateBounds();
}

void CLVRotatedRect::placeBoxUnderTransform(const Rect &box, const CLVAffineTrans &transform)
{
    // The matrix rows are the images of the unit x and y vectors; the translation affects only the
    // centre. For a quarter turn that doubles, with rows (0, 2) and (-2, 0), a box of 30 by 10
    // becomes 60 by 20 at 90 degrees.
    const Point xAxis{transform.m11, transform.m12};
    const Point yAxis{transform.m21, transform.m22};
    center_ = transform.transformPoint(box.center());
    width_ = box.width() * std::hypot(xAxis.x, xAxis.y);
    height_ = box.height() * std::hypot(yAxis.x, yAxis.y);
    angle_ = normalizeAngle(std::atan2(xAxis.y, xAxis.x));
    bezCreate();
    invalidateBounds();
}

const CLVGraphicClass &CLVRotatedRect::staticGraphicClass()
{
    // The local static is built once, on the first call, and its address serves as the identity of
    // the class: the conversion methods compare addresses, so a second instance would not be
    // recognised.
    static const CLVGraphicClass graphicClass{
        .name = kCLVRotatedRectClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRotatedRect>,
        .menuNameKey = "Rotated Rectangle",
        .makeDefault = [](const Rect &bounds) { return defaultInBounds<CLVRotatedRect>(bounds, kDefaultAngleDegrees); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            // Unlike the maker with a transform, this one places no box, so the frame keeps its
            // initial values until the caller sets them.
            return std::make_shared<CLVRotatedRect>(source);
        },
        .makeWithGraphicTransform = [](const CLVGraphic &source, const CLVAffineTrans &transform, std::uint32_t) {
            return rotatedWithGraphicTransform<CLVRotatedRect>(source, transform);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVRotatedRect::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVRotatedRect::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVBezier::copyWithZone();
    // The base class knows nothing of the frame. A parameter added later has to be carried over
    // here and in convertToClass, or the next bezCreate of the copy would draw a different shape.
    if (auto *rotated = graphicOfKind<CLVRotatedRect>(copy.get())) {
        rotated->center_ = center_;
        rotated->angle_ = angle_;
        rotated->width_ = width_;
        rotated->height_ = height_;
    }
    return copy;
}

BezierPath &CLVRotatedRect::masterRotatedRectPath()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    // A move, three lines, and the close with the move back to the start that closing adds.
    p.reserveElements(6, 5);
    const double w = width_ / 2;
    const double h = height_ / 2;
    p.moveTo({-w, -h});
    p.lineTo({w, -h});
    p.lineTo({w, h});
    p.lineTo({-w, h});
    // The qualified name is needed because the member reversePath hides the free function.
    // setBezPath stores another path, so the lines after it ask for bezPath() again instead of
    // using p.
    if (reversedPath())
        setBezPath(velloran::reversePath(p));
    bezPath().closePath();
    return bezPath();
}

void CLVRotatedRect::moveBy(double dx, double dy)
{
    CLVBezier::moveBy(dx, dy);
    center_ = {center_.x + dx, center_.y + dy};
}

void CLVRotatedRect::bezCreate()
{
    // The flag works once: the first bezCreate after loading leaves the stored path alone and the
    // following one rebuilds. Code that needs a new outline at once clears it first.
    if (keepLoadedPath_) {
        keepLoadedPath_ = false;
        return;
    }
    BezierPath &own = masterRotatedRectPath();
    // Turn about the own origin, then move to the centre.
    AffineTransform master = AffineTransform::rotationRadians(angle_);
    // The result has to agree with canvasPointOfOwn, or the knobs would part from the outline. At
    // a quarter turn about (100, 50) the own corner (70, -37.5) lands on (137.5, 120).
    master.tX = center_.x;
    master.tY = center_.y;
    setBezPath(own.transformed(master));
}

PlistDictionary CLVRotatedRect::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVBezier::propertyListWith(writing);
    const int digits = writing.digits;
    propertyList.insert(rotatedRectKey(kCenterRotatedRectKey), PlistValue::string(compactPointString(digits, center_)));
    propertyList.insert(rotatedRectKey(kAngleRotatedRectKey),
                        PlistValue::string(compactNumberString(digits, degreesFromRadians(angle_))));
    propertyList.insert(rotatedRectKey(kWidthRotatedRectKey), PlistValue::string(compactNumberString(digits, width_)));
    propertyList.insert(rotatedRectKey(kHeightRotatedRectKey), PlistValue::string(compactNumberString(digits, height_)));
    return propertyList;
}

void CLVRotatedRect::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base class goes first because the last statement here asks whether it has left a path.
    CLVBezier::loadPropertyListRepresentation(propertyList);
    const PlistValue &center = propertyList.value(rotatedRectKey(kCenterRotatedRectKey));
    // Both a string, the form propertyListWith writes, and a dictionary are accepted. In any other
    // case, or with a coordinate that is not finite, the centre stays as it was.
    if (center.isString()) {
        const Point p = pointFromString(center.toString());
        if (isFinitePoint(p))
            center_ = p;
    } else if (center.isDictionary()) {
        const Point p = pointFromPlist(center.toDictionary());
        if (isFinitePoint(p))
            center_ = p;
    }
    if (const std::optional<double> degrees = rotatedRectNumber(propertyList, kAngleRotatedRectKey))
        angle_ = radiansFromDegrees(*degrees);
    if (const std::optional<double> width = rotatedRectNumber(propertyList, kWidthRotatedRectKey))
        width_ = *width;
    if (const std::optional<double> height = rotatedRectNumber(propertyList, kHeightRotatedRectKey))
        height_ = *height;
    // A stored path is drawn as read; a graphic stored without one is built from its parameters.
    keepLoadedPath_ = keepsLoadedPath() && !bezPath().isEmpty();
}

const CLVGraphicClass &CLVRotatedOval::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVRotatedOvalClassName,
        .superclass = &CLVRotatedRect::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRotatedOval>,
        .menuNameKey = "Rotated Oval",
        .makeDefault = [](const Rect &bounds) { return defaultInBounds<CLVRotatedOval>(bounds, kDefaultAngleDegrees); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVRotatedOval>(source);
        },
        .makeWithGraphicTransform = [](const CLVGraphic &source, const CLVAffineTrans &transform, std::uint32_t) {
            return rotatedWithGraphicTransform<CLVRotatedOval>(source, transform);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVRotatedOval::graphicClass() const
{
    return staticGraphicClass();
}

BezierPath &CLVRotatedOval::masterRotatedRectPath()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    // The ellipse is built unturned about the origin because bezCreate adds the turn and the
    // centre; giving them here would apply them twice.
    buildOvalPath(p, reversedPath(), widthRotatedRect(), heightRotatedRect(), {0, 0}, 0);
    return p;
}

} // namespace velloran
