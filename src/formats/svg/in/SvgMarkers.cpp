/*
 * Reads SVG marker elements and turns them into arrow heads and separate mid-path graphics for the
 * shapes that refer to them. A marker loads its attributes at its start and then collects content
 * graphics; its outline comes from the first of these and is cached, so the content has to be in
 * place before a head or mid outline is asked for. An arrow works in this order: load the front,
 * back and mid parts, resolve context paint, then size with the host's transform, line width and
 * path. Sizing multiplies its factors into the stored head shapes, so a second sizing of the same
 * arrow would scale them twice.
 */
#include "formats/svg/in/SvgMarkers.h"
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A style whose line, when it draws one, is the given factor wider.
std::shared_ptr<const CLVGraphicStyle> svgStyleWithLineScaled(const std::shared_ptr<const CLVGraphicStyle> &style,
                                                              double factor)
{
    // Without a line there is no width to scale, so the caller gets the same shared object back
    // rather than a copy.
    if (!style || !style->drawsLine())
        return style;
    // The reader's own styles stay its own, so that their context paints are kept.
    if (const auto *svg = CLVSVGGraphicStyle::of(style.get())) {
        CLVSVGGraphicStyle scaled = CLVSVGGraphicStyle::fromGraphicStyle(*svg);
        scaled.setLineWidth(style->lineWidth() * factor);
        return std::make_shared<const CLVSVGGraphicStyle>(scaled);
    }
    // The shared style is const and may have other holders, so the new width goes into a copy.
    CLVMutableGraphicStyle scaled(*style);
    scaled.setLineWidth(style->lineWidth() * factor);
    return std::make_shared<const CLVGraphicStyle>(scaled);
}

// Two head styles one arrow style can stand for: the same fill and line switches, and equal
// line widths (within 0.1), joins and colours where they draw.
bool svgMarkerStylesShareable(const CLVGraphicStyle *front, const CLVGraphicStyle *back)
{
    // Two missing styles count as equal; one missing style against a real one does not.
    if (!front || !back)
        return front == back;
    if (front->drawsFill() != back->drawsFill() || front->drawsLine() != back->drawsLine())
        return false;
    // Widths of 1.0 and 1.05 still share, widths of 1.0 and 1.2 do not. Differences in width, join
    // or line colour are ignored when neither head draws a line.
    if (front->drawsLine()
        && (std::abs(front->lineWidth() - back->lineWidth()) > 0.1 || front->lineJoinStyle() != back->lineJoinStyle()
            || !colorsAreEqual(front->lineColor(), back->lineColor())))
        return false;
    return !front->drawsFill() || colorsAreEqual(front->fillColor(), back->fillColor());
}

// The head shape with a uniform scaling acting before its own transform.
void svgScaleArrowShape(std::optional<CLVArrowShape> &shape, double scale)
{
    if (!shape)
        return;
    AffineTransform transform = shape->arrowShapeTransform().value_or(AffineTransform::identity());
    // Prepending applies the scaling to the outline first, so a rotation already in the transform
    // still acts on the scaled head.
    transform.prepend(AffineTransform::scaling(scale, scale));
    shape->setArrowShapeTransform(transform);
}

// The fraction of the view box a refX or refY keyword names (SVG 2): none for other text.
std::optional<double> svgMarkerReferenceKeyword(const std::string *text, std::string_view start, std::string_view end)
{
    if (!text)
        return std::nullopt;
    // Surrounding white space is dropped but case counts, so " left " gives 0 while "Left" gives
    // none and goes on to be read as a length.
    const QByteArray trimmed = QByteArray::fromStdString(*text).trimmed();
    if (trimmed == QByteArrayView(start.data(), qsizetype(start.size())))
        return 0.0;
    if (trimmed == "center")
        return 0.5;
    if (trimmed == QByteArrayView(end.data(), qsizetype(end.size())))
        return 1.0;
    // None tells the caller to read the text as a length instead.
    return std::nullopt;
}

// The direction of a vector after the transform's linear part, in radians.
double svgTransformedAngle(const AffineTransform &transform, double radians)
{
    // The angle becomes a unit vector, goes through the matrix without its translation, and is
    // measured again. With a vertical flip (m11 = 1, m22 = -1) a direction of 90 degrees comes out
    // as -90. Rotation, skew and uneven scaling are covered the same way.
    const double x = std::cos(radians);
    const double y = std::sin(radians);
    return std::atan2(transform.m12 * x + transform.m22 * y, transform.m11 * x + transform.m21 * y);
}

