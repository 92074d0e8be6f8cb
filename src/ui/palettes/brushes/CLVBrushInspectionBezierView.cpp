#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/BrushPathQueries.h"
#include "foundation/Angles.h"
#include "foundation/PanelSync.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"
#include "ui/palettes/brushes/BrushViewColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kBorder = CLVBrushInspectionBezierView::workBorder();
// A set this thin on an axis is not scaled to fill the room on it.
constexpr double kFlatAxis = 0.001;
// The guides show only strictly inside this range.
constexpr double kBetweenShownLow = 0.01;
constexpr double kBetweenShownHigh = 0.99;
// A dragged guide comes no nearer than this to the other one or to the ends.
constexpr double kBetweenGap = 0.05;
// The phase mark runs over this share of the room's width.
constexpr double kPhaseTravel = 0.4;
// A drag acts on a move longer than this from the last point acted on.
constexpr double kMarkDragStep = 0.1;
// The width below which the drawn path's bounds give no unit and the room's is used.
constexpr double kSmallestUnit = 0.01;
// The y scale's range, and how much of each half of the room its mark travels over.
constexpr double kLeastYScale = 0.2;
constexpr double kMostYScale = 5;
constexpr double kYScaleTravel = 0.9;
// Cycle points closer than this in x, or directions differing by more than a quarter turn's
// half, are drawn in the slope warning colour.
constexpr double kCycleNearX = 4;
constexpr double kCycleSlopeAngle = std::numbers::pi / 4;
// The cycle crossings are searched to this share of the drawn path's height.
constexpr double kCycleCrossingLimit = 0.005;
constexpr double kMarkLineWidth = 1.5;

// The handle under an apex and the rectangle that takes presses on it.
QPainterPath handleShape(Point p)
{
    QPainterPath shape(QPointF(p.x, p.y));
    shape.lineTo(p.x + kBorder / 2, p.y - 3 * kBorder / 4);
    shape.lineTo(p.x + kBorder / 2, p.y - 3 * kBorder / 2);
    shape.lineTo(p.x - kBorder / 2, p.y - 3 * kBorder / 2);
    shape.lineTo(p.x - kBorder / 2, p.y - 3 * kBorder / 4);
    shape.closeSubpath();
    return shape;
}

Rect handleRect(Point p)
{
    return Rect(p.x - (kBorder + 2), p.y - (2 * kBorder + 2), 2 * kBorder + 4, 2 * kBorder + 4);
}

bool holds(const Rect &r, Point p)
{
    return p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY();
}

// The smaller of the room's ratios to the size; a flat axis gives 1.
double fitScale(const Rect &room, const Rect &bounds)
{
    const double sx = bounds.width() > kFlatAxis ? room.width() / bounds.width() : 1;
    const double sy = bounds.height() > kFlatAxis ? room.height() / bounds.height() : 1;
    return std::min(sx, sy);
}

QPen markPen(const QColor &colour, double width = kMarkLineWidth)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::BevelJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

double clampedYScale(double scale)
{
    return std::clamp(scale, kLeastYScale, kMostYScale);
}

// The y-scale mark's height in the room.
double yScaleMarkHeight(const Rect &room, double scale)
{
    const double half = kYScaleTravel * room.height() / 2;
    if (scale > 1)
        return room.midY() + (scale - 1) / (kMostYScale - 1) * half;
    if (scale < 1)
        return room.midY() - half * (1 - scale) / (1 - kLeastYScale);
    return room.midY();
}

} // namespace

double yScaleCyclePosition(double scale)
{
    const double half = kYScaleTravel / 2;
    if (scale > 1)
        return 0.5 + (scale - 1) / (kMostYScale - 1) * half;
    if (scale < 1)
        return 0.5 - half * (1 - scale) / (1 - kLeastYScale);
    return 0.5;
}

double yScaleCycleFromPosition(double position)
{
    const double half = kYScaleTravel / 2;
    if (position > 0.5)
        return 1 + (position - 0.5) * (kMostYScale - 1) / half;
    return 1 - (0.5 - position) * (1 - kLeastYScale) / half;
}

