// The basic shapes and paths: each element becomes the program's own shape class where its
// geometry allows (a circle stays a circle, a rectangular path a rectangle) and a Bezier path
// otherwise, with the style stack's style and dash pattern, under the current transform.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVMutableArrow.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/SvgPathData.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/PathText.h"
#include "geometry/ShapeRecognition.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/rounded/InvertedCornerRectangles.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QString>

#include <cmath>

namespace velloran {

namespace {

// The path graphic a graphic is, through its path role; none for none and any other graphic.
CLVBezier *svgPathGraphicOf(CLVGraphic *graphic)
{
    PathRole *path = roleOf<PathRole>(graphic);
    return path ? &path->pathGraphic() : nullptr;
}

} // namespace

std::shared_ptr<CLVGraphic> svgGraphicForTransform(std::shared_ptr<CLVGraphic> graphic, const CLVAffineTrans &transform)
{
    const std::uint32_t properties = transform.transformProperties();
    if (!graphic || (properties & kTransformPropertyIdentity) || properties == 0)
        return graphic;
    if (properties & kTransformPropertyPureTranslation) {
        // Bounds made valid first, so that the move carries them along with the outline.
        graphic->generateAllBounds();
        graphic->moveBy(transform.tX, transform.tY);
        graphic->didMoveWithVector(transform.tX, transform.tY);
        return graphic;
    }
    if (const char *name = graphic->classForTransformProperties(properties)) {
        if (const CLVGraphicClass *replacement = graphicClassNamed(QString::fromLatin1(name))) {
            if (std::shared_ptr<CLVGraphic> made = replacement->initWithGraphic(*graphic, transform, properties)) {
                made->invalidateBounds();
                return made;
            }
        }
    }
    graphic->transformGraphicTransformProperties(&transform, properties);
    graphic->invalidateBounds();
    return graphic;
}

void svgInitGraphic(CLVGraphic &graphic, std::shared_ptr<const CLVSVGGraphicStyle> style,
                    std::shared_ptr<const CLVDashPattern> dash)
{
    graphic.setGraphicStyle(std::move(style));
    graphic.setGraphicPattern(CLVPattern::sharedDefaultDefault());
    graphic.setGradientFill(CLVGradientFill::sharedDefaultDefault());
    graphic.setGraphicShadow(CLVShadow::sharedDefaultDefault());
    if (auto *bezier = svgPathGraphicOf(&graphic)) {
        bezier->setArrow(CLVArrow::sharedDefaultDefault());
        bezier->setDashPattern(dash ? std::move(dash) : CLVDashPattern::sharedDefaultDefault());
    }
}

namespace {

// One build of a shape: false with the error set (or, without one, skipped), true otherwise;
// a null graphic for degenerate geometry.
struct SvgShapeBuild {
    bool ok = true;
    std::shared_ptr<CLVGraphic> graphic;
    // Graphics placed with the shape: its mid markers and the copy drawing a second head.
    std::vector<std::shared_ptr<CLVGraphic>> markers = {};
};

using SvgShapeBuilder = SvgShapeBuild (*)(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform);

SvgShapeBuild shapeReadFailed() { return {false, nullptr}; }

// Bounds are made when first asked for: most imported graphics are next asked when the drawing
// is shown or saved, and making them here as well would do the work twice.
void svgFreshBounds(CLVGraphic &graphic)
{
    graphic.invalidateBounds();
}

struct SvgShapeInputs {
    const SvgAttributes &attributes;
    std::optional<CLVSVGGraphicStyle> style;
    std::shared_ptr<const CLVDashPattern> dash;
    Size reference;
    double factor;
    SvgStylePool &pool;
    // The style as the pool shares it, taken when the first graphic is made.
    mutable std::shared_ptr<const CLVSVGGraphicStyle> pooled = nullptr;
};

SvgShapeInputs svgShapeInputs(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    // vector-effect non-scaling-stroke: the line's width and dashes stand in the drawing's
    // own space, under its view box only, whatever transforms the shape.
    const SvgAttributes &attributes = reader.attributesStack().back();
    const std::optional<std::string> effect = svgOwnProperty(attributes, "vector-effect");
    const CLVAffineTrans strokeTransform = effect && *effect == "non-scaling-stroke"
                                               ? reader.viewingBoxTransform().value_or(CLVAffineTrans())
                                               : transform;
    return {attributes, reader.styleStack().svgGraphicStyleWithTransform(strokeTransform),
            reader.styleStack().svgDashPatternWithTransform(strokeTransform), reader.currentRefSizeForPercent(),
            reader.context().pixelFactor, reader.svgStylePool()};
}

bool readSvgShapeLength(CLVXMLParserDelegate &reader, const SvgShapeInputs &in, std::string_view name, bool horizontal,
                double &value)
{
    // A length that does not read is not given (zero), and noted.
    const double reference = horizontal ? in.reference.width : in.reference.height;
    CLVError ignored;
    const double before = value;
    if (!parseSVGLength(name, svgAttribute(in.attributes, name), &reference, value, &ignored, in.factor)
        || !std::isfinite(value)) {
        reader.context().droppedFeatures.note(name);
        value = before;
    }
    return true;
}

template <class Kind>
std::shared_ptr<Kind> svgShapeOf(const SvgShapeInputs &in)
{
    if (!in.pooled)
        in.pooled = in.pool.shared(*in.style);
    return makeSvgGraphic<Kind>(in.pooled, in.dash);
}

double svgUniformScale(const CLVAffineTrans &transform) { return std::sqrt(std::abs(transform.determinant())); }

Rect svgCentredRect(Point centre, Size size) { return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height}; }

Size svgAbsoluteSize(const CLVAffineTrans &transform, Size size)
{
    const Size mapped = transform.transformSize(size);
    return {std::abs(mapped.width), std::abs(mapped.height)};
}

// Only a dashed stroke shows where an outline starts and which way it runs: SVG starts each
// basic shape at a point of its own, and the program's shape classes may start elsewhere.
bool svgDashed(const SvgShapeInputs &in)
{
    return in.dash && in.dash->dash() && in.dash->countDash() > 0;
}

// Whether the graphic's outline starts at the point and sets off along the heading (within
// about 25 degrees): then its dashes begin where SVG's do.
bool svgOutlineStartsAt(const CLVGraphic &graphic, Point start, Point heading)
{
    const std::optional<BezierPath> path = graphic.bezPath();
    if (!path || path->elementCount() < 2 || path->elementAt(0) != PathElement::MoveTo)
        return false;
    const Point from = path->elementPoints(0).front();
    if (std::hypot(from.x - start.x, from.y - start.y) > 0.01)
        return false;
    Point points[3];
    const int count = path->elementAt(1, points) == PathElement::CurveTo ? 3 : 1;
    const double along = std::hypot(heading.x, heading.y);
    for (int i = 0; i < count; ++i) {
        const Point step{points[i].x - from.x, points[i].y - from.y};
        const double length = std::hypot(step.x, step.y);
        if (length > 1e-9)
            return along > 0 && (step.x * heading.x + step.y * heading.y) > 0.9 * length * along;
    }
    return false;
}

} // namespace

