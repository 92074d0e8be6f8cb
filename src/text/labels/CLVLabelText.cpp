/*
 * Lays out, draws and edits a row of labels along the line from start_ to end_, described by a
 * control string that is the text area's contents. layOutLabels parses that string into sequence_
 * when it differs from parsedContents_, then builds the elements that bounds, drawing, hit tests
 * and SVG read. Knob drags and transforms change the line, interval or tick angle and then call
 * invalidateLabelSequence. Storing writes the sequence beside the text, since the sequence holds
 * more than the text can say.
 */
#include "text/labels/CLVLabelText.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/labels/LabelElementText.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// These strings belong to the stored format: with a key renamed, values in drawings already
// written would no longer be found.
constexpr char kLabelStartPointKey[] = "StartPoint";
constexpr char kLabelEndPointKey[] = "EndPoint";
constexpr char kLabelSequenceKey[] = "LabelSequence";
constexpr char kLabelTickOrientKey[] = "TickOrientRadians";
constexpr char kLabelIntervalKey[] = "IntervalLabel";
// Without labels to hit, a click this close to the line hits it.
constexpr double kLabelLineHitDistance = 50;
// The control-string box's fill.
constexpr double kLabelBoxAlpha = 0.75;
constexpr std::uint64_t kLabelShiftFlag = 0x20000;
// The theme colour of the label line's handles.
constexpr Index kLabelHandleThemeColor = 11;
// The editing box is the control-string box widened so.
constexpr double kLabelEditWidthFactor = 1.8;
constexpr double kLabelEditHeightFactor = 2;
constexpr double kLabelIntervalEpsilon = 0.0001;
// Transform entries this small are written as 0.
constexpr double kLabelSvgZero = 1e-9;
// The snap request of a dragged end: the guides and orientation from the other end.
constexpr Index kLabelSnapRequestOrient = 1;

// One run covers the whole default string, so that the first character and the last have the same
// font.
AttributedText defaultLabelControlString()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(kLabelTextDefaultFontSize);
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = font;
    AttributedText text;
    text.text = QString::fromLatin1(kLabelTextDefaultControlString);
    text.runs.push_back({0, text.text.size(), attributes});
    return text;
}