// The direction the path runs at its start or its end (towards the next point or control point,
// from the one before); none for a path too short to have one.
std::optional<double> svgPathEndDirection(const BezierPath &path, bool start)
{
    // Trailing closes carry no direction of their own, so the end direction of a closed path is
    // that of its last drawn segment, not of the closing line.
    Index count = path.elementCount();
    while (count > 0 && path.elementAt(count - 1) == PathElement::ClosePath)
        --count;
    if (count < 2)
        return std::nullopt;
    Point points[3];
    Point from;
    Point to;
    if (start) {
        from = path.elementPoints(0).back();
        const PathElement kind = path.elementAt(1, points);
        // A curve leaves towards its first control point. When that point lies on the start it
        // gives no direction, and the segment's end point stands in for it.
        to = kind == PathElement::CurveTo && !(points[0] == from) ? points[0] : path.elementPoints(1).back();
    } else {
        const PathElement kind = path.elementAt(count - 1, points);
        to = path.elementPoints(count - 1).back();
        // The mirror case: a curve arrives from its second control point, or from the previous
        // element's last point when that control point lies on the end.
        from = kind == PathElement::CurveTo && !(points[1] == to) ? points[1] : path.elementPoints(count - 2).back();
    }
    // The angle of a zero vector would come out as 0 and pass for a real direction, so coinciding
    // points answer none.
    if (from == to)
        return std::nullopt;
    return std::atan2(to.y - from.y, to.x - from.x);
}

// One close anywhere is enough, so a path with one closed and one open subpath counts as closed.
bool svgPathIsClosed(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) == PathElement::ClosePath)
            return true;
    return false;
}

} // namespace

// Replaces fill and stroke paints that refer to the host shape with the host's own paints. A style
// without such references comes back as the same object, so a second call on a resolved style
// changes nothing.
std::shared_ptr<const CLVGraphicStyle> svgStyleWithContextPaint(const std::shared_ptr<const CLVGraphicStyle> &style,
                                                                const CLVGraphicStyle &host)
{
    const auto *svg = CLVSVGGraphicStyle::of(style.get());
    using Paint = CLVSVGGraphicStyle::ContextPaint;
    if (!svg || (svg->svgFillContextPaint() == Paint::None && svg->svgStrokeContextPaint() == Paint::None))
        return style;
    CLVSVGGraphicStyle resolved = CLVSVGGraphicStyle::fromGraphicStyle(*svg);
    // Both the switch and the colour come from the host. On a host with a red line and no fill, a
    // fill that takes the context stroke is drawn in red, and one that takes the context fill is
    // not drawn. The choice is read from the unresolved style, so the fill and stroke steps don't
    // affect each other.
    if (const Paint paint = svg->svgFillContextPaint(); paint != Paint::None) {
        resolved.setDrawsFill(paint == Paint::Fill ? host.drawsFill() : host.drawsLine());
        resolved.setFillColor(paint == Paint::Fill ? host.fillColor() : host.lineColor());
    }
    if (const Paint paint = svg->svgStrokeContextPaint(); paint != Paint::None) {
        resolved.setDrawsLine(paint == Paint::Fill ? host.drawsFill() : host.drawsLine());
        resolved.setLineColor(paint == Paint::Fill ? host.fillColor() : host.lineColor());
    }
    // Clearing both references marks the style as resolved, so a later call returns it as it is.
    resolved.setSVGFillContextPaint(Paint::None);
    resolved.setSVGStrokeContextPaint(Paint::None);
    return std::make_shared<const CLVSVGGraphicStyle>(resolved);
}

// --- the marker element ---------------------------------------------------------------------------