std::shared_ptr<CLVGraphic> svgUseCopyForTransform(std::shared_ptr<CLVGraphic> graphic, const CLVAffineTrans &transform)
{
    auto *bezier = svgPathGraphicOf(graphic.get());
    const std::shared_ptr<const CLVDashPattern> dash = bezier ? bezier->dashPattern() : nullptr;
    if (!dash || !dash->dash() || dash->countDash() <= 0 || bezier->bezPath().elementCount() < 2)
        return svgGraphicForTransform(std::move(graphic), transform);
    const BezierPath outline = transform.transformPath(bezier->bezPath());
    Point points[3];
    const int count = outline.elementAt(1, points) == PathElement::CurveTo ? 3 : 1;
    const Point start = outline.elementPoints(0).front();
    Point heading{};
    for (int i = 0; i < count && heading.x == 0 && heading.y == 0; ++i)
        heading = {points[i].x - start.x, points[i].y - start.y};
    const std::shared_ptr<CLVGraphic> spare = graphic->copyWithZone();
    std::shared_ptr<CLVGraphic> made = svgGraphicForTransform(std::move(graphic), transform);
    if (!made || !spare || svgOutlineStartsAt(*made, start, heading))
        return made;
    const CLVGraphicClass *pathClass = graphicClassNamed(QString::fromLatin1(kCLVBezierClassName));
    std::shared_ptr<CLVGraphic> path = pathClass ? pathClass->initWithGraphic(*spare) : nullptr;
    auto *asPath = svgPathGraphicOf(path.get());
    if (!asPath)
        return made;
    asPath->setBezPath(outline);
    asPath->invalidateBounds();
    return path;
}