Rect labelRectIncluding(const Rect &rect, Point point)
{
    if (rect.width() == 0 && rect.height() == 0 && rect.origin == Point{})
        return {point, {}};
    // The rect grows just as far as the point needs: (10, 10, 20, 20) with the point (50, 5)
    // becomes (10, 5, 40, 25).
    const double minX = std::min(rect.minX(), point.x), minY = std::min(rect.minY(), point.y);
    const double maxX = std::max(rect.maxX(), point.x), maxY = std::max(rect.maxY(), point.y);
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect labelRectSpanning(const Rect &a, const Rect &b)
{
    const double minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    const double maxX = std::max(a.maxX(), b.maxX()), maxY = std::max(a.maxY(), b.maxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Point labelDirection(double angle) { return {std::cos(angle), std::sin(angle)}; }

// A five-sided flag from p: the first step √2 h toward the first angle, then three sides of 2h
// each a quarter turn on.
BezierPath labelFlagPath(Point p, double first, double second, double h)
{
    // With p at (0, 0), angles of 45 and 90 degrees and h = 4, the corners are (4, 4), (4, 12),
    // (-4, 12) and (-4, 4), and closing the path returns to p. The flag is thus a square of side
    // 2h with a pointed tip at p.
    BezierPath path;
    path.moveTo(p);
    Point at = p + labelDirection(first) * (std::sqrt(2.0) * h);
    path.lineTo(at);
    for (int side = 0; side < 3; ++side) {
        at = at + labelDirection(second + side * kPi / 2) * (2 * h);
        path.lineTo(at);
    }
    path.closePath();
    return path;
}

std::optional<double> labelTextStoredNumber(const PlistDictionary &propertyList, const char *key)
{
    // A value that is not a string, does not parse or is not finite gives nothing, and the loader
    // then keeps the value it has. The finite test matters because Qt parses "inf" and "nan" as
    // numbers.
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (!value.isString())
        return std::nullopt;
    bool parsed = false;
    const double number = value.toString().trimmed().toDouble(&parsed);
    return parsed && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<Point> labelStoredPoint(const PlistDictionary &propertyList, const char *key)
{
    // Follows the same rule as labelTextStoredNumber: nothing is returned for a value that cannot
    // serve, so the loader leaves that end of the line alone.
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (!value.isString())
        return std::nullopt;
    const Point point = pointFromString(value.toString());
    return isFinitePoint(point) ? std::optional<Point>(point) : std::nullopt;
}

} // namespace

CLVLabelText::CLVLabelText()
{
    const AttributedText control = defaultLabelControlString();
    setCLVContents(control);
    // Parsed from what the area now holds rather than from the local copy, so that the comparison
    // in parseContentsIfChanged starts out equal.
    sequence_.parseControlString(clvAttributedContents());
    parsedContents_ = clvAttributedContents();
}

std::shared_ptr<CLVGraphic> CLVLabelText::makeDefaultLabelText(const Rect &bounds)
{
    auto labels = std::make_shared<CLVLabelText>();
    const double interval = labels->intervalTicker();
    double width = bounds.width();
    if (!(width > 0))
        width = interval < 15 ? 105 : 3.5 * interval;
    double height = 1.5 * labelTextSize(labels->clvAttributedContents()).height;
    if (height < 5)
        height = 37.5;
    labels->start_ = bounds.origin;
    labels->end_ = bounds.origin + Point{width, 0};
    // Must come before the bounds are set, because it marks them stale and would undo the valid
    // flag.
    labels->invalidateLabelSequence();
    labels->setHiddenBounds({bounds.origin, {width, height}});
    labels->setHiddenBoundsValid(true);
    return labels;
}

const CLVGraphicClass &CLVLabelText::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVLabelTextClassName,
        .superclass = &CLVTextArea::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVLabelText>,
        .menuNameKey = "Labels",
        .makeDefault = makeDefaultLabelText,
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVLabelText::graphicClass() const { return staticGraphicClass(); }

GraphicRole *CLVLabelText::roleFor(RoleId role)
{
    // Three roles are answered here; others go on to the text area, so the ones it supports stay
    // reachable.
    if (role == LabelTextDetailsRole::kRoleId)
        return roleAs<LabelTextDetailsRole>(this);
    if (role == TapeRole::kRoleId)
        return roleAs<TapeRole>(this);
    if (role == GuidelinePointsRole::kRoleId)
        return roleAs<GuidelinePointsRole>(this);
    return CLVTextArea::roleFor(role);
}

std::shared_ptr<CLVGraphic> CLVLabelText::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> made = CLVTextArea::copyWithZone();
    // When the base makes some other kind of graphic, that graphic is returned without the label
    // fields.
    auto *copy = graphicOfKind<CLVLabelText>(made.get());
    if (!copy)
        return made;
    copy->start_ = start_;
    copy->end_ = end_;
    copy->interval_ = interval_;
    copy->tickOrient_ = tickOrient_;
    // The sequence and the text it was read from are copied together. Without parsedContents_ the
    // copy would parse its text again and lose what the text cannot say.
    copy->sequence_ = sequence_;
    copy->parsedContents_ = parsedContents_;
    copy->labelsValid_ = false;
    copy->invalidateBounds();
    return made;
}

// --- the line and its labels ---------------------------------------------------------------------

void CLVLabelText::invalidateLabelSequence()
{
    // Needed after a change to start_, end_, interval_ or tickOrient_, which nothing else watches.
    // A changed text needs no call for its labels, since layOutLabels compares the text itself.
    labelsValid_ = false;
    invalidateBounds();
}

double CLVLabelText::lengthLabelText() const { return distanceBetweenPoints(start_, end_); }

double CLVLabelText::lineAngle() const { return angleBetweenPoints(start_, end_); }

void CLVLabelText::setLengthLabelText(double length)
{
    if (!std::isfinite(length))
        return;
    // The start and the direction are kept: from (0, 0) to (3, 4), a length of 10 puts the end at
    // (6, 8). The labels are not invalidated here, so that is left to the caller.
    end_ = start_ + labelDirection(lineAngle()) * length;
}

double CLVLabelText::labelLineAngleDegrees()
{
    // The angle is also left in alongAngle_, as primeTmpAlongAngle does, which is why this getter
    // is not const.
    alongAngle_ = lineAngle();
    return degreesFromRadians(alongAngle_);
}

void CLVLabelText::setLabelLineAngleDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    // The line turns about its start and keeps its length, which is read before end_ is assigned.
    // As with the length, the labels are not invalidated here.
    end_ = start_ + labelDirection(radiansFromDegrees(degrees)) * lengthLabelText();
}

void CLVLabelText::primeTmpAlongAngle() { alongAngle_ = lineAngle(); }

double CLVLabelText::orientFraction() const
{
    // Maps the tick angle to a place between 0 and 1, with 0 degrees in the middle: 90 degrees
    // gives 0.75 and -90 gives 0.25.
    return signedDegreesFromRadians(tickOrient_) / 360 + 0.5;
}

void CLVLabelText::setOrientFraction(double fraction, std::uint64_t modifierFlags)
{
    // The inverse of orientFraction: 0.8 gives 0.3 * 360 = 108 degrees. With Shift the angle is
    // taken to a step of 45 degrees, so the fraction read back can differ from the one passed in.
    double angle = radiansFromDegrees((fraction - 0.5) * 360);
    if (modifierFlags & kLabelShiftFlag)
        angle = roundAngleToStep(angle, 45);
    tickOrient_ = angle;
}

void CLVLabelText::buildControlString()
{
    // Writes the sequence back as text in the order prefix, first value, suffix, "; " and delta.
    // If either value comes out empty, the present control string is left as it is.
    const AttributedText first = sequence_.buildAttributedLabelWithValue(sequence_.firstValueLabelSequence());
    const AttributedText delta = sequence_.buildAttributedLabelWithValue(sequence_.deltaValueLabelSequence());
    if (first.text.isEmpty() || delta.text.isEmpty())
        return;
    AttributedText separator;
    separator.text = QStringLiteral("; ");
    // The separator takes the look of the end of the first value, so it does not stand in the text
    // without attributes.
    if (!first.runs.empty())
        separator.runs.push_back({0, separator.text.size(), first.runs.back().attributes});
    const AttributedText control = joinedAttributedText(
        joinedAttributedText(joinedAttributedText(joinedAttributedText(sequence_.prefixAttrStr(), first),
                                                  sequence_.suffixAttrStr()),
                             separator),
        delta);
    setCLVContents(control);
    // Written from the sequence: reading it back would lose what the text cannot say.
    parsedContents_ = clvAttributedContents();
    invalidateLabelSequence();
}

void CLVLabelText::parseContentsIfChanged()
{
    const AttributedText &contents = clvAttributedContents();
    // Comparing with the last text read catches edits made through the text area, which do not
    // report to the sequence.
    if (parsedContents_ && sameAttributedText(*parsedContents_, contents))
        return;
    sequence_.parseControlString(contents);
    parsedContents_ = contents;
    labelsValid_ = false;
}

void CLVLabelText::layOutLabels()
{
    // Must run before the test of labelsValid_, because a changed control string clears that flag.
    parseContentsIfChanged();
    if (labelsValid_)
        return;
    // An empty text has no paragraph to ask for its alignment, so a fixed value is passed. The
    // sequence is handed labelTextSize and so measures labels just as controlStringBox measures
    // the control string.
    std::int64_t alignment = clvAttributedContents().text.isEmpty() ? 5000 : paragraphAlignment();
    sequence_.buildLabelSequence(start_, end_, float(interval_), tickOrient_, alignment, labelTextSize);
    labelsValid_ = true;
}

const std::vector<CLVLabelElement> &CLVLabelText::labelElements()
{
    layOutLabels();
    return sequence_.labelElements();
}

double CLVLabelText::halfHandleWidth() const
{
    // Without a controller 4 is used, so flags, the control-string box and the least interval
    // still have a size.
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

Point CLVLabelText::intervalKnobPoint() const { return start_ + labelDirection(lineAngle()) * interval_; }

Point CLVLabelText::orientKnobPoint() const
{
    // The knob travels from the start of the line at fraction 0 to the interval knob at fraction
    // 1. With an interval of 40 and a tick angle of 0 it stands 20 along the line.
    return start_ + labelDirection(lineAngle()) * (orientFraction() * interval_);
}

BezierPath CLVLabelText::intervalFlagPath() const
{
    // The tip touches the line at the interval knob, and the body stands off on the side a quarter
    // turn on from the line's direction.
    const double theta = lineAngle();
    return labelFlagPath(intervalKnobPoint(), theta + kPi / 4, theta + kPi / 2, halfHandleWidth());
}

BezierPath CLVLabelText::orientFlagPath() const
{
    // The flag lies on the other side of the line from the interval flag, with its tip h away from
    // the line. The two can therefore stand at the same place along the line without covering each
    // other.
    const double theta = lineAngle();
    const double h = halfHandleWidth();
    const Point s = orientKnobPoint() - labelDirection(theta + kPi / 2) * h;
    return labelFlagPath(s, theta + 5 * kPi / 4, theta + 3 * kPi / 2, h);
}

Rect CLVLabelText::controlStringBox()
{
    const AttributedText &contents = clvAttributedContents();
    // Callers test for an empty rect and then leave the box out of drawing, hits and bounds.
    if (contents.text.isEmpty())
        return {};
    const double h = halfHandleWidth();
    const double theta = lineAngle();
    const Size size = labelTextSize(contents);
    // For a level line with h = 4, the knob at (100, 50) and a text of 30 by 12, p is (103, 81).
    // The margin of 0.75 h = 3 on each side then makes the box (100, 78, 36, 18).
    const Point p = intervalKnobPoint() + labelDirection(theta + kPi / 2) * (4 * h)
                    + Point{0.75 * h, size.height + 0.75 * h};
    return rectInset({p, size}, -0.75 * h, -0.75 * h);
}

GraphicsColor CLVLabelText::controlStringBoxColor() const
{
    // The labels' own fill is preferred: first under a gradient, then where a plain fill is in
    // sight. Otherwise the colour is chosen to contrast with the first character's text colour,
    // black when it has none.
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    if (gradientFillIsOn() && style && style->fillColor())
        return graphicsColorFromColor(*style->fillColor());
    // A pattern that covers the fill hides it; one laid over the fill leaves the fill in sight.
    const std::shared_ptr<const CLVPattern> &pattern = graphicPattern();
    const bool patternHidesFill = patternIsOn() && !(pattern && pattern->patternOverlay());
    if (!patternHidesFill && style && style->drawsFill() && style->fillColor())
        return graphicsColorFromColor(*style->fillColor());
    const AttributedText &contents = clvAttributedContents();
    const std::shared_ptr<const TextRunAttributes> first = contents.runs.empty() ? nullptr : contents.runs.front().attributes;
    const Color textColor = first && first->foreColor ? *first->foreColor : Color::gray(0);
    // A theme that lacks the named colour leaves the fallback in use.
    const auto named = [this](const char *name, const GraphicsColor &fallback) {
        return documentServices().theme.namedColor(QString::fromLatin1(name)).value_or(fallback);
    };
    const GraphicsColor bright = named("CLV_Label_Background_Bright", kWhiteGraphicsColor);
    // The contrast is judged in the wide gamut; a colour that has no place there (a pattern
    // tile, components that are not numbers), in the text or the page behind, gets the bright box.
    const auto inDisplayP3 = [](const Color &color) -> std::optional<Color> {
        if (color.isPattern())
            return std::nullopt;
        return colorConvertedToSupportedColorSpace(color, CLVSupportedColorSpace::DisplayP3);
    };
    const std::optional<Color> text = inDisplayP3(textColor);
    if (!text)
        return bright;
    if (const CLVDocument *document = graphicDocument()) {
        if (const std::optional<Color> &page = document->pagesSpec().backgroundNSColor(); page && !inDisplayP3(*page))
            return bright;
    }
    const double red = text->components[0];
    const double green = text->components[1];
    const double blue = text->components[2];
    // Dark text gets the bright box and light text the dark one. Between them the text's
    // complement is moved 70 percent toward black or white. A grey of 0.6 sums to 1.8 and gives
    // 0.4 - 0.28 = 0.12; a grey of 0.4 sums to 1.2 and gives 0.6 + 0.28 = 0.88.
    const double sum = red + green + blue;
    if (sum <= 1)
        return bright;
    if (sum >= 2)
        return named("CLV_Label_Background_Dark", kBlackGraphicsColor);
    const double toward = sum > 1.5 ? 0 : 1;
    const auto blend = [toward](double c) { return c + 0.7 * (toward - c); };
    return {blend(1 - red), blend(1 - green), blend(1 - blue), 1};
}

// --- bounds, drawing, hits ------------------------------------------------------------------------

Rect CLVLabelText::generateHiddenBounds()
{
    // The labels must be current before their bounds are read. Both ends of the line are joined in
    // as well, because the labels may stop short of them.
    layOutLabels();
    Rect bounds = sequence_.labelElements().empty() ? Rect{start_, {}} : sequence_.labelBounds();
    bounds = labelRectIncluding(labelRectIncluding(bounds, start_), end_);
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVLabelText::generateVisibleBounds() { return CLVGraphic::generateVisibleBounds(); }

Rect CLVLabelText::generateSelectedBounds()
{
    primeTmpAlongAngle();
    // drawHandlesInView paints the flags, the control-string box and the handles beyond the
    // labels, so what it draws has to be joined in here too.
    Rect bounds = visibleBounds();
    bounds = labelRectSpanning(bounds, intervalFlagPath().bounds());
    bounds = labelRectSpanning(bounds, orientFlagPath().bounds());
    // An empty box is a rect at (0, 0), and joining it would stretch the bounds to the origin.
    if (const Rect box = controlStringBox(); !box.isEmpty())
        bounds = labelRectSpanning(bounds, box);
    bounds = labelRectSpanning(bounds, handleRectAtPoint(start_));
    bounds = labelRectSpanning(bounds, handleRectAtPoint(end_));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

void CLVLabelText::generateBezPathForRubberbandSelect()
{
    layOutLabels();
    BezierPath path = sequence_.bezPathForRubberBandSelect();
    // With no labels there is no path to select by, so the text area's own is used.
    if (path.isEmpty()) {
        CLVTextArea::generateBezPathForRubberbandSelect();
        return;
    }
    setBezPathForRubberbandSelect(std::move(path));
}

void CLVLabelText::drawWithRect(const Rect &, const CLVColorModification *, int)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Lays out labels made stale since the last drawing. The saved state keeps what
    // drawLabelElement changes in the context from reaching later graphics.
    layOutLabels();
    context->saveGraphicsState();
    for (const CLVLabelElement &label : sequence_.labelElements())
        drawLabelElement(*context, label);
    (void)context->restoreGraphicsState();
}

void CLVLabelText::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the handles take the colour of a main window.
    const GraphicsColor color = documentServices().theme.color(kLabelHandleThemeColor, controller ? controller->windowIsMain() : true);
    drawHandleAtPoint(start_, view);
    drawHandleAtPoint(end_, view);
    BezierPath line;
    line.moveTo(start_);
    line.lineTo(end_);
    line.setLineWidth(1);
    context->setStrokeColor(color);
    context->strokePath(line);
    context->setFillColor(color);
    context->fillPath(intervalFlagPath());
    context->fillPath(orientFlagPath());
    const Rect box = controlStringBox();
    if (box.isEmpty())
        return;
    // Drawn after the line and flags and partly transparent, so what lies beneath the box still
    // shows through. The frame below uses the stroke colour set earlier for the line.
    context->setFillColor(controlStringBoxColor().withAlpha(kLabelBoxAlpha));
    context->fillRect(box);
    BezierPath frame = BezierPath::withRect(box);
    frame.setLineWidth(1);
    context->strokePath(frame);
    const double h = halfHandleWidth();
    // The control string is drawn by the same function as the labels, through a temporary element.
    // Its offset of 0.75 h is the margin that controlStringBox added around the text.
    CLVLabelElement control;
    control.stringLabelElement = clvAttributedContents();
    control.pointLabelElement = box.origin + Point{0.75 * h, 0.75 * h};
    drawLabelElement(*context, control);
}

bool CLVLabelText::graphicIsUnderPoint(Point point)
{
    // A point outside the selection bounds is turned away before labels are laid out or searched.
    if (!rectContainsPoint(selectionBounds(), point))
        return false;
    // The knobs and the control-string box take clicks just while the labels are selected.
    if (selected()) {
        if (knobUnderPoint(point) != 0)
            return true;
        if (const Rect box = controlStringBox(); !box.isEmpty()) {
            // The box is a little easier to hit than it looks: with h = 4 it reaches 3.5 further
            // on each side.
            const double grow = 0.75 * halfHandleWidth() + 0.5;
            if (rectContainsPoint(rectInset(box, -grow, -grow), point))
                return true;
        }
    }
    layOutLabels();
    if (!sequence_.labelElements().empty()) {
        const DocumentControllerHost *controller = graphicController();
        return sequence_.graphicIsUnderPoint(point, controller ? controller->graphicHitDistance() : 4);
    }
    // The generous distance applies when there are no labels, and the selection bounds tested
    // first still limit it.
    return distanceFromPointToLine(point, start_, end_) < kLabelLineHitDistance;
}

CLVGraphic *CLVLabelText::editableContentAtPoint(Point point) { return graphicIsUnderPoint(point) ? this : nullptr; }

// --- knobs -------------------------------------------------------------------------------------------

Index CLVLabelText::knobUnderPoint(Point point)
{
    // The order settles overlaps: the flags are tried before the ends, so a flag lying over an end
    // is taken first. The flags are tested by their bounding rects, which are larger than the
    // flags on a slanted line. 0 means no knob.
    primeTmpAlongAngle();
    if (rectContainsPoint(intervalFlagPath().bounds(), point))
        return kLabelTextIntervalKnob;
    if (rectContainsPoint(orientFlagPath().bounds(), point))
        return kLabelTextOrientKnob;
    if (rectContainsPoint(handleRectAtPoint(start_), point))
        return kLabelTextStartKnob;
    if (rectContainsPoint(handleRectAtPoint(end_), point))
        return kLabelTextEndKnob;
    return 0;
}

Point CLVLabelText::pointForKnob(Index knob)
{
    switch (knob) {
    case kLabelTextStartKnob:
        return start_;
    case kLabelTextEndKnob:
        return end_;
    case kLabelTextOrientKnob:
        return orientKnobPoint();
    case kLabelTextIntervalKnob:
        return intervalKnobPoint();
    default:
        return CLVTextArea::pointForKnob(knob);
    }
}

void CLVLabelText::moveEnd(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // A reference to the field, so assigning it moves the line's end. The other end is copied and
    // stays put.
    Point &moved = knob == kLabelTextStartKnob ? start_ : end_;
    const Point other = knob == kLabelTextStartKnob ? end_ : start_;
    const Point before = moved;
    Point wanted = moved + vector;
    // Shift takes precedence: the end then goes to a multiple of 15 degrees about the other end,
    // and the grid is not asked.
    if (modifierFlags & kLabelShiftFlag) {
        wanted = snapPointTo15Degrees(wanted, other);
    } else if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr) {
        // Snapped as a segment from the other end, which orients it.
        setSnapRequest(kLabelSnapRequestOrient);
        // The request and the reference point must be set before the grid is called, as it is
        // handed this graphic. It adjusts a copy of the vector, not the caller's.
        setReferenceOrientSnap(other);
        Point snapVector = vector;
        grid->snapVectorPointer(&snapVector, moved, *this, modifierFlags);
        wanted = moved + snapVector;
    }
    moved = wanted;
    // The caller gets the distance really moved: if (9, 4) was asked and snapping made it (10, 5),
    // the vector becomes (10, 5).
    vector = moved - before;
}

Index CLVLabelText::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const double theta = lineAngle();
    const Point along = labelDirection(theta);
    // The part of the drag that runs along the line: on a level line a vector of (5, 9) counts as
    // 5.
    const double d = vector.x * along.x + vector.y * along.y;
    // The interval and angle flags move along the line only, and stop where their values do: the
    // vector becomes what they moved, so that a replay backwards lands where the drag began.
    switch (knob) {
    case kLabelTextIntervalKnob: {
        const double before = interval_;
        // The interval stops at half a handle's width. With h = 4, an interval of 10 and d = -9 it
        // becomes 4, and the vector reports -6 along the line.
        interval_ = std::max(halfHandleWidth(), interval_ + d);
        vector = along * (interval_ - before);
        break;
    }
    case kLabelTextOrientKnob:
        // The fraction is divided by the interval, so one close to 0 leaves the angle alone and
        // reports no movement.
        if (interval_ > kLabelIntervalEpsilon) {
            const double before = orientFraction();
            // With an interval of 40, a fraction of 0.5 and d = 10, the new fraction is (10 + 20)
            // / 40 = 0.75, a tick angle of 90 degrees. The fraction is read again for the vector
            // because Shift may have rounded the angle.
            setOrientFraction(std::clamp((d + before * interval_) / interval_, 0.0, 1.0), modifierFlags);
            vector = along * ((orientFraction() - before) * interval_);
        } else {
            vector = {};
        }
        break;
    case kLabelTextStartKnob:
    case kLabelTextEndKnob:
        moveEnd(knob, vector, modifierFlags);
        break;
    default:
        // An unknown knob changes nothing, so the labels and bounds stay valid.
        return knob;
    }
    invalidateLabelSequence();
    return knob;
}

