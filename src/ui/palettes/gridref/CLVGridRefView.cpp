/*
 * Draws a miniature of the lead graphic with its reference point and turns clicks on it into calls
 * of the panel's setGridRefPosition(). picture() works out the geometry afresh from the panel for
 * both paintEvent() and clickAt(), so drawing and hit testing start from the same rectangles and
 * the view keeps no copy of the state. fittedShape() brings the graphic's path into view
 * coordinates, and the rectangles follow from its bounds. A click changes nothing in the view
 * itself: the panel's later sync calls update() to show the outcome.
 */
#include "ui/palettes/gridref/CLVGridRefView.h"

#include "platform/Bundle.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "ui/CursorLoader.h"
#include "ui/palettes/gridref/CLVGridRefPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Leaves a margin of 23 on each side of the size hint: 23 + 100 + 23 = 146 across and 23 + 60 + 23
// = 106 down. Clicks in that margin have their own meaning in clickAt().
constexpr Rect kGraphicRect{23, 23, 100, 60};
constexpr double kTickSpace = 20;
constexpr double kTickLength = 3;
constexpr int kTicksAcross = 7;
constexpr int kTicksDown = 5;
constexpr double kBorderWidth = 3;
constexpr double kLeastPictureSide = 24;
constexpr std::int64_t kMostPictureElements = 29;
// What a click counts as the edge of the picture, and how near the middle snaps to it.
constexpr double kEdgeReach = 5.25;
constexpr double kMiddleReach = 0.02;
// The clickable square is larger than the drawn one of side 9 and shares its centre.
constexpr double kButtonHitSide = 12;
constexpr double kButtonSide = 9;

// A colour the application does not define by this name comes out as the caller's literal.
GraphicsColor namedColor(const char *name, GraphicsColor fallback)
{
    return appNamedColor(QString::fromLatin1(name)).value_or(fallback);
}

Rect pixelAligned(const Rect &rect) { return rectIntegral(rect); }

// The shape of the graphic fitted into the picture's rectangle; none when the picture shows the
// rectangle alone (no path, a rectangle, a wrapped graphic, too many elements or too small).
std::optional<BezierPath> fittedShape(CLVGraphic *graphic)
{
    if (!graphic || graphic->role<InteractiveModeRole>() || &graphic->graphicClass() == &CLVRectangle::staticGraphicClass())
        return std::nullopt;
    PathRole *role = graphic->role<PathRole>();
    std::optional<BezierPath> path = role ? role->bezPathForDrawing() : std::nullopt;
    if (!path || path->elementCount() > kMostPictureElements)
        return std::nullopt;
    const Rect bounds = graphic->visibleBounds();
    // The longer side must exceed 2, which also keeps the divisors below above zero. Written as a
    // negation, the test refuses NaN sizes as well.
    if (!(bounds.width() > 2 || bounds.height() > 2))
        return std::nullopt;
    double scale = 1;
    if (bounds.width() > bounds.height()) {
        // Bounds of 200 by 150 first give 0.5, but 75 is higher than the 60 available, so the
        // scale becomes 0.4 and the shape 80 by 60.
        scale = kGraphicRect.width() / bounds.width();
        if (bounds.height() * scale > kGraphicRect.height())
            scale = kGraphicRect.height() / bounds.height();
    } else {
        // The height is at least the width here, so the scaled width is at most 60 and fits into
        // 100 without a second test.
        scale = kGraphicRect.height() / bounds.height();
    }
    // The steps are written last first: a point is moved so that the centre of the bounds is the
    // origin, then scaled, then moved to the centre of kGraphicRect at (73, 53).
    AffineTransform transform = AffineTransform::translation(kGraphicRect.midX(), kGraphicRect.midY());
    transform.scale(scale);
    transform.translate(-bounds.midX(), -bounds.midY());
    path->transform(transform);
    // Set after the transform, so the outline is 1 wide whatever the scale was.
    path->setLineWidth(1);
    return path;
}

// Below 0.02 a fraction is 0; within 0.02 of a half, a half; above 1, 1.
double pictureFraction(double fraction)
{
    // clickAt() divides by the side less 4, so a click near the far edge arrives above 1: 102 /
    // 100 gives 1.02 and is cut to 1.
    fraction = std::min(fraction, 1.0);
    if (fraction < kMiddleReach)
        return 0;
    if (std::fabs(fraction - 0.5) <= kMiddleReach)
        return 0.5;
    return fraction;
}

// False for the four positions that are not among the nine buttons; a reference with position None
// keeps the buttons on.
bool buttonsEnabled(GridRefPosition position)
{
    return position != GridRefPosition::FirstPoint && position != GridRefPosition::LastPoint
           && position != GridRefPosition::MouseDown && position != GridRefPosition::UserDefined;
}