namespace {

// SVG's own outline of a rectangle with corner radii: from (x + rx, y) to the right, clockwise
// on the page, the corners as the program's rounded shapes curve them.
BezierPath svgRectOutline(const Rect &rect, double rx, double ry)
{
    const double x = rect.minX(), y = rect.minY(), w = rect.width(), h = rect.height();
    const bool round = rx > 0 && ry > 0;
    BezierPath path;
    const auto corner = [&path](Point from, Point k, Point to) {
        path.curveTo(to, k + (from - k) * kRoundedEllipseControlShare, k + (to - k) * kRoundedEllipseControlShare);
    };
    path.moveTo({x + rx, y});
    path.lineTo({x + w - rx, y});
    if (round)
        corner({x + w - rx, y}, {x + w, y}, {x + w, y + ry});
    path.lineTo({x + w, y + h - ry});
    if (round)
        corner({x + w, y + h - ry}, {x + w, y + h}, {x + w - rx, y + h});
    path.lineTo({x + rx, y + h});
    if (round)
        corner({x + rx, y + h}, {x, y + h}, {x, y + h - ry});
    path.lineTo({x, y + ry});
    if (round)
        corner({x, y + ry}, {x, y}, {x + rx, y});
    path.closePath();
    return path;
}

// The arrow of a line, polyline or path from the markers its style names. When the ends need
// two arrows, a copy of the shape that draws neither line nor fill carries the back end and joins
// the marker graphics.
struct SvgShapeArrow {
    std::shared_ptr<const CLVArrow> arrow;
    std::shared_ptr<const CLVArrow> backEnd;
    std::vector<std::shared_ptr<CLVGraphic>> markers;
};

SvgShapeArrow svgShapeArrow(CLVXMLParserDelegate &reader, const SvgShapeInputs &in, const CLVAffineTrans &transform,
                            const BezierPath *host)
{
    SvgShapeArrow made;
    made.arrow = reader.styleStack().svgArrowWithTransform(transform, in.style->lineWidth(), &made.backEnd,
                                                           host ? &made.markers : nullptr, host);
    return made;
}

void svgAttachArrow(CLVBezier &shape, SvgShapeArrow &arrow, SvgShapeBuild &build)
{
    shape.setArrow(arrow.arrow);
    if (arrow.backEnd) {
        std::shared_ptr<CLVGraphic> copy = shape.copyWithZone();
        if (auto *bezier = svgPathGraphicOf(copy.get())) {
            bezier->setArrow(arrow.backEnd);
            CLVMutableGraphicStyle invisible(shape.graphicStyle() ? *shape.graphicStyle() : CLVGraphicStyle());
            invisible.setDrawsLine(false);
            invisible.setDrawsFill(false);
            bezier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(invisible));
            bezier->setGraphicPattern(CLVPattern::sharedDefaultDefault());
            if (bezier->gradientFill() && bezier->gradientFill()->gradientFillIsOn())
                bezier->setGradientFill(CLVGradientFill::sharedDefaultDefault());
            arrow.markers.push_back(std::move(copy));
        }
    }
    build.markers = std::move(arrow.markers);
}

// --- line ---------------------------------------------------------------------------------------

SvgShapeBuild buildSvgLine(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    const SvgShapeInputs in = svgShapeInputs(reader, transform);
    if (!in.style)
        return {setSVGParseError(reader.errorOut()), nullptr};
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
    if (!readSvgShapeLength(reader, in, "x1", true, x1) || !readSvgShapeLength(reader, in, "x2", true, x2)
        || !readSvgShapeLength(reader, in, "y1", false, y1) || !readSvgShapeLength(reader, in, "y2", false, y2))
        return shapeReadFailed();
    if (std::hypot(x2 - x1, y2 - y1) <= 0.001)
        return {};
    CLVSVGGraphicStyle style = *in.style;
    if (reader.context().generatorCode == kSvgGeneratorIllustrator && !style.drawsLine() && style.drawsFill()) {
        style.setDrawsLine(true);
        style.setLineColor(style.fillColor());
        style.setDrawsFill(false);
    }
    auto line = makeSvgGraphic<CLVLine>(in.pool.shared(style), in.dash);
    BezierPath path;
    path.moveTo(transform.transformPoint({x1, y1}));
    path.lineTo(transform.transformPoint({x2, y2}));
    // The line is the host of its heads: a marker of a fixed angle turns from the line's direction.
    SvgShapeArrow arrow = svgShapeArrow(reader, in, transform, &path);
    line->setBezPath(std::move(path));
    svgFreshBounds(*line);
    SvgShapeBuild build{true, line};
    svgAttachArrow(*line, arrow, build);
    return build;
}

// --- rect ---------------------------------------------------------------------------------------