bool CLVSVGMarker::loadFromAttributes(const SvgAttributes &attributes, Size refSizeForPercent, SvgScratch &scratch,
                                      double pixelFactor, CLVError *error)
{
    // Parsing stops at the first attribute that fails and returns false. Fields read before that
    // keep their new values, so a marker whose load failed must be dropped.
    if (!parseSVGPlainNumber(svgAttribute(attributes, svgkw::kMarkerWidth), size_.width, error)
        || !parseSVGPlainNumber(svgAttribute(attributes, svgkw::kMarkerHeight), size_.height, error))
        return false;
    // Keywords are only recognised here. Their positions depend on the view box, which is read
    // further down, so they are worked out at the end.
    const std::string *refX = svgAttribute(attributes, "refX");
    const std::string *refY = svgAttribute(attributes, "refY");
    const std::optional<double> refXKeyword = svgMarkerReferenceKeyword(refX, "left", "right");
    const std::optional<double> refYKeyword = svgMarkerReferenceKeyword(refY, "top", "bottom");
    if ((!refXKeyword && !parseSVGLength("refX", refX, &refSizeForPercent.width, reference_.x, error, pixelFactor))
        || (!refYKeyword && !parseSVGLength("refY", refY, &refSizeForPercent.height, reference_.y, error, pixelFactor)))
        return false;
    if (const std::string *orient = svgAttribute(attributes, "orient")) {
        if (orient->empty())
            return setSVGParseError(error);
        // The plain "auto" falls through both branches and leaves the orient mark at its initial
        // value. Other text has to read as an angle.
        if (*orient == "auto-start-reverse") {
            orient_ = kSvgMarkerOrientAutoStartReverse;
        } else if (*orient != "auto") {
            if (!parseSVGAngle(*orient, orientAngle_, error))
                return false;
            orient_ = kSvgMarkerOrientAngle;
        }
    }
    if (const std::string *units = svgAttribute(attributes, svgkw::kMarkerUnits)) {
        if (*units == "strokeWidth")
            units_ = kSvgMarkerUnitsStrokeWidth;
        else if (*units == "userSpaceOnUse")
            units_ = kSvgMarkerUnitsUserSpace;
        else
            return setSVGParseError(error);
    }
    if (const std::string *id = svgAttribute(attributes, svgkw::kId)) {
        if (id->empty())
            return setSVGParseError(error);
        setName(QString::fromUtf8(id->data(), qsizetype(id->size())));
    }
    if (const std::string *viewBox = svgAttribute(attributes, svgkw::kViewBox)) {
        if (viewBox->empty())
            return setSVGParseError(error);
        // In the marker's own numbers: markerWidth over the view box width is the scaling.
        if (!parseSVGViewBox(viewBox, viewBox_, scratch, error, 1.0))
            return false;
        // This flag, not the rectangle, tells a marker with a view box from one without: without
        // it the content keeps a scale of 1.
        viewBoxGiven_ = true;
    }
    aspectRatio_ = kSvgAlignDefault;
    if (!parseSVGPreserveAspectRatio(svgAttribute(attributes, svgkw::kPreserveAspectRatio), aspectRatio_, error))
        return false;
    // Keywords name places of the view box, or of the marker's own box without one, in the units
    // of the marker's content.
    const Rect box = viewBoxGiven_ ? viewBox_ : Rect{0, 0, size_.width, size_.height};
    // With a view box from -5 to 5 across, "left" gives -5, "center" 0 and "right" 5, each then
    // multiplied by the pixel factor to match references given as lengths.
    if (refXKeyword)
        reference_.x = (box.minX() + *refXKeyword * box.width()) * pixelFactor;
    if (refYKeyword)
        reference_.y = (box.minY() + *refYKeyword * box.height()) * pixelFactor;
    return true;
}

void CLVSVGMarker::markerAddGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (graphic)
        graphics_.push_back(graphic);
}

// The first graphic alone supplies both the outline and the style of the marks; later ones are
// kept but not used for them.
std::shared_ptr<CLVGraphic> CLVSVGMarker::markerGraphic() const
{
    return graphics_.empty() ? nullptr : graphics_.front();
}

std::optional<BezierPath> CLVSVGMarker::markerBezier() const
{
    const std::shared_ptr<CLVGraphic> graphic = markerGraphic();
    if (!graphic)
        return std::nullopt;
    std::optional<BezierPath> path = graphic->bezPath();
    // A single element is a bare move with nothing to draw, so it counts as no outline.
    if (!path || path->elementCount() < 2)
        return std::nullopt;
    return path;
}

// The turned and unturned heads are cached separately, since one marker can serve as the start of
// one path and the end of another.
const std::optional<CLVArrowShape> &CLVSVGMarker::headShape(bool front) const
{
    const int which = front ? 0 : 1;
    if (!headShapesMade_[which]) {
        // Set before the attempt, so a marker without a usable outline is also remembered and not
        // tried again. Graphics added after this point don't change the head.
        headShapesMade_[which] = true;
        if (std::optional<BezierPath> path = markerBezier())
            headShapes_[which] = CLVArrowShape(std::move(*path), name(), front);
    }
    return headShapes_[which];
}