double snappedYScaleCycle(double scale)
{
    struct Snap {
        double above;
        double to;
    };
    static constexpr Snap kSnaps[] = {{4.5, 5}, {3.5, 4}, {2.5, 3}, {1.5, 2}, {0.85, 1}, {0.65, 0.75}, {0.35, 0.5}, {0.23, 0.25}};
    for (const Snap &snap : kSnaps) {
        if (scale > snap.above)
            return snap.to;
    }
    return kLeastYScale;
}

double snappedCycleFraction(double fraction)
{
    return std::trunc(fraction * 8) / 8;
}

CLVBrushInspectionBezierView::CLVBrushInspectionBezierView(QWidget *parent) : CLVBrushBezierView(parent) {}

CLVBrushInspectionBezierView::~CLVBrushInspectionBezierView()
{
    // A mark drag still held ends its step while the view can still be asked.
    pressSessions().abandon();
}

void CLVBrushInspectionBezierView::addBrushPlaceholderPath(CLVBrushPathsPtr paths)
{
    paths_ = std::move(paths);
    update();
}

void CLVBrushInspectionBezierView::setBetweenMarks(double start, double end)
{
    startBetween_ = start;
    endBetween_ = end;
}

void CLVBrushInspectionBezierView::clearBetweenMarks()
{
    startBetween_ = -0.1;
    endBetween_ = 1.1;
}

void CLVBrushInspectionBezierView::clearPhaseMark()
{
    phase_ = -0.1;
}

Rect CLVBrushInspectionBezierView::workRoom() const
{
    return rectInset(Rect(0, 0, width(), height()), kBorder, kBorder);
}

std::vector<std::pair<CLVBrushPathPtr, BezierPath>> CLVBrushInspectionBezierView::placedPaths() const
{
    std::vector<std::pair<CLVBrushPathPtr, BezierPath>> placed;
    if (!paths_)
        return placed;
    const Rect room = workRoom();
    const Rect set = paths_->boundsBrushPaths();
    const double s = fitScale(room, set);
    // The set scaled, turned upright in the y-up view and centred in the room; each path keeps
    // its place within the set.
    const AffineTransform fit{s, 0, 0, -s, room.midX() - s * set.midX(), room.midY() + s * set.midY()};
    for (const CLVBrushPathPtr &path : paths_->brushPaths()) {
        if (!path || !path->pathBrushPath() || path->pathBrushPath()->elementCount() < 2)
            continue;
        placed.emplace_back(path, fit.transformPath(*path->pathBrushPath()));
    }
    return placed;
}

Rect CLVBrushInspectionBezierView::workPathBounds()
{
    if (!paths_)
        return workBounds_;
    BezierPath all;
    for (std::int64_t i = 0; i < paths_->nBrushPaths(); ++i) {
        if (const BezierPath *path = paths_->bezierPathWithIndex(i))
            all.appendPath(*path);
    }
    if (all.elementCount() < 2)
        return workBounds_;
    const Rect room = workRoom();
    const Rect b = all.bounds();
    const double s = fitScale(room, b);
    workBounds_ = Rect(room.midX() - s * b.width() / 2, room.midY() - s * b.height() / 2, s * b.width(), s * b.height());
    return workBounds_;
}

void CLVBrushInspectionBezierView::layoutCyclePoints(const BezierPath &lastPlaced)
{
    startCyclePoint_ = Point();
    endCyclePoint_ = Point();
    startCycleDirection_ = 0;
    endCycleDirection_ = 0;
    const Rect &wb = workBounds_;
    const double limit = wb.height() * kCycleCrossingLimit;
    if (startCycle_ >= 0) {
        startCyclePoint_.x = wb.minX() + startCycle_ * wb.width();
        double y = 0;
        double direction = 0;
        if (pathCrossingAtX(lastPlaced, &y, &direction, startCyclePoint_.x, limit, wb)) {
            startCyclePoint_.y = y;
            startCycleDirection_ = direction;
        }
    }
    if (endCycle_ >= 0) {
        const double x = wb.minX() + endCycle_ * wb.width();
        double crossX = x;
        double direction = 0;
        // Where the outline comes back to the start point's height left of the mark; without
        // such a place the end point sits under the mark.
        if (pathCrossingAtHeight(lastPlaced, &crossX, &direction, x, startCyclePoint_.y, limit, wb))
            endCycleDirection_ = direction;
        endCyclePoint_ = Point{crossX, startCyclePoint_.y};
    }
}