SvgShapeBuild buildSvgRect(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    const SvgShapeInputs in = svgShapeInputs(reader, transform);
    if (!in.style)
        return {setSVGParseError(reader.errorOut()), nullptr};
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    if (!readSvgShapeLength(reader, in, "x", true, x) || !readSvgShapeLength(reader, in, "y", false, y)
        || !readSvgShapeLength(reader, in, svgkw::kWidth, true, width) || !readSvgShapeLength(reader, in, svgkw::kHeight, false, height))
        return shapeReadFailed();
    if (width <= 0.001 || height <= 0.001)
        return {};
    // A radius that does not read, or is negative, is not given (auto: the other radius).
    double rx = 0;
    double ry = 0;
    // Lengths like the rectangle's own: units, the pixel factor, and percentages of the viewport's
    // width for rx and of its height for ry.
    const auto readRadius = [&](std::string_view name, bool horizontal, double &value) -> const std::string * {
        const std::string *text = svgAttribute(in.attributes, name);
        if (!text)
            return nullptr;
        const double reference = horizontal ? in.reference.width : in.reference.height;
        CLVError ignored;
        if (parseSVGLength(name, text, &reference, value, &ignored, in.factor) && std::isfinite(value) && value >= 0)
            return text;
        reader.context().droppedFeatures.note(name);
        value = 0;
        return nullptr;
    };
    const std::string *rxText = readRadius(svgkw::kRx, true, rx);
    const std::string *ryText = readRadius("ry", false, ry);
    enum class Corners { Square, Uniform, Elliptical } corners = Corners::Square;
    if (rxText && !ryText) {
        rx = ry = std::min(rx, std::min(width, height) / 2);
        corners = Corners::Uniform;
    } else if (ryText && !rxText) {
        rx = ry = std::min(ry, std::min(width, height) / 2);
        corners = Corners::Uniform;
    } else if (rxText && ryText) {
        if (rx < 0.02 && ry < 0.02) {
            corners = Corners::Square;
        } else {
            rx = std::min(rx, width / 2);
            ry = std::min(ry, height / 2);
            if (std::abs(rx - ry) < 0.02) {
                rx = ry;
                corners = Corners::Uniform;
            } else {
                corners = Corners::Elliptical;
            }
        }
    }
    if (corners == Corners::Uniform && rx <= 0.02)
        corners = Corners::Square;
    const Rect rect{x, y, width, height};
    const std::uint32_t properties = transform.transformProperties();
    const bool skews = properties & kTransformPropertySkews;
    const bool freeRotation = (properties & kTransformPropertyRotates) && !(properties & kTransformPropertyRightAngle);
    const bool rounded = corners != Corners::Square && (rx > 0.02 || ry > 0.02);

    const auto roundedBezier = [&]() -> std::shared_ptr<CLVGraphic> {
        auto bezier = svgShapeOf<CLVBezier>(in);
        BezierPath path = svgRectOutline(rect, rx, ry);
        path.transform(transform);
        bezier->setBezPath(std::move(path));
        svgFreshBounds(*bezier);
        return bezier;
    };
    const auto plainRectangle = [&]() {
        auto rectangle = svgShapeOf<CLVRectangle>(in);
        rectangle->bezCreateWithRect(rect);
        svgFreshBounds(*rectangle);
        return rectangle;
    };
    if ((skews || freeRotation || corners == Corners::Elliptical) && rounded)
        return {true, roundedBezier()};
    // A dashed rectangle whose shape class would start its outline elsewhere than SVG (under a
    // flip or a quarter turn) keeps SVG's outline as a path.
    const auto startKept = [&](std::shared_ptr<CLVGraphic> shape) -> std::shared_ptr<CLVGraphic> {
        if (!shape || !svgDashed(in))
            return shape;
        const double cornerX = rounded ? rx : 0;
        const Point start = transform.transformPoint({x + cornerX, y});
        const Point ahead = transform.transformPoint({x + cornerX + 1, y});
        if (svgOutlineStartsAt(*shape, start, {ahead.x - start.x, ahead.y - start.y}))
            return shape;
        auto bezier = svgShapeOf<CLVBezier>(in);
        BezierPath path = svgRectOutline(rect, rounded ? rx : 0, rounded ? ry : 0);
        path.transform(transform);
        bezier->setBezPath(std::move(path));
        svgFreshBounds(*bezier);
        return bezier;
    };
    if (freeRotation && !skews) {
        // Built as the turned rectangle at once, not as a rectangle first and then its replacement.
        auto turned = svgShapeOf<CLVRotatedRect>(in);
        turned->placeBoxUnderTransform(rect, transform);
        svgFreshBounds(*turned);
        return {true, startKept(turned)};
    }
    if (skews || corners == Corners::Elliptical)
        return {true, startKept(svgGraphicForTransform(plainRectangle(), transform))};
    std::shared_ptr<CLVGraphic> shape;
    if (corners == Corners::Uniform) {
        auto roundedRectangle = svgShapeOf<CLVRoundedRectangle>(in);
        roundedRectangle->setCornerRadius(ry);
        roundedRectangle->bezCreateWithRect(rect);
        svgFreshBounds(*roundedRectangle);
        shape = roundedRectangle;
    } else {
        shape = plainRectangle();
    }
    return {true, startKept(svgGraphicForTransform(std::move(shape), transform))};
}

// --- circle and ellipse ---------------------------------------------------------------------------

// The oval of radii (rx, ry) about (cx, cy) under the transform: a Bezier outline under a skew,
// a circle for equal scaling, a turned oval for unequal scaling with rotation, an oval otherwise.
// How an oval is made: the class its geometry gives, that class running the other way round, a
// turned oval (running either way), or SVG's own outline as a path.
enum class SvgOvalForm { Natural, Reversed, Turned, TurnedReversed, Outline };