// --- moving and changing -----------------------------------------------------------------------

void CLVLabelText::moveBoundsWithVector(double dx, double dy)
{
    CLVGraphic::moveBoundsWithVector(dx, dy);
    // The laid-out labels move together with the line, so labelsValid_ can stay set and a plain
    // move costs no new layout.
    sequence_.moveBoundsWithVector(dx, dy);
    start_ = start_ + Point{dx, dy};
    end_ = end_ + Point{dx, dy};
}

void CLVLabelText::didMoveWithVector(double dx, double dy)
{
    // Stale bounds would leave the line where it was: make them first.
    if (!hiddenBoundsValid())
        (void)hiddenBounds();
    CLVTextArea::didMoveWithVector(dx, dy);
}

void CLVLabelText::transformGraphic(const CLVAffineTrans &transform)
{
    // A plain move leaves length and angle as they were, so the labels are shifted instead of
    // built again.
    if (transform.pureTranslation()) {
        didMoveWithVector(transform.tX, transform.tY);
        return;
    }
    // Both must be read before the ends are transformed, as they are worked out from the ends.
    const double oldLength = lengthLabelText();
    const double oldAngle = lineAngle();
    start_ = transform.transformPoint(start_);
    end_ = transform.transformPoint(end_);
    const double newLength = lengthLabelText();
    // A line stretched from 100 to 200 takes an interval of 40 to 80. With a length of 20 or less
    // before or after, the interval is kept: from 10 to 200 it would otherwise grow twentyfold.
    // The test also rules out dividing by 0.
    if (oldLength > 20 && newLength > 20)
        interval_ *= newLength / oldLength;
    // The ticks turn with the line, so they keep their angle to it.
    tickOrient_ = normalizeAngle(tickOrient_ + angleDifference(lineAngle(), oldAngle));
    invalidateLabelSequence();
}