void CLVBrushInspectionBezierView::layoutMarks()
{
    const std::vector<std::pair<CLVBrushPathPtr, BezierPath>> placed = placedPaths();
    if (placed.empty())
        return;
    workBounds_ = placed.back().second.bounds();
    layoutCyclePoints(placed.back().second);
    const Rect room = workRoom();
    const Rect &wb = workBounds_;
    startBetweenRect_ = Rect();
    endBetweenRect_ = Rect();
    phaseRect_ = Rect();
    if (kBetweenShownLow < startBetween_ && startBetween_ < endBetween_ && endBetween_ < kBetweenShownHigh) {
        startBetweenRect_ = handleRect(Point{wb.minX() + startBetween_ * wb.width(), room.minY() + kBorder / 2});
        endBetweenRect_ = handleRect(Point{wb.minX() + endBetween_ * wb.width(), room.minY() + kBorder / 2});
    }
    if (phase_ >= 0) {
        phase_ = std::min(phase_, 1.0);
        phaseRect_ = handleRect(Point{room.minX() + kPhaseTravel * phase_ * room.width(), room.minY() + kBorder / 2});
    }
    if (startCycle_ >= 0) {
        startCycleRect_ = handleRect(Point{startCyclePoint_.x, wb.minY() + kBorder / 2});
        endCycleRect_ = handleRect(Point{wb.minX() + endCycle_ * wb.width(), wb.minY() + kBorder / 2});
        // A hidden y-scale mark takes no presses where it was last drawn.
        yScaleCycleRect_ = Rect();
        if (yScaleCycle_ > 0) {
            yScaleCycle_ = clampedYScale(yScaleCycle_);
            const double yc = yScaleMarkHeight(room, yScaleCycle_);
            yScaleCycleRect_ = Rect(room.minX() - kBorder, yc - (kBorder + 2), 2 * kBorder + 4, 2 * kBorder + 4);
        }
    }
}