SvgShapeBuild buildSvgOvalAs(const SvgShapeInputs &in, const CLVAffineTrans &transform, double cx, double cy, double rx,
                             double ry, bool circle, SvgOvalForm form)
{
    bool skew = false;
    bool rotation = false;
    bool asymmetric = false;
    bool flip = false;
    transform.transformHasSkew(&skew, &rotation, &asymmetric, &flip);
    const Point centre = transform.transformPoint({cx, cy});
    const bool reversed = form == SvgOvalForm::Reversed || form == SvgOvalForm::TurnedReversed;
    if (form == SvgOvalForm::Turned || form == SvgOvalForm::TurnedReversed)
        rotation = true;
    if (skew || form == SvgOvalForm::Outline) {
        auto bezier = svgShapeOf<CLVBezier>(in);
        BezierPath path = BezierPath::withOval({cx - rx, cy - ry, 2 * rx, 2 * ry});
        path.transform(transform);
        bezier->setBezPath(std::move(path));
        svgFreshBounds(*bezier);
        return {true, bezier};
    }
    if (circle && !asymmetric && !(form == SvgOvalForm::Turned || form == SvgOvalForm::TurnedReversed)) {
        // Equal scaling, turned or not: the diameter scales by the transform's scale factor (the
        // transformed size of a turned square would be its turned corners, not its width).
        const double diameter = 2 * rx * svgUniformScale(transform);
        auto made = svgShapeOf<CLVCircle>(in);
        made->setReversedPath(reversed);
        const Rect box = svgCentredRect(centre, {diameter, diameter});
        made->setHiddenBounds(box);
        made->bezCreateWithRect(box);
        svgFreshBounds(*made);
        return {true, made};
    }
    if (rotation) {
        const Point xEnd = transform.transformPoint({cx + rx, cy});
        const Point yEnd = transform.transformPoint({cx, cy + ry});
        auto oval = svgShapeOf<CLVRotatedOval>(in);
        oval->setCenterRotatedRect(centre);
        oval->setWidthRotatedRect(2 * std::hypot(xEnd.x - centre.x, xEnd.y - centre.y));
        oval->setHeightRotatedRect(2 * std::hypot(yEnd.x - centre.x, yEnd.y - centre.y));
        oval->setAngleRotatedRect(angleBetweenPoints(centre, xEnd));
        oval->setReversedPath(reversed);
        oval->bezCreate();
        svgFreshBounds(*oval);
        return {true, oval};
    }
    auto oval = svgShapeOf<CLVOval>(in);
    oval->setReversedPath(reversed);
    oval->bezCreateWithRect(svgCentredRect(centre, svgAbsoluteSize(transform, {2 * rx, 2 * ry})));
    svgFreshBounds(*oval);
    return {true, oval};
}

// The oval as its geometry allows; dashed, the first form in turn whose outline starts where
// SVG's does, at (cx + rx, cy) heading for larger y in its user space.
SvgShapeBuild buildSvgOval(const SvgShapeInputs &in, const CLVAffineTrans &transform, double cx, double cy, double rx,
                           double ry, bool circle)
{
    SvgShapeBuild build = buildSvgOvalAs(in, transform, cx, cy, rx, ry, circle, SvgOvalForm::Natural);
    if (!build.graphic || !svgDashed(in))
        return build;
    const Point start = transform.transformPoint({cx + rx, cy});
    const Point ahead = transform.transformPoint({cx + rx, cy + 1});
    const Point heading{ahead.x - start.x, ahead.y - start.y};
    for (const SvgOvalForm form : {SvgOvalForm::Reversed, SvgOvalForm::Turned, SvgOvalForm::TurnedReversed}) {
        if (svgOutlineStartsAt(*build.graphic, start, heading))
            return build;
        build = buildSvgOvalAs(in, transform, cx, cy, rx, ry, circle, form);
    }
    if (svgOutlineStartsAt(*build.graphic, start, heading))
        return build;
    return buildSvgOvalAs(in, transform, cx, cy, rx, ry, circle, SvgOvalForm::Outline);
}

SvgShapeBuild buildSvgCircle(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    const SvgShapeInputs in = svgShapeInputs(reader, transform);
    double cx = 0;
    double cy = 0;
    double r = 0;
    // A radius is neither horizontal nor vertical: its percentages refer to the diagonal.
    const double diagonal = svgNormalizedDiagonal(in.reference);
    (void)readSvgShapeLength(reader, in, svgkw::kCx, true, cx);
    (void)readSvgShapeLength(reader, in, svgkw::kCy, false, cy);
    if (const std::string *text = svgAttribute(in.attributes, svgkw::kR)) {
        CLVError ignored;
        if (!parseSVGLength(svgkw::kR, text, &diagonal, r, &ignored, in.factor) || !std::isfinite(r)) {
            reader.context().droppedFeatures.note(svgkw::kR);
            r = 0;
        }
    }
    // A negative radius is an error that leaves the circle out, as a zero one does.
    if (r <= 0.0002)
        return {};
    if (!in.style)
        return {setSVGParseError(reader.errorOut()), nullptr};
    return buildSvgOval(in, transform, cx, cy, r, r, true);
}