void CLVLabelText::didChange()
{
    // Cleared before the base runs, so that labels asked for during the change are laid out anew.
    labelsValid_ = false;
    CLVTextArea::didChange();
}

// --- editing the control string ------------------------------------------------------------------

void CLVLabelText::startEditingAtPoint(std::optional<Point> click, GraphicViewHost *view)
{
    TextEditingHost *host = textEditingHost(view);
    if (!host)
        return;
    // The field editor may be busy with another graphic's text, in which case editing does not
    // begin here.
    const CLVGraphic *editing = host->textEditingGraphic();
    if (editing && editing != this)
        return;
    Rect box = controlStringBox();
    // An empty control string has no box, so a square at the interval knob takes its place. With h
    // = 4 it is 16 by 16, and the factors below make it 28.8 by 32.
    if (box.isEmpty())
        box = {intervalKnobPoint(), {4 * halfHandleWidth(), 4 * halfHandleWidth()}};
    editingBox_ = {box.origin, {box.width() * kLabelEditWidthFactor, box.height() * kLabelEditHeightFactor}};
    CLVTextArea::startEditingAtPoint(click, view);
    CLVEditTextView *editor = host->fieldEditor();
    // The base may not have started editing. The delegate shows whether the editor is working for
    // this graphic before its frame is changed.
    if (!editor || editor->delegate() != this)
        return;
    // The width is held fixed, so a long control string wraps inside the box. The container and
    // the frame are given the same size to match.
    editor->setHorizontallyResizable(false);
    editor->textContainer().setContainerSize(editingBox_.size);
    editor->setFrame(editingBox_);
}