void CLVBrushInspectionBezierView::paintEvent(QPaintEvent *event)
{
    CLVBrushBezierView::paintEvent(event);
    if (!paths_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // y up from here on.
    painter.translate(0, height());
    painter.scale(1, -1);
    const std::vector<std::pair<CLVBrushPathPtr, BezierPath>> placed = placedPaths();
    {
        GraphicsContext context(painter);
        GraphicsContextScope scope(context);
        for (const auto &[path, outline] : placed) {
            BezierPath drawn = outline;
            drawBrushPathWithStyles(&context, drawn, brushStyle_, path->gStyleBrushPath().get(), pathStyle_.get());
        }
    }
    if (placed.empty())
        return;
    layoutMarks();
    paintMarks(painter);
}

void CLVBrushInspectionBezierView::paintMarks(QPainter &painter)
{
    const Rect room = workRoom();
    const Rect &wb = workBounds_;
    const auto handle = [&painter](Point apex, const QColor &colour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(handleShape(apex));
        painter.setBrush(Qt::NoBrush);
    };
    const auto polyline = [&painter](std::initializer_list<QPointF> points, const QColor &colour) {
        painter.setPen(markPen(colour));
        painter.setBrush(Qt::NoBrush);
        QPainterPath line(*points.begin());
        for (auto p = points.begin() + 1; p != points.end(); ++p)
            line.lineTo(*p);
        painter.drawPath(line);
    };

    // The axis, with an open arrow head at its right end.
    const QColor axis = brushViewColor("CLV_Brush_Axis_Arrow", QColor(150, 150, 160));
    polyline({QPointF(room.minX(), room.midY()), QPointF(room.maxX(), room.midY())}, axis);
    painter.setPen(markPen(axis, 1));
    painter.drawLine(QPointF(room.maxX(), room.midY()), QPointF(room.maxX() - 10, room.midY() + 5));
    painter.drawLine(QPointF(room.maxX(), room.midY()), QPointF(room.maxX() - 10, room.midY() - 5));

    if (startBetweenRect_.width() > 0) {
        const QColor colour = brushViewColor("CLV_Brush_Between_Mark", QColor(220, 60, 40));
        for (const double mark : {startBetween_, endBetween_}) {
            const double x = wb.minX() + mark * wb.width();
            polyline({QPointF(x, room.maxY() + kBorder), QPointF(x, room.minY() + kBorder / 2)}, colour);
            handle(Point{x, room.minY() + kBorder / 2}, colour);
        }
    }
    if (phase_ >= 0) {
        const QColor colour = palette().color(QPalette::Highlight);
        const double y0 = room.minY() + kBorder;
        const double x = room.minX() + kPhaseTravel * phase_ * room.width();
        polyline({QPointF(x + kBorder / 2, y0), QPointF(x, y0), QPointF(x, y0 - kBorder / 2)}, colour);
        handle(Point{x, y0 - kBorder / 2}, colour);
    }
    if (startCycle_ < 0)
        return;
    double difference = 0;
    compareAngles(startCycleDirection_, endCycleDirection_, kCycleSlopeAngle, &difference);
    const bool slope = std::abs(difference) > kCycleSlopeAngle;
    const QColor mark = brushViewColor("CLV_Brush_Cycle_Mark", QColor(40, 110, 220));
    const QColor warning = brushViewColor("CLV_Brush_Cycle_Slope", QColor(230, 140, 20));
    QColor colour = std::abs(startCyclePoint_.x - endCyclePoint_.x) < kCycleNearX ? warning : mark;
    const Point s = startCyclePoint_;
    const double foot = wb.minY() + kBorder / 2;
    polyline({QPointF(s.x - kBorder / 2, s.y), QPointF(s.x, s.y), QPointF(s.x, foot)}, colour);
    handle(Point{s.x, foot}, colour);
    if (slope)
        colour = warning;
    const double xE = wb.minX() + endCycle_ * wb.width();
    polyline({QPointF(endCyclePoint_.x, endCyclePoint_.y), QPointF(xE, s.y), QPointF(xE, foot)}, colour);
    handle(Point{xE, foot}, colour);
    if (yScaleCycle_ > 0) {
        const double yc = yScaleMarkHeight(room, yScaleCycle_);
        const double x0 = room.minX() - kBorder;
        QPainterPath marker(QPointF(x0, yc - kBorder / 2));
        marker.lineTo(x0 + kBorder, yc - kBorder / 2);
        marker.lineTo(x0 + 1.5 * kBorder, yc);
        marker.lineTo(x0 + kBorder, yc + kBorder / 2);
        marker.lineTo(x0, yc + kBorder / 2);
        marker.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawPath(marker);
    }
}

// --- presses and drags ------------------------------------------------------------------------------

Point CLVBrushInspectionBezierView::pressSessionPoint(const QPointF &widgetPoint) const
{
    // The drags work in the view's y-up coordinates.
    return Point{widgetPoint.x(), height() - widgetPoint.y()};
}

void CLVBrushInspectionBezierView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    // A press on no handle drags the set out as paths.
    if (!mouseDownAt(Point{at.x(), height() - at.y()}))
        beginDragOutWithPress(event);
}

bool CLVBrushInspectionBezierView::mouseDownAt(Point point)
{
    if (!paths_)
        return false;
    layoutMarks();
    if (startBetweenRect_.width() > 0 && endBetweenRect_.width() > 0) {
        if (holds(startBetweenRect_, point)) {
            beginMarkDrag(Mark::StartBetween, point);
            return true;
        }
        if (holds(endBetweenRect_, point)) {
            beginMarkDrag(Mark::EndBetween, point);
            return true;
        }
    }
    if (phaseRect_.width() > 0 && phaseRect_.height() > 0 && holds(phaseRect_, point)) {
        beginMarkDrag(Mark::Phase, point);
        return true;
    }
    if (startCycle_ >= 0) {
        const std::pair<Rect, Mark> cycle[] = {
            {startCycleRect_, Mark::StartCycle}, {endCycleRect_, Mark::EndCycle}, {yScaleCycleRect_, Mark::YScaleCycle}};
        for (const auto &[r, mark] : cycle) {
            if (holds(r, point)) {
                beginMarkDrag(mark, point);
                return true;
            }
        }
    }
    return false;
}