SvgShapeBuild buildSvgEllipse(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    const SvgShapeInputs in = svgShapeInputs(reader, transform);
    double rx = 0;
    double ry = 0;
    (void)readSvgShapeLength(reader, in, svgkw::kRx, true, rx);
    (void)readSvgShapeLength(reader, in, "ry", false, ry);
    if (rx < 0.001 || ry < 0.001)
        return {};
    if (!in.style)
        return {setSVGParseError(reader.errorOut()), nullptr};
    double cx = 0;
    double cy = 0;
    if (!readSvgShapeLength(reader, in, svgkw::kCx, true, cx) || !readSvgShapeLength(reader, in, svgkw::kCy, false, cy))
        return shapeReadFailed();
    return buildSvgOval(in, transform, cx, cy, rx, ry, false);
}

// --- polyline and polygon -------------------------------------------------------------------------

bool readSvgPoints(CLVXMLParserDelegate &reader, const SvgShapeInputs &in, std::vector<Point> &points)
{
    points.clear();
    const std::string *text = svgAttribute(in.attributes, svgkw::kPoints);
    if (!text)
        return true;
    std::size_t count = 0;
    SvgScratch &scratch = reader.scratch();
    // A list with a fault draws the points before it, as path data does.
    CLVError ignored;
    if (!parseSVGPointList(*text, scratch, count, &ignored, in.factor))
        reader.context().droppedFeatures.note(svgkw::kPoints);
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({scratch.results[2 * i], scratch.results[2 * i + 1]});
    return true;
}

template <class Kind, bool closed>
SvgShapeBuild buildSvgPointsShape(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    const SvgShapeInputs in = svgShapeInputs(reader, transform);
    if (!in.style)
        return {setSVGParseError(reader.errorOut()), nullptr};
    thread_local std::vector<Point> points;
    if (!readSvgPoints(reader, in, points))
        return shapeReadFailed();
    if (points.empty())
        return {};
    BezierPath path;
    if (closed)
        svgClosedLoadPoints(path, points);
    else
        svgLoadPoints(path, points);
    path.transform(transform);
    auto shape = svgShapeOf<Kind>(in);
    SvgShapeBuild build{true, shape};
    std::optional<SvgShapeArrow> arrow = svgShapeArrow(reader, in, transform, &path);
    if constexpr (closed) {
        // A polygon has no ends for heads: only the graphics of its mid markers are kept.
        arrow->arrow = CLVArrow::sharedDefaultDefault();
        arrow->backEnd.reset();
    }
    shape->setBezPath(std::move(path));
    svgFreshBounds(*shape);
    if (arrow)
        svgAttachArrow(*shape, *arrow, build);
    return build;
}

// --- path -------------------------------------------------------------------------------------------

// The path with the curves of each arc given as one curve, from the first one's first control
// point to the last one's second: the same vertices and directions at them as the path data.
BezierPath svgPathWithArcsJoined(const BezierPath &path, const std::vector<SvgArcElements> &arcs)
{
    BezierPath joined;
    std::size_t next = 0;
    const Index count = path.elementCount();
    for (Index i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (next < arcs.size() && arcs[next].first == i && i + arcs[next].count <= count) {
            Point last[3];
            (void)path.elementAt(i + arcs[next].count - 1, last);
            joined.curveTo(last[2], points[0], last[1]);
            i += arcs[next].count - 1;
            ++next;
            continue;
        }
        switch (kind) {
        case PathElement::MoveTo:
            joined.moveTo(points[0]);
            break;
        case PathElement::LineTo:
            joined.lineTo(points[0]);
            break;
        case PathElement::CurveTo:
            joined.curveTo(points[2], points[0], points[1]);
            break;
        case PathElement::ClosePath:
            joined.closePath();
            break;
        default:
            break;
        }
    }
    return joined;
}

std::shared_ptr<CLVBezier> svgIntaglioRoundedRectangle(const SvgShapeInputs &in, const BezierPath &path)
{
    RoundedRectDescription description;
    description.tolerance = 0.02;
    if (!checkForRoundedRectangle(path, description))
        return nullptr;
    if (description.kind & kRoundedRectConcave) {
        if (!in.pooled)
            in.pooled = in.pool.shared(*in.style);
        return invertedCornerRectangle(description.radius, description.kind & kRoundedRectEqualRadii, description.rect,
                                       [&in](CLVBezier &made) { svgInitGraphic(made, in.pooled, in.dash); });
    }
    std::shared_ptr<CLVRadiusRectangle> made;
    if (description.kind & kRoundedRectEqualRadii) {
        auto rounded = svgShapeOf<CLVRoundedRectangle>(in);
        rounded->setCornerRadius(description.radius[0]);
        made = rounded;
    } else {
        made = svgShapeOf<CLVRadiusRectangle>(in);
        for (int corner = 0; corner < 4; ++corner)
            made->setRadius(description.radius[std::size_t(corner)], corner);
    }
    made->bezCreateWithRect(description.rect);
    return made;
}