void CLVLabelText::endEditingInView(GraphicViewHost *view)
{
    // The base ends the editing first, and the labels are then invalidated so that they follow the
    // contents it leaves.
    CLVTextArea::endEditingInView(view);
    editingBox_ = {};
    invalidateLabelSequence();
}

// --- creation ----------------------------------------------------------------------------------------

CLVGraphic::DragCreation CLVLabelText::beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press,
                                                         const Rect &visibleRect, const std::function<Point(Point)> &snap)
{
    DragCreation state = CLVTextArea::beginDragCreation(document, view, press, visibleRect, snap);
    // New labels take the application's base font at their size, where the application says.
    const QCoreApplication *running = QCoreApplication::instance();
    // The base font is asked for on the application's own thread alone; elsewhere the default
    // control string keeps its font.
    if (document && running && QThread::currentThread() == running->thread()) {
        if (DocumentApplicationHost *application = documentServicesOf(document).application) {
            if (std::optional<QFont> base = application->appBaseFont()) {
                base->setPointSizeF(kLabelTextDefaultFontSize);
                AttributedText control = clvAttributedContents();
                for (TextRun &run : control.runs) {
                    // Runs hold shared const attributes, so a copy takes the new font and the
                    // run's other attributes are kept.
                    auto attributes = std::make_shared<TextRunAttributes>(run.attributes ? *run.attributes : TextRunAttributes{});
                    attributes->font = *base;
                    run.attributes = attributes;
                }
                setCLVContents(control);
            }
        }
    }
    // The line begins with no length at the point the base's creation left, and naming the end
    // knob makes the drag pull out end_.
    start_ = state.last;
    end_ = state.last;
    state.knob = kLabelTextEndKnob;
    invalidateLabelSequence();
    return state;
}