const std::shared_ptr<const BezierPath> &CLVSVGMarker::midOutline() const
{
    if (!midOutlineMade_) {
        midOutlineMade_ = true;
        if (std::optional<BezierPath> path = markerBezier()) {
            // The view box scaling is built into the cached outline, so users of it must scale the
            // reference point by the same factors.
            const Size scale = viewBoxScale();
            path->transform(AffineTransform::scaling(scale.width, scale.height));
            midOutline_ = std::make_shared<const BezierPath>(std::move(*path));
        }
    }
    return midOutline_;
}

Size CLVSVGMarker::viewBoxScale() const
{
    if (!viewBoxGiven_)
        return {1, 1};
    // Written as a negated test so that a width or height that is not a number also takes this
    // branch. It keeps a view box of almost no size out of the divisions below.
    if (!(viewBox_.width() > 0.05 && viewBox_.height() > 0.05))
        return size_;
    const double sx = size_.width / viewBox_.width();
    const double sy = size_.height / viewBox_.height();
    if (aspectRatio_ & kSvgAlignNone)
        return {sx, sy};
    // A 6 by 3 marker over a 10 by 10 view box has ratios 0.6 and 0.3. Slice takes 0.6 and fills
    // the box, the default takes 0.3 and fits inside it, and with no alignment both stay, which
    // stretches the content.
    const double uniform = (aspectRatio_ & kSvgAlignSlice) ? std::max(sx, sy) : std::min(sx, sy);
    return {uniform, uniform};
}

// --- the marker arrow -----------------------------------------------------------------------------

bool CLVSVGMarkerArrow::loadEnd(const CLVSVGMarker &marker, bool front)
{
    // A head is turned round for the front end so that it points along the path there, as auto
    // orients it; reversed at the start, it keeps pointing the way it was drawn, away from the path.
    const bool reversed = front && marker.orientMark() == kSvgMarkerOrientAutoStartReverse;
    const bool turned = front && !reversed;
    const std::optional<CLVArrowShape> &head = marker.headShape(turned);
    // Leaves before anything is stored, so a marker without an outline leaves the arrow as it was.
    // Past this point the unturned head and the marker's first graphic exist too, as they come
    // from the same outline.
    if (!head)
        return false;
    // The outline before the turn: its bounds and first point.
    const BezierPath &outline = marker.headShape(false)->arrowShapePath();
    const Size scale = marker.viewBoxScale();
    const Rect bounds = outline.controlPointBounds();
    const double larger = std::max(bounds.width(), bounds.height());
    // The arrow shape is drawn at its size of 10 scaled by k: the outline, in points already, at
    // its own size, whatever the pixels per inch.
    const double k = larger / 10;
    // The reference vector below is measured from this point, the first of the unturned outline.
    const Point first = outline.elementPoints(0).back();
    const Point reference = marker.refMarker();
    (front ? frontEndUnits_ : backEndUnits_) = marker.unitsMarker();
    (front ? frontEndOrient_ : backEndOrient_) = marker.orientMark();
    (front ? frontEndAngle_ : backEndAngle_) = marker.angleOrientMark();
    arrow_.setArrowSize(10);
    CLVArrowShape shape = *head;
    shape.setOnArrowShape(true);
    // Half a turn negates both coordinates, so the turned head takes the opposite vector. With the
    // first point at (0, 0) and the reference at (10, 5) it is (10, 5) unturned and (-10, -5)
    // turned.
    shape.setReferenceVector(turned ? Point{first.x - reference.x, first.y - reference.y}
                                    : Point{reference.x - first.x, reference.y - first.y});
    // For an outline 20 wide and 10 high with a view box scale of 0.5, k is 2 and the transform 1,
    // so the head is drawn 10 wide, half of the outline. The host's line width is not in here yet;
    // sizing adds it.
    shape.setArrowShapeTransform(AffineTransform::scaling(scale.width * k, scale.height * k));
    if (front) {
        arrow_.setStartArrowShape(std::move(shape));
        arrow_.setArrowAtFrontEnd(true);
    } else {
        arrow_.setEndArrowShape(std::move(shape));
        arrow_.setArrowAtBackEnd(true);
    }
    // The head keeps the marker's own paint instead of taking that of the host. Its line width is
    // scaled by the mean of the two view box factors, because a line has one width even where the
    // content is stretched.
    arrow_.setUseCurveFillAndStrokeColor(false);
    (front ? frontEndStyle_ : backEndStyle_)
        = svgStyleWithLineScaled(marker.markerGraphic()->graphicStyle(), (scale.width + scale.height) / 2);
    return true;
}

bool CLVSVGMarkerArrow::loadFrontEndFromMarker(const CLVSVGMarker &marker)
{
    return loadEnd(marker, true);
}