// The heads an Intaglio path names by code; none when neither code is set. Codes that differ
// give the back end its own arrow, drawn by an invisible copy.
std::optional<SvgShapeArrow> svgIntaglioArrow(CLVXMLParserDelegate &reader, const SvgShapeInputs &in)
{
    const auto code = [&](std::string_view name) -> std::int64_t {
        const std::string *text = svgAttribute(in.attributes, name);
        if (!text)
            return 0;
        ++reader.context().arrowOmitCount;
        double value = 0;
        return readSVGNumber(*text, value) ? std::int64_t(value) : 0;
    };
    const std::int64_t start = code("intaglio:arrow-start");
    const std::int64_t end = code("intaglio:arrow-end");
    if (start == 0 && end == 0)
        return std::nullopt;
    const double width = in.style->lineWidth();
    SvgShapeArrow made;
    made.arrow = CLVMutableArrow::withIntaglioCodes(start, end, width).arrow();
    if (start != 0 && end != 0 && start != end)
        made.backEnd = CLVMutableArrow::withIntaglioCodes(0, end, width).arrow();
    return made;
}

// Nothing placed for a path marked "intaglio:omit" while heads announced earlier remain.
SvgShapeBuild svgUnlessOmitted(CLVXMLParserDelegate &reader, const SvgShapeInputs &in, SvgShapeBuild build)
{
    if (reader.context().generatorCode != kSvgGeneratorIntaglio || reader.context().arrowOmitCount < 1)
        return build;
    const std::string *omit = svgAttribute(in.attributes, "intaglio:omit");
    if (!omit || QString::fromStdString(*omit).compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0)
        return build;
    --reader.context().arrowOmitCount;
    return {};
}

SvgShapeBuild buildSvgPath(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform)
{
    const SvgShapeInputs in = svgShapeInputs(reader, transform);
    if (!in.style)
        return {setSVGParseError(reader.errorOut()), nullptr};
    const bool intaglio = reader.context().generatorCode == kSvgGeneratorIntaglio;
    const std::string *data = intaglio ? svgAttribute(in.attributes, "intaglio:d") : nullptr;
    if (!data)
        data = svgAttribute(in.attributes, svgkw::kD);
    BezierPath path;
    std::uint64_t flags = 0;
    std::vector<SvgArcElements> arcs;
    if (data) {
        thread_local QByteArray scratch;
        const QString text = QString::fromUtf8(data->data(), qsizetype(data->size()));
        // Path data with a fault draws the path up to it.
        CLVError ignored;
        if (!parseSVGPathData(text, path, scratch, flags, &ignored, in.factor, &arcs))
            reader.context().droppedFeatures.note(svgkw::kD);
    }
    if (path.isEmpty())
        return {};
    path.transform(transform);
    // Markers stand where the commands end: each arc's curves as one segment of its tangents.
    const std::optional<BezierPath> markerHost = arcs.empty() ? std::nullopt : std::optional(svgPathWithArcsJoined(path, arcs));
    const bool curved = flags & (kSvgPathAppendedCurve | kSvgPathAppendedArc);
    const bool oneClosed = (flags & kSvgPathFirstClose) && !(flags & kSvgPathLaterClose);

    std::shared_ptr<CLVBezier> shape;
    std::optional<SvgShapeArrow> intaglioArrow;
    if (intaglio) {
        intaglioArrow = svgIntaglioArrow(reader, in);
        if (!intaglioArrow && oneClosed)
            shape = svgIntaglioRoundedRectangle(in, path);
    }
    if (shape) {
        svgFreshBounds(*shape);
        return svgUnlessOmitted(reader, in, {true, shape});
    }
    {
        Rect rect;
        Point centre;
        double width = 0;
        double height = 0;
        double angle = 0;
        if (curved) {
            shape = svgShapeOf<CLVBezier>(in);
        } else if (path.elementCount() == 2) {
            shape = svgShapeOf<CLVLine>(in);
        } else if (oneClosed && checkForRectangle(path, rect)) {
            std::shared_ptr<CLVRectangle> rectangle;
            if (std::abs(rect.width() - rect.height()) < 0.01)
                rectangle = svgShapeOf<CLVSquare>(in);
            else
                rectangle = svgShapeOf<CLVRectangle>(in);
            rectangle->bezCreateWithRect(rect);
            shape = rectangle;
        } else if (oneClosed && checkForRotatedRectangle(path, centre, width, height, angle)) {
            auto rotated = svgShapeOf<CLVRotatedRect>(in);
            rotated->setCenterRotatedRect(centre);
            rotated->setWidthRotatedRect(width);
            rotated->setHeightRotatedRect(height);
            rotated->setAngleRotatedRect(angle);
            rotated->bezCreate();
            shape = rotated;
        } else if (oneClosed) {
            shape = svgShapeOf<CLVPolygon>(in);
        } else {
            shape = svgShapeOf<CLVPath>(in);
        }
    }
    SvgShapeBuild build{true, shape};
    SvgShapeArrow arrow = intaglioArrow ? std::move(*intaglioArrow)
                                        : svgShapeArrow(reader, in, transform, markerHost ? &*markerHost : &path);
    shape->setBezPath(std::move(path));
    svgFreshBounds(*shape);
    svgAttachArrow(*shape, arrow, build);
    return svgUnlessOmitted(reader, in, std::move(build));
}

} // namespace