Index CLVLabelText::createResizeByMovingKnob(Index knob, Point *vector)
{
    if (!vector)
        return knob;
    // During creation the end moves by the vector as given, whichever knob is named; moveEnd and
    // its snapping are not used.
    end_ = end_ + *vector;
    invalidateLabelSequence();
    return knob;
}

void CLVLabelText::labelCreationTo(Point end, bool fifteenDegrees)
{
    // The end is set outright rather than moved by a vector, turned to a step of 15 degrees about
    // the start when asked.
    end_ = fifteenDegrees ? snapPointTo15Degrees(end, start_) : end;
    invalidateLabelSequence();
}

// A click with hardly any drag answers false: without a controller the line has to be longer than
// 4.
bool CLVLabelText::endDragCreation() { return lengthLabelText() > halfHandleWidth(); }

// --- snapping and the tape --------------------------------------------------------------------------

void CLVLabelText::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t)
{
    if (!markInfo || !found)
        return;
    // The bounds are grown by the radius, so a point just outside them can still reach an end.
    // When neither end is near enough, the caller's values are left untouched; when both are, the
    // start is taken.
    if (!rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), point))
        return;
    for (const Point end : {start_, end_}) {
        if (distanceBetweenPoints(point, end) < radius) {
            markInfo->xPoint = end.x;
            markInfo->yPoint = end.y;
            *found = kTapeFoundPoint;
            return;
        }
    }
}