BezierPath rectPath(const Rect &rect)
{
    BezierPath path;
    path.moveTo(rect.origin);
    path.lineTo({rect.maxX(), rect.minY()});
    path.lineTo({rect.maxX(), rect.maxY()});
    path.lineTo({rect.minX(), rect.maxY()});
    path.closePath();
    return path;
}

} // namespace

// The panel is held by reference and asked on each paint and click, so it must outlive the view's
// use.
CLVGridRefView::CLVGridRefView(CLVGridRefPanel &panel, QWidget *parent) : QWidget(parent), panel_(panel)
{
    setMinimumSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (const std::optional<QCursor> cursor = cursorFromImageNamed(Bundle::main(), QStringLiteral("CLVTopPickCursor"), QPoint(0, 0)))
        setCursor(*cursor);
}

CLVGridRefView::Picture CLVGridRefView::picture() const
{
    Picture picture;
    const std::shared_ptr<CLVGraphic> lead = panel_.pictureGraphic();
    picture.graphicPath = fittedShape(lead.get());
    Rect display = kGraphicRect;
    if (picture.graphicPath) {
        // A path of three elements or fewer, such as a single line, keeps the whole rectangle,
        // because its own bounds can be nearly flat.
        if (picture.graphicPath->elementCount() > 3)
            display = picture.graphicPath->bounds();
        display = pixelAligned(display);
        // Room for three buttons a side: a width of 10 grows by 7 at both ends to 24, about the
        // same centre.
        if (display.width() < kLeastPictureSide)
            display = rectInset(display, -(kLeastPictureSide - display.width()) / 2, 0);
        if (display.height() < kLeastPictureSide)
            display = rectInset(display, 0, -(kLeastPictureSide - display.height()) / 2);
        // Growing by half the shortfall can leave edges on half units, as a width of 11 grows by
        // 6.5 a side, so the rectangle is aligned again.
        display = pixelAligned(display);
    }
    picture.displayRect = display;
    picture.hitRect = rectInset(display, -2, -2);
    // An inset of 6 keeps the marker, which reaches 4.5 from its centre, inside the display
    // rectangle even when the point lies on an edge of this inner one.
    const Rect inner = rectInset(display, 6, 6);
    picture.snapPosition = panel_.panelTarget()->gridRefPointWithRectPath(
        &inner, picture.graphicPath ? &*picture.graphicPath : nullptr, nullptr);
    return picture;
}

void CLVGridRefView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    GraphicsContext context(painter);
    const Picture shown = picture();
    const GraphicsColor ticks = namedColor("CLV_GridRef_Ticks", {0.55, 0.6, 0.7, 1});
    // The border, then the background inside it.
    BezierPath border = rectPath(rectInset(Rect(0, 0, width(), height()), 1.5, 1.5));
    border.setLineWidth(kBorderWidth);
    context.setStrokeColor(namedColor("CLV_GridRef_Border", {0.6, 0.6, 0.6, 1}));
    context.strokePath(border);
    // The 3 wide stroke runs 1.5 inside the widget's edge and so is not clipped. Filling the same
    // path afterwards covers the inner half of it, so this order decides how wide the border
    // looks.
    context.setFillColor(namedColor("CLV_GridRef_Background", {1, 1, 1, 1}));
    context.fillPath(border);

    // Small plus signs on a lattice with one tick on the reference point.
    BezierPath tickPath;
    tickPath.setLineWidth(1);
    // The remainder gives the first tick that is in step with the point: for x = 73 it is 13, and
    // the columns 13, 33, 53, 73 hit it.
    const double startX = std::fmod(shown.snapPosition.x, kTickSpace);
    const double startY = std::fmod(shown.snapPosition.y, kTickSpace);
    // Nine columns reach at least 160 and seven rows at least 120, past the 146 by 106 of the size
    // hint wherever the lattice starts.
    for (int column = 0; column < kTicksAcross + 2; ++column) {
        for (int row = 0; row < kTicksDown + 2; ++row) {
            const Point at{startX + column * kTickSpace, startY + row * kTickSpace};
            tickPath.moveTo({at.x - kTickLength, at.y});
            tickPath.lineTo({at.x + kTickLength, at.y});
            tickPath.moveTo({at.x, at.y - kTickLength});
            tickPath.lineTo({at.x, at.y + kTickLength});
        }
    }
    context.setStrokeColor(ticks);
    context.strokePath(tickPath);

    BezierPath bounds = rectPath(shown.hitRect);
    bounds.setLineWidth(1);
    context.setStrokeColor(namedColor("CLV_GridRef_Graphic_Bounds", {0.45, 0.5, 0.6, 1}));
    context.strokePath(bounds);
    context.setFillColor(namedColor("CLV_GridRef_Graphic_Fill", {0.85, 0.9, 1, 1}));
    context.fillPath(rectPath(shown.displayRect));
    if (shown.graphicPath) {
        context.setStrokeColor(namedColor("CLV_GridRef_Graphic_Outline", {0.1, 0.2, 0.5, 1}));
        context.strokePath(*shown.graphicPath);
    }

    // The nine buttons, dimmed while they do not apply, and the marker of the reference point.
    const std::shared_ptr<const CLVGridRef> target = panel_.panelTarget();
    const GridRefPosition position = target->gridRefPosition();
    const bool enabled = buttonsEnabled(position);
    // An inset of 4.5 + 1.5 = 6 puts the button centres in the middle of the 12 wide squares that
    // clickAt() tests.
    const Rect buttons = rectInset(shown.hitRect, kButtonSide / 2 + 1.5, kButtonSide / 2 + 1.5);
    const GraphicsColor buttonColor = enabled ? namedColor("CLV_GridRef_Button", {0.2, 0.35, 0.8, 1})
                                              : namedColor("CLV_GridRef_Button_Disabled", {0.7, 0.7, 0.7, 1});
    // Relies on the nine button positions having the codes 0 to 8, row by row; the current one is
    // left out because the filled marker stands for it.
    for (int code = 0; code <= int(GridRefPosition::BottomRight); ++code) {
        if (code == int(position))
            continue;
        const Point at = rectPointForPosition(GridRefPosition(code), buttons);
        BezierPath button = rectPath(Rect(at.x - kButtonSide / 2, at.y - kButtonSide / 2, kButtonSide, kButtonSide));
        button.setLineWidth(1);
        context.setStrokeColor(buttonColor);
        context.strokePath(button);
    }
    // Unlike the other positions, MouseDown gets no marker.
    if (position != GridRefPosition::MouseDown) {
        const Point at = shown.snapPosition;
        context.setFillColor(namedColor("CLV_GridRef_Button_Selected", {0.85, 0.2, 0.15, 1}));
        context.fillPath(rectPath(Rect(at.x - kButtonSide / 2, at.y - kButtonSide / 2, kButtonSide, kButtonSide)));
    }
}