bool CLVSVGMarkerArrow::loadBackEndFromMarker(const CLVSVGMarker &marker)
{
    return loadEnd(marker, false);
}

bool CLVSVGMarkerArrow::loadMidFromMarker(const CLVSVGMarker &marker)
{
    if (!marker.midOutline())
        return false;
    const Size scale = marker.viewBoxScale();
    midPath_ = marker.midOutline();
    // The mid outline already holds the view box scaling, so the reference point gets it here as
    // well; otherwise the marks would sit beside their vertices.
    midRef_ = {marker.refMarker().x * scale.width, marker.refMarker().y * scale.height};
    midUnits_ = marker.unitsMarker();
    midOrient_ = marker.orientMark();
    midAngle_ = marker.angleOrientMark();
    midStyle_ = svgStyleWithLineScaled(marker.markerGraphic()->graphicStyle(), (scale.width + scale.height) / 2);
    return true;
}

// Has to run before sizing, which copies the end styles into the arrow; a paint resolved
// afterwards would not reach the heads.
void CLVSVGMarkerArrow::resolveContextPaint(const CLVGraphicStyle &host)
{
    frontEndStyle_ = svgStyleWithContextPaint(frontEndStyle_, host);
    backEndStyle_ = svgStyleWithContextPaint(backEndStyle_, host);
    midStyle_ = svgStyleWithContextPaint(midStyle_, host);
}

void CLVSVGMarkerArrow::clearMid()
{
    arrow_.setArrowForEachSegment(false);
    arrow_.setAlongArrowShape(std::nullopt);
    midPath_.reset();
}

bool CLVSVGMarkerArrow::arrowIsOn() const
{
    // Mid marks live outside the arrow object as a path, so an arrow with no heads at its ends can
    // still have something to draw.
    return arrow_.arrowIsOn() || (midPath_ && !midPath_->isEmpty());
}

// Answers the factor from the marker's content, already in points, to its drawn size on the host.
double CLVSVGMarkerArrow::scaleForUnits(std::int32_t units, const CLVAffineTrans &transform, double lineWidth,
                                        double pixelFactor) const
{
    // In user space units the line width plays no part, and the head grows with the transform
    // alone. The horizontal scale stands for both directions, since the result is one number.
    if (units == kSvgMarkerUnitsUserSpace) {
        double xScale = 1;
        double yScale = 1;
        double rotation = 0;
        double tx = 0;
        double ty = 0;
        transform.effectOfTransformXScale(&xScale, &yScale, &rotation, &tx, &ty, Point{0, 0});
        return xScale;
    }
    return pixelFactor > 0 ? lineWidth / pixelFactor : lineWidth;
}

void CLVSVGMarkerArrow::sizeOneEnd(bool front, double scale)
{
    const std::shared_ptr<const CLVGraphicStyle> &style = front ? frontEndStyle_ : backEndStyle_;
    if (style) {
        // The width is taken from the stored end style, not from the arrow, and the result
        // replaces the one style that the whole arrow has.
        CLVMutableGraphicStyle scaled(*style);
        scaled.setLineWidth(style->lineWidth() * scale);
        arrow_.setArrowGraphicStyle(std::make_shared<const CLVGraphicStyle>(scaled));
    }
    std::optional<CLVArrowShape> shape = front ? arrow_.startArrowShape() : arrow_.endArrowShape();
    svgScaleArrowShape(shape, scale);
    if (front)
        arrow_.setStartArrowShape(std::move(shape));
    else
        arrow_.setEndArrowShape(std::move(shape));
}