void CLVLabelText::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    // There is one line, at index 0. Another index leaves the caller's points as they were, and
    // either pointer may be null.
    if (index != 0)
        return;
    if (a)
        *a = start_;
    if (b)
        *b = end_;
}

Point CLVLabelText::guideLinePointWithIndex(Index index, CLVSnap *)
{
    if (index == 0)
        return start_;
    if (index == 1)
        return end_;
    // An index past the two ends still gets a point, the corner of the bounds.
    return hiddenBounds().origin;
}

std::int64_t CLVLabelText::prepareEditingCursorTapePoint(Point, TapeMarkInfo *markInfo)
{
    if (markInfo) {
        *markInfo = {};
        // The differences carry a sign: from (50, 10) to (20, 30) the width is -30 and the height
        // 20.
        markInfo->width = end_.x - start_.x;
        markInfo->height = end_.y - start_.y;
    }
    return kTapeFoundStraightSegment;
}

// --- storing -------------------------------------------------------------------------------------------

PlistDictionary CLVLabelText::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary stored = CLVTextArea::propertyListWith(writing);
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    stored.insert(key(kLabelStartPointKey), PlistValue::string(compactPointString(writing.digits, start_)));
    stored.insert(key(kLabelEndPointKey), PlistValue::string(compactPointString(writing.digits, end_)));
    // The store reference is lent to the sequence for this one call and taken back, so the
    // sequence does not hold it after the writing ends.
    sequence_.setArchiveStoreRef(archiveStoreRef());
    stored.insert(key(kLabelSequenceKey), PlistValue(sequence_.propertyListRepresentation(writing)));
    sequence_.setArchiveStoreRef(nullptr);
    stored.insert(key(kLabelTickOrientKey), PlistValue::string(compactNumberString(writing.digits, tickOrient_)));
    stored.insert(key(kLabelIntervalKey), PlistValue::string(compactNumberString(writing.digits, interval_)));
    return stored;
}