void CLVBrushInspectionBezierView::sendFraction(Mark mark, double value)
{
    if (!host_)
        return;
    switch (mark) {
    case Mark::StartBetween:
        if (kBetweenGap < value && value < endBetween_ - kBetweenGap)
            host_->setStartBetweenFraction(value);
        break;
    case Mark::EndBetween:
        if (startBetween_ + kBetweenGap < value && value < 1 - kBetweenGap)
            host_->setEndBetweenFraction(value);
        break;
    case Mark::Phase:
        host_->setPhaseFraction(value);
        break;
    case Mark::StartCycle:
        host_->setStartCycleFraction(value);
        break;
    case Mark::EndCycle:
        host_->setEndCycleFraction(value);
        break;
    case Mark::YScaleCycle:
        host_->setYSCaleCycleFraction(value);
        break;
    }
}

// One mark followed from its press to its release: every fraction it sends belongs to the one
// step the host opens at markDragStarted and closes at markDragEnded.
class CLVBrushInspectionBezierView::MarkDragSession final : public BrushViewPressSession {
public:
    MarkDragSession(CLVBrushInspectionBezierView &view, Mark mark, Point hitPoint) : view_(view), mark_(mark), hitPoint_(hitPoint), last_(hitPoint)
    {
        const Rect room = view.workRoom();
        const bool hasUnit = view.workBounds_.width() > kSmallestUnit;
        unitW_ = hasUnit ? view.workBounds_.width() : room.width();
        unitH_ = hasUnit ? view.workBounds_.height() : room.height();
        phaseUnit_ = kPhaseTravel * room.width();
        switch (mark) {
        case Mark::StartBetween:
            m0_ = view.startBetween_;
            break;
        case Mark::EndBetween:
            m0_ = view.endBetween_;
            break;
        case Mark::Phase:
            m0_ = view.phase_;
            break;
        case Mark::StartCycle:
            m0_ = view.startCycle_;
            break;
        case Mark::EndCycle:
            m0_ = view.endCycle_;
            break;
        case Mark::YScaleCycle:
            view.yScaleCycle_ = clampedYScale(view.yScaleCycle_);
            m0_ = yScaleCyclePosition(view.yScaleCycle_);
            break;
        }
        if (view_.host_)
            view_.host_->markDragStarted();
    }

    void mouseDragged(const TrackedMouseEvent &event) override
    {
        const Point p = event.locationInWindow;
        const bool shift = event.modifierFlags & kShiftKeyModifierFlag;
        // The start cycle and y-scale marks follow every move; the others wait for a real one.
        const bool everyMove = mark_ == Mark::StartCycle || mark_ == Mark::YScaleCycle;
        if (everyMove || pointDistance(p, last_) > kMarkDragStep) {
            last_ = p;
            double value = 0;
            switch (mark_) {
            case Mark::Phase:
                value = (p.x - hitPoint_.x) / phaseUnit_ + m0_;
                break;
            case Mark::YScaleCycle:
                value = yScaleCycleFromPosition((p.y - hitPoint_.y) / unitH_ + m0_);
                if (shift)
                    value = snappedYScaleCycle(value);
                break;
            default:
                value = (p.x - hitPoint_.x) / unitW_ + m0_;
                if (mark_ == Mark::StartCycle && shift)
                    value = snappedCycleFraction(value);
                break;
            }
            view_.sendFraction(mark_, value);
            view_.update();
        }
        // The palette's sync hands the clamped marks back before the next move.
        syncManagerFlush();
    }
    void mouseUp(const TrackedMouseEvent &) override { end(); }
    void abandonSession() override { end(); }

private:
    void end()
    {
        if (ended_)
            return;
        ended_ = true;
        if (view_.host_)
            view_.host_->markDragEnded();
        view_.update();
    }

    CLVBrushInspectionBezierView &view_;
    Mark mark_;
    Point hitPoint_;
    Point last_;
    double m0_ = 0;
    double unitW_ = 0;
    double unitH_ = 0;
    double phaseUnit_ = 0;
    bool ended_ = false;
};

void CLVBrushInspectionBezierView::beginMarkDrag(Mark mark, Point hitPoint)
{
    // A press still held (its release lost) ends its step before the next one opens.
    pressSessions().abandon();
    pressSessions().begin(std::make_unique<MarkDragSession>(*this, mark, hitPoint));
}

} // namespace velloran