std::shared_ptr<CLVGraphic> svgStrokeBelowFill(std::shared_ptr<CLVGraphic> graphic,
                                               const std::function<void(CLVGraphic &)> &tagger)
{
    auto *fill = svgPathGraphicOf(graphic.get());
    const auto *style = fill ? CLVSVGGraphicStyle::of(fill->graphicStyle().get()) : nullptr;
    if (!style || !style->svgStrokeBelowFill() || !style->drawsLine() || !style->drawsFill())
        return graphic;
    std::shared_ptr<CLVGraphic> copy = fill->copyWithZone();
    auto *stroke = svgPathGraphicOf(copy.get());
    if (!stroke)
        return graphic;
    CLVSVGGraphicStyle strokeOnly = *style;
    strokeOnly.setDrawsFill(false);
    strokeOnly.setSVGStrokeBelowFill(false);
    strokeOnly.setSVGStyleURI(std::nullopt);
    stroke->setGraphicStyle(std::make_shared<const CLVSVGGraphicStyle>(strokeOnly));
    stroke->setGraphicPattern(CLVPattern::sharedDefaultDefault());
    stroke->setGradientFill(CLVGradientFill::sharedDefaultDefault());
    CLVSVGGraphicStyle fillOnly = *style;
    fillOnly.setDrawsLine(false);
    fillOnly.setSVGStrokeBelowFill(false);
    fill->setGraphicStyle(std::make_shared<const CLVSVGGraphicStyle>(fillOnly));
    fill->setArrow(CLVArrow::sharedDefaultDefault());
    auto group = std::make_shared<CLVGroup>();
    group->setGroupEdit(kGroupEditFixed);
    // The pair stands for the element: the group takes its name.
    group->setNameGraphic(graphic->nameGraphic());
    graphic->setNameGraphic(std::nullopt);
    copy->setNameGraphic(std::nullopt);
    tagger(*copy);
    tagger(*group);
    copy->didChange();
    graphic->didChange();
    group->groupAddGraphic(copy);
    group->groupAddGraphic(graphic);
    group->invalidateBounds();
    return group;
}

namespace {

// The end of every shape element: a clean copy for later use references when the element has an
// id and stands under a transform other than its own, then the shape in place.
bool endSvgShape(CLVXMLParserDelegate &reader, SvgShapeBuilder build)
{
    if (reader.attributesStack().empty())
        return setSVGGeometryError(reader.errorOut());
    const SvgAttributes &attributes = reader.attributesStack().back();
    const CLVAffineTrans current = reader.currentTransform();
    bool answer = true;
    reader.setPushedOpacity(svgShapeOpacity(attributes));
    const auto restoreOpacity = qScopeGuard([&reader] { reader.setPushedOpacity(1); });
    const auto place = [&](const CLVAffineTrans &transform, bool clean) {
        SvgShapeBuild made = build(reader, transform);
        answer = made.ok;
        if (!made.ok || !made.graphic || !reader.errorOut()->isNull())
            return;
        if (!reader.countMadeGraphics(1 + made.markers.size())) {
            answer = false;
            return;
        }
        reader.loadGraphicTag(*made.graphic, attributes);
        if (clean)
            reader.cleanPushGraphic(std::move(made.graphic), transform);
        else
            reader.pushGraphic(std::move(made.graphic), made.markers.empty() ? nullptr : &made.markers);
    };
    const std::string *id = svgAttribute(attributes, svgkw::kId);
    if (reader.buildingDefs() == 0 && id && reader.mayBeReferenced(*id)) {
        if (const std::string *own = svgAttribute(attributes, svgkw::kTransform)) {
            CLVAffineTrans ownTransform;
            if (!parseSVGTransform(*own, ownTransform, reader.errorOut(), reader.context().pixelFactor)) {
                (void)reader.popAttributesStack();
                return false;
            }
            if (!ownTransform.transformsMatch(&current))
                place(ownTransform, true);
        } else if (current.transformIsNonUnity()) {
            place(CLVAffineTrans(), true);
        }
    }
    if (reader.errorOut()->isNull())
        place(current, false);
    (void)reader.popAttributesStack();
    return answer && reader.errorOut()->isNull();
}

} // namespace

bool endLineGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgLine); }
bool endRectGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgRect); }
bool endCircleGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgCircle); }
bool endEllipseGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgEllipse); }
bool endPolylineGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgPointsShape<CLVPath, false>); }
bool endPolygonGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgPointsShape<CLVPolygon, true>); }
bool endPathGraphic(CLVXMLParserDelegate &reader) { return endSvgShape(reader, &buildSvgPath); }

} // namespace velloran