void CLVLabelText::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    // A missing sequence, number or point leaves the present value in place, so an incomplete
    // dictionary still gives usable labels.
    if (const PlistValue &sequence = propertyList.value(key(kLabelSequenceKey)); sequence.isDictionary()) {
        sequence_.setArchiveStoreRef(archiveStoreRef());
        sequence_.loadPropertyListRepresentation(sequence.toDictionary());
        sequence_.setArchiveStoreRef(nullptr);
    }
    if (const std::optional<double> interval = labelTextStoredNumber(propertyList, kLabelIntervalKey))
        interval_ = *interval;
    if (const std::optional<double> orient = labelTextStoredNumber(propertyList, kLabelTickOrientKey))
        tickOrient_ = *orient;
    if (const std::optional<Point> point = labelStoredPoint(propertyList, kLabelStartPointKey))
        start_ = *point;
    if (const std::optional<Point> point = labelStoredPoint(propertyList, kLabelEndPointKey))
        end_ = *point;
    // The text arrives with this call, so parsedContents_ can be taken just after it and not
    // before.
    CLVTextArea::loadPropertyListRepresentation(propertyList);
    // The stored sequence holds what the text cannot say: the text is not read again.
    parsedContents_ = clvAttributedContents();
    invalidateLabelSequence();
}

// --- SVG ----------------------------------------------------------------------------------------------

std::shared_ptr<CLVXMLElement> CLVLabelText::writeSvgForm(SvgFormWriter &writer)
{
    // The elements are read directly from the sequence below, so they have to be current first.
    layOutLabels();
    const QString tag = graphicTagString_Required();
    auto group = std::make_shared<CLVXMLElement>();
    group->setName(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), QStringLiteral("labels_") + tag);
    // One plain text area written for each label, in the labels' own style without box.
    auto area = std::make_shared<CLVTextArea>();
    // This one area is used again for each label, so the loop sets its tag, contents, rotation and
    // bounds each time round. The style is changed on a copy, which leaves the labels' own style
    // as it was.
    area->setGraphicDocument(graphicDocument());
    const std::shared_ptr<const CLVGraphicStyle> kept = graphicStyle();
    auto style = kept ? std::make_shared<CLVMutableGraphicStyle>(*kept) : std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    area->setGraphicStyle(style);
    // Without padding the text begins at the label's own point.
    area->setLineFragmentPadding(0);
    const std::vector<CLVLabelElement> &labels = sequence_.labelElements();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const CLVLabelElement &label = labels[i];
        area->setGraphicTagString(QStringLiteral("line_%1_%2").arg(tag).arg(i));
        area->setCLVContents(label.stringLabelElement);
        area->setRotateRadiansText(0);
        // The extra 50 gives the line room, so that a small difference in measuring does not wrap
        // the label.
        area->setHiddenBounds({label.pointLabelElement, {label.size.width + 50, label.size.height}});
        area->setHiddenBoundsValid(true);
        area->setVisibleBoundsValid(false);
        area->setSelectedBoundsValid(false);
        std::shared_ptr<CLVXMLElement> element = writer.writeTextArea(*area, *area, *area);
        if (!element)
            continue;
        // The text's anchor where the label's first glyph stands, turned like the label.
        const std::optional<Point> glyph = labelFirstGlyphLocation(label.stringLabelElement);
        // A label without a glyph, or an element without a child to read a position from, is
        // written without a transform.
        if (glyph && !element->children().empty()) {
            const CLVXMLElement &first = *element->children().front();
            const double x = first.valueForName(u"x").value_or(QString()).toDouble();
            const double y = first.valueForName(u"y").value_or(QString()).toDouble();
            // The turn moves the text's written position as well, so tx and ty make up the
            // difference. At 90 degrees, with the label at (100, 50), the glyph at (0, 10) and the
            // text written at (100, 60), the target is (90, 50). The turn takes the text to (-60,
            // 100), so the shift is (150, -50).
            const double c = std::cos(label.angleLabelElement), s = std::sin(label.angleLabelElement);
            const Point target = label.pointLabelElement + Point{c * glyph->x - s * glyph->y, s * glyph->x + c * glyph->y};
            const double tx = target.x - (c * x - s * y), ty = target.y - (s * x + c * y);
            // Rounding noise and negative zeros are written as 0.
            const auto number = [](double value) {
                return compactNumberString(kExportNumberDigits, std::abs(value) < kLabelSvgZero ? 0.0 : value);
            };
            element->appendAttribute(QStringLiteral("transform"), QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
                                                                      .arg(number(c), number(s), number(-s), number(c),
                                                                           number(tx), number(ty)));
        }
        group->addChild(element);
    }
    return group;
}

void registerLabelTextClasses() { registerGraphicClass(CLVLabelText::staticGraphicClass()); }

} // namespace velloran