void CLVSVGMarkerArrow::sizeWithTransform(const CLVAffineTrans &transform, double lineWidth, double pixelFactor,
                                          std::shared_ptr<const CLVArrow> *backEndArrow,
                                          std::vector<std::shared_ptr<CLVGraphic>> *markerGraphics,
                                          const BezierPath *hostingPath)
{
    // Orienting comes first and is skipped without a path, which the calls for split arrows below
    // rely on.
    if (hostingPath)
        orientEnds(transform, *hostingPath);
    const bool front = arrow_.arrowAtFrontEnd();
    const bool back = arrow_.arrowAtBackEnd();
    const double frontScale = scaleForUnits(frontEndUnits_, transform, lineWidth, pixelFactor);
    const double backScale = scaleForUnits(backEndUnits_, transform, lineWidth, pixelFactor);
    if (front && !back) {
        sizeOneEnd(true, frontScale);
    } else if (back && !front) {
        sizeOneEnd(false, backScale);
    } else if (front && back) {
        // An arrow holds a single style for both heads. When the two match, the front's style
        // serves both; otherwise the back head moves to an arrow of its own.
        if (svgMarkerStylesShareable(frontEndStyle_.get(), backEndStyle_.get())) {
            sizeOneEnd(true, frontScale);
            // Here only the shape is scaled: sizing the whole end would put the back's style over
            // the front's. The two scales can still differ, as each end has its own units.
            std::optional<CLVArrowShape> end = arrow_.endArrowShape();
            svgScaleArrowShape(end, backScale);
            arrow_.setEndArrowShape(std::move(end));
        } else if (backEndArrow) {
            // The copy is taken before the back head is removed below, and it already carries the
            // oriented shapes.
            CLVSVGMarkerArrow backOnly = *this;
            arrow_.setArrowAtBackEnd(false);
            arrow_.setEndArrowShape(std::nullopt);
            backOnly.arrow_.setArrowAtFrontEnd(false);
            backOnly.arrow_.setStartArrowShape(std::nullopt);
            // The marks along the segments stay with the first arrow, so they are not drawn twice.
            backOnly.arrow_.setArrowForEachSegment(false);
            backOnly.arrow_.setAlongArrowShape(std::nullopt);
            // Each half now has one head and takes a single-end branch, so the recursion goes one
            // level deep. Passing no path keeps the heads from being turned a second time and the
            // mid marks from being placed twice.
            sizeWithTransform(transform, lineWidth, pixelFactor, nullptr, nullptr, nullptr);
            backOnly.sizeWithTransform(transform, lineWidth, pixelFactor, nullptr, nullptr, nullptr);
            backOnly.arrow_.setReferenceArrow(kReferenceArrowOffset);
            *backEndArrow = backOnly.arrow_.arrow();
        }
    }
    // A vertex between the ends needs at least a move and two further elements; a move and one
    // line have only a start and an end.
    if (markerGraphics && hostingPath && midPath_ && !midPath_->isEmpty() && hostingPath->elementCount() >= 3
        && hostingPath->elementAt(0) == PathElement::MoveTo)
        placeMidMarkers(transform, lineWidth, pixelFactor, *markerGraphics, *hostingPath);
}

void CLVSVGMarkerArrow::orientEnds(const CLVAffineTrans &transform, const BezierPath &host)
{
    for (const bool front : {true, false}) {
        // Heads on auto follow the path by themselves, so a correction is needed just for ends
        // with a fixed angle.
        if ((front ? frontEndOrient_ : backEndOrient_) != kSvgMarkerOrientAngle
            || !(front ? arrow_.arrowAtFrontEnd() : arrow_.arrowAtBackEnd()))
            continue;
        std::optional<CLVArrowShape> shape = front ? arrow_.startArrowShape() : arrow_.endArrowShape();
        // Measured on the path as given, while the wanted angle goes through the transform, so the
        // path has to be in transformed coordinates already.
        const std::optional<double> along = svgPathEndDirection(host, front);
        if (!shape || !along)
            continue;
        const double wanted = svgTransformedAngle(transform, front ? frontEndAngle_ : backEndAngle_);
        AffineTransform turned = shape->arrowShapeTransform().value_or(AffineTransform::identity());
        // The head is drawn along the path, so it is turned by the difference. With a wanted angle
        // of 0 on a path that ends at 90 degrees, it turns by -90. Appending puts the turn after
        // the scaling that the shape already has.
        turned.append(AffineTransform::rotationRadians(wanted - *along));
        shape->setArrowShapeTransform(turned);
        if (front)
            arrow_.setStartArrowShape(std::move(shape));
        else
            arrow_.setEndArrowShape(std::move(shape));
    }
}

namespace {

// The direction a segment leaves its start and reaches its end: along its first and last
// control points that differ from the end point, else along its chord.
std::optional<double> svgSegmentDirection(Point from, const Point *points, PathElement kind, bool atStart)
{
    // A line has one direction for both its ends, and none when it has no length.
    if (kind == PathElement::LineTo)
        return from == points[0] ? std::nullopt : std::optional<double>(angleBetweenPoints(from, points[0]));
    if (kind != PathElement::CurveTo)
        return std::nullopt;
    const Point end = points[2];
    // Ordered by nearness to the end in question. A curve whose first control point lies on its
    // start leaves towards the second, and if that coincides too, towards its end point.
    const Point candidates[3] = {atStart ? points[0] : points[1], atStart ? points[1] : points[0], atStart ? end : from};
    for (const Point c : candidates) {
        if (atStart && c != from)
            return angleBetweenPoints(from, c);
        if (!atStart && c != end)
            return angleBetweenPoints(c, end);
    }
    return std::nullopt;
}

} // namespace