void CLVGridRefView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clickAt(fromQPointF(event->position()));
}

void CLVGridRefView::clickAt(Point point)
{
    const Rect hit = picture().hitRect;
    const double x0 = hit.minX();
    const double y0 = hit.minY();
    const double w = hit.width();
    const double h = hit.height();
    const bool inside = point.x >= x0 && point.x <= hit.maxX() && point.y >= y0 && point.y <= hit.maxY();
    if (!inside) {
        // Outside the rectangle the outer quarters count as the outer columns and rows. With x0 =
        // 21 and w = 104, x below 47 is column 0 and above 99 column 2. This works while the
        // buttons are dimmed too, so a click in the margin leads back from UserDefined to a named
        // position.
        const int column = point.x < x0 + w / 4 ? 0 : point.x > x0 + 3 * w / 4 ? 2 : 1;
        const int row = point.y < y0 + h / 4 ? 0 : point.y > y0 + 3 * h / 4 ? 2 : 1;
        panel_.setGridRefPosition(GridRefPosition(row * 3 + column));
        return;
    }
    // Keeps the divisor w - 4 further down, and h - 4 with it, above zero.
    const bool large = w > 4 && h > 4;
    // With the buttons off, a click inside means a free point, also when the position was an end
    // point or MouseDown and not yet UserDefined.
    if (!buttonsEnabled(panel_.panelTarget()->gridRefPosition())) {
        if (!large)
            return;
        const auto fraction = [](double at, double origin, double size) {
            // Within 5.25 of an edge the result is exactly 0 or 1, so the edges can be hit without
            // precise aim.
            if (at - origin <= kEdgeReach)
                return 0.0;
            if (origin + size - at <= kEdgeReach)
                return 1.0;
            double value = std::min((at - origin) / (size - 2 * kEdgeReach), 1.0);
            if (std::fabs(value - 0.5) <= kMiddleReach)
                value = 0.5;
            return value;
        };
        panel_.setGridRefPosition(GridRefPosition::UserDefined, {fraction(point.x, x0, w), fraction(point.y, y0, h)});
        return;
    }
    // With x0 = 21 and w = 104 the squares start at 21, 67 and 113.
    const double columns[] = {x0, x0 + w / 2 - kButtonHitSide / 2, x0 + w - kButtonHitSide};
    const double rows[] = {y0, y0 + h / 2 - kButtonHitSide / 2, y0 + h - kButtonHitSide};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // In a picture 28 wide the squares start at offsets 0, 8 and 16 and overlap; the first
            // match wins, so the upper and left button takes the shared strip.
            if (point.x >= columns[column] && point.x <= columns[column] + kButtonHitSide && point.y >= rows[row]
                && point.y <= rows[row] + kButtonHitSide) {
                panel_.setGridRefPosition(GridRefPosition(row * 3 + column));
                return;
            }
        }
    }
    // A click between the buttons switches a named position to UserDefined at that point.
    if (large)
        panel_.setGridRefPosition(GridRefPosition::UserDefined,
                                  {pictureFraction((point.x - x0) / (w - 4)), pictureFraction((point.y - y0) / (h - 4))});
}

} // namespace velloran