std::vector<SvgMarkerVertex> svgMidMarkerVertices(const BezierPath &host)
{
    // Every vertex of the path: each segment's end, each close's return to its subpath's start
    // and each later subpath's start; the first and the last are the ends', the rest the mid
    // markers'.
    std::vector<SvgMarkerVertex> vertices;
    const Index count = host.elementCount();
    Point current;
    Point subpathStart;
    std::optional<double> subpathFirstOut;
    bool subpathOpen = false;
    // Fills in the direction in which the path leaves the newest vertex. One already set stays, so
    // the vertex made by a close keeps the direction of its subpath's first segment.
    const auto leaveLast = [&](std::optional<double> direction) {
        if (!vertices.empty() && !vertices.back().outgoing)
            vertices.back().outgoing = direction;
    };
    for (Index i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = host.elementAt(i, points);
        if (kind == PathElement::MoveTo) {
            // The move a close leaves behind to its subpath's start is no vertex of its own.
            if (i > 0 && host.elementAt(i - 1) == PathElement::ClosePath && points[0] == subpathStart) {
                subpathOpen = true;
                continue;
            }
            current = subpathStart = points[0];
            vertices.push_back({current, std::nullopt, std::nullopt});
            subpathFirstOut.reset();
            subpathOpen = true;
            continue;
        }
        if (kind == PathElement::ClosePath) {
            // A close with no open subpath, such as the second of two in a row, adds no vertex.
            if (!subpathOpen)
                continue;
            // The closing line, when it has length, then the vertex at the subpath's start, which
            // turns from the closing line into the subpath's first segment.
            std::optional<double> closing;
            if (current != subpathStart) {
                closing = angleBetweenPoints(current, subpathStart);
                leaveLast(closing);
                // For a triangle A, B, C with a close the vertices are A, B, C and A again, so the
                // marks land on B and C.
                vertices.push_back({subpathStart, closing, subpathFirstOut});
            } else if (!vertices.empty()) {
                // The last segment already ended at the start, so its vertex serves as the closing
                // one and a second one on the same spot is avoided.
                vertices.back().outgoing = subpathFirstOut;
            }
            current = subpathStart;
            subpathOpen = false;
            continue;
        }
        if (kind != PathElement::LineTo && kind != PathElement::CurveTo)
            continue;
        const std::optional<double> out = svgSegmentDirection(current, points, kind, true);
        const std::optional<double> in = svgSegmentDirection(current, points, kind, false);
        // Segments without length have no direction and are passed over until one has.
        if (!subpathFirstOut)
            subpathFirstOut = out;
        leaveLast(out);
        current = kind == PathElement::CurveTo ? points[2] : points[0];
        vertices.push_back({current, in, std::nullopt});
    }
    // Also keeps the two iterators below from crossing. Two vertices give an empty range; the open
    // path (0, 0), (10, 0), (10, 10) gives just (10, 0), with incoming 0 and outgoing 90 degrees.
    if (vertices.size() < 2)
        return {};
    return {vertices.begin() + 1, vertices.end() - 1};
}

void CLVSVGMarkerArrow::placeMidMarkers(const CLVAffineTrans &transform, double lineWidth, double pixelFactor,
                                        std::vector<std::shared_ptr<CLVGraphic>> &markerGraphics,
                                        const BezierPath &host) const
{
    const double scale = scaleForUnits(midUnits_, transform, lineWidth, pixelFactor);
    // The stored style has its view box scaling already; this adds the host's factor so that the
    // line grows with the outline.
    const std::shared_ptr<const CLVGraphicStyle> style = midStyle_ ? svgStyleWithLineScaled(midStyle_, scale)
                                                                   : std::make_shared<const CLVGraphicStyle>();
    // One style object for all the marks of the path.
    const auto sharedStyle = std::make_shared<const CLVSVGGraphicStyle>(CLVSVGGraphicStyle::fromGraphicStyle(*style));
    const bool fixedOrient = midOrient_ == kSvgMarkerOrientAngle;
    // The same for the whole path, so it is worked out once, outside the loop.
    const double fixedAngle = fixedOrient ? svgTransformedAngle(transform, midAngle_) : 0.0;
    const bool curved = midPath_->hasCurves();
    const bool closed = svgPathIsClosed(*midPath_);
    // Past the import's limit the count of made graphics stops the import anyway: make no more.
    for (const SvgMarkerVertex &at : svgMidMarkerVertices(host)) {
        if (markerGraphics.size() > kSvgMaximumGraphics)
            break;
        const Point vertex = at.point;
        // Stays 0 where neither side has a direction, so the mark is drawn unturned. With one side
        // known that side decides; with both, incoming 0 and outgoing 90 degrees give 45.
        double angle = 0;
        if (fixedOrient)
            angle = fixedAngle;
        else if (at.incoming && at.outgoing)
            angle = bisectAngles(*at.incoming, *at.outgoing);
        else if (at.incoming || at.outgoing)
            angle = at.incoming ? *at.incoming : *at.outgoing;
        // The reference point moves to the origin first, so that turning and scaling leave it in
        // place and the last step puts it on the vertex. With reference (5, 5), angle 0, scale 2
        // and vertex (100, 50), the point (10, 5) goes to (5, 0), (10, 0) and then (110, 50).
        AffineTransform placement = AffineTransform::translation(-midRef_.x, -midRef_.y);
        placement.append(AffineTransform::rotationRadians(angle));
        placement.append(AffineTransform::scaling(scale, scale));
        placement.append(AffineTransform::translation(vertex.x, vertex.y));
        std::shared_ptr<CLVBezier> graphic;
        // Curves are tested first, so a closed outline with curves becomes a bezier and not a
        // polygon.
        if (curved)
            graphic = makeSvgGraphic<CLVBezier>(sharedStyle, nullptr);
        else if (closed)
            graphic = makeSvgGraphic<CLVPolygon>(sharedStyle, nullptr);
        else
            graphic = makeSvgGraphic<CLVPath>(sharedStyle, nullptr);
        // The outline is shared with the marker and stays as it is; each mark gets its own
        // transformed copy.
        graphic->setBezPath(midPath_->transformed(placement));
        graphic->invalidateBounds();
        markerGraphics.push_back(std::move(graphic));
    }
}

// --- references -----------------------------------------------------------------------------------

bool markerIDFromURL(std::string_view text, std::string &identifier, CLVError *error)
{
    // The shortest accepted text is "url(#a)" with 7 characters; "url(#)" has 6 and names nothing.
    // Spaces or quotes after the bracket are refused.
    if (text.size() <= 6 || text.substr(0, 4) != "url(" || text[4] != '#' || text.back() != ')')
        return setSVGParseError(error);
    // Drops the 5 characters before the name and the closing bracket, so "url(#a)" leaves 7 - 6 =
    // 1 character.
    const std::string_view inside = text.substr(5, text.size() - 6);
    // Decoded just to check the encoding: converting to a string makes the decoder run, and its
    // error state means nothing before that. The identifier keeps the original bytes.
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(QByteArrayView(inside.data(), qsizetype(inside.size()))));
    if (decoder.hasError())
        return setSVGURLError(error);
    identifier.assign(inside);
    return true;
}

bool markerFromURLReference(const std::string &value, std::shared_ptr<const CLVSVGMarker> &marker,
                            const SvgDefinitions &definitions, CLVError *error)
{
    if (value.size() < 2)
        return setSVGParseError(error);
    std::string identifier;
    if (!markerIDFromURL(value, identifier, error))
        return false;
    const SvgDefinition found = findSVGDefinition(identifier, definitions);
    // A name without a definition is not an error: the call succeeds and leaves the marker
    // argument untouched, so callers must look at the pointer as well as the result.
    if (found.empty())
        return true;
    auto named = std::dynamic_pointer_cast<const CLVSVGMarker>(found.element);
    // A definition of another kind, such as a gradient, is an error, unlike a name that is not
    // found.
    if (!named)
        return setSVGParseError(error);
    marker = std::move(named);
    return true;
}

// --- the element's start and end ---------------------------------------------------------------

bool startMarker(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto marker = std::make_shared<CLVSVGMarker>();
    if (!marker->loadFromAttributes(attributes, reader.currentRefSizeForPercent(), reader.scratch(),
                                    reader.context().pixelFactor, reader.errorOut()))
        return false;
    // The stack entry has a marker but no graphic of its own. It is pushed after loading has
    // succeeded, so a failed marker does not reach the stack.
    reader.pushGraphicStack({nullptr, std::move(marker)});
    return true;
}

// A marker ends as a gradient does: kept among the definitions.
bool endMarker(CLVXMLParserDelegate &reader)
{
    return endGradient(reader);
}

} // namespace velloran
