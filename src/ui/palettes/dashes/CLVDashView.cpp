/*
 * Computes fixed rectangles once, then turns the host's current pattern into x positions that
 * drawing and hit testing both use, so what is seen and what is pressed share one scale. A left
 * press goes through mouseDownAt to a triangle, or through checkResizeDash to a handle. Drags and
 * holds then run their own event loop inside the press handler until the mouse goes up, and fetch
 * the pattern from the host again at each step because an edit replaces it. newDash also widens
 * the dash line for as long as its loop runs and must restore it. Drops take a separate path and
 * reach the host as a dictionary.
 */
#include "ui/palettes/dashes/CLVDashView.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "platform/EventTracking.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/DashEditing.h"
#include "ui/palettes/dashes/DashViewEdits.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velloran {

namespace {

constexpr double kDashViewWidth = 240;
constexpr double kDashViewHeight = 73;
// Leaves a strip under the inner panel for the total-length box: the inner panel ends at y = 73 -
// 8 - 20 = 45 and the box starts at y = 51.
constexpr double kDashViewInnerBottomGap = 20;
constexpr double kDashViewOuterRadius = 7;
constexpr double kDashViewInnerRadius = 5;
constexpr double kDashViewTotalBoxWidth = 40;
constexpr double kDashViewTotalBoxHeight = 18;
constexpr double kDashViewTotalBoxRadius = 3.6;
constexpr double kDashViewLineInset = 16;
constexpr double kDashViewLineHeight = 8;
constexpr double kDashViewTriangleGap = 2;
constexpr double kDashViewDashWidth = 4;
constexpr double kDashViewSpaceWidth = 0.5;
// Pointer travel, in view points, that has to be exceeded before a move counts as a drag step.
constexpr double kDashViewDragThreshold = 1;
constexpr double kDashViewFontSize = 11;

// The palette's own colours for the border and panel (normal, disabled).
const QColor kDashViewOutlineFill(232, 232, 232);
const QColor kDashViewOutlineStroke(176, 176, 176);
const QColor kDashViewInnerFill(252, 252, 252);
const QColor kDashViewInnerStroke(196, 196, 196);
const QColor kDashViewDisabledOutlineFill(244, 244, 244);
const QColor kDashViewDisabledOutlineStroke(212, 212, 212);
const QColor kDashViewDisabledInnerFill(248, 248, 248);
const QColor kDashViewDisabledInnerStroke(224, 224, 224);
const QColor kDashViewTriangleFill(140, 140, 140);
const QColor kDashViewHandleOutline(70, 70, 70);

// addPolygon adds an open subpath, so closeSubpath is needed for the outline to include the edge
// back to the first point.
QPainterPath dashViewPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A pentagon standing above the line with its tip down. For a dash ending at (120, 26.5) the tip
// is at y 22.5, the shoulders at y 18 and the flat top at y 9.5, with x from 115.5 to 124.5.
// dashAdjusterRectAtPoint covers the same box for presses, so the two must change together.
QPainterPath dashAdjusterPath(QPointF at)
{
    const double w = CLVDashView::kAdjusterWidth / 2;
    const double s = CLVDashView::kAdjusterShift;
    const double h = CLVDashView::kAdjusterHeight;
    return dashViewPolygon({{at.x(), at.y() - s}, {at.x() + w, at.y() - s - w}, {at.x() + w, at.y() - s - h},
                            {at.x() - w, at.y() - s - h}, {at.x() - w, at.y() - s - w}});
}

// The dash handle mirrored below the line. Keeping dash handles above and space handles below lets
// both be pressed even when a space is too short to separate them sideways.
QPainterPath spaceAdjusterPath(QPointF at)
{
    const double w = CLVDashView::kAdjusterWidth / 2;
    const double s = CLVDashView::kAdjusterShift;
    const double h = CLVDashView::kAdjusterHeight;
    return dashViewPolygon({{at.x(), at.y() + s}, {at.x() + w, at.y() + s + w}, {at.x() + w, at.y() + s + h},
                            {at.x() - w, at.y() + s + h}, {at.x() - w, at.y() + s + w}});
}

// Only the left half of a handle, because the last space ends at the right end of the dash line.
// At (216, 26.5) it spans x 211 to 216 and y 30.5 to 43.5.
QPainterPath halfSpaceAdjusterPath(QPointF at)
{
    const double half = CLVDashView::kHalfAdjusterWidth / 2;
    const double s = CLVDashView::kAdjusterShift;
    const double h = CLVDashView::kLastSpaceAdjusterHeight;
    return dashViewPolygon({{at.x(), at.y() + s}, {at.x() - half, at.y() + s + half}, {at.x() - half, at.y() + s + h},
                            {at.x(), at.y() + s + h}});
}

} // namespace

CLVDashView::CLVDashView(QWidget *parent, TrackingSourceFactory trackingSources)
    : QWidget(parent), trackingSourceFactory_(std::move(trackingSources))
{
    // The rectangles below are worked out here from the constants alone. Afterwards only
    // dashLineRect_ changes, and only while newDash runs.
    setFixedSize(int(kDashViewWidth), int(kDashViewHeight));
    setAcceptDrops(true);
    const QRectF bounds(0, 0, kDashViewWidth, kDashViewHeight);
    // Outer and inner edges come out as x 4 to 236 and x 8 to 232, so the outer outline runs along
    // the middle of the 8 point border.
    outerRect_ = bounds.adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
    innerRect_ = bounds.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth - kDashViewInnerBottomGap);
    totalLengthRect_ = QRectF(outerRect_.right() - kDashViewTotalBoxWidth, outerRect_.bottom() - kDashViewTotalBoxHeight,
                              kDashViewTotalBoxWidth, kDashViewTotalBoxHeight);
    // Gives x 24 to 216, a bar 192 points wide centred at y 26.5. The inset of 16 on both sides
    // has to hold a triangle box and its gap, 11 + 2 points.
    dashLineRect_ = QRectF(innerRect_.x() + kDashViewLineInset,
                           innerRect_.y() + innerRect_.height() / 2 - kDashViewLineHeight / 2,
                           innerRect_.width() - 2 * kDashViewLineInset, kDashViewLineHeight);
    // The triangles are placed from the dash line, so the left one spans x 11 to 22 and the right
    // one x 218 to 229, both inside the inner panel where presses are accepted.
    const double triangleY = dashLineRect_.center().y() - kTriangleBoxSize / 2;
    leftTriangleRect_ = QRectF(dashLineRect_.x() - kDashViewTriangleGap - kTriangleBoxSize, triangleY, kTriangleBoxSize,
                               kTriangleBoxSize);
    rightTriangleRect_ = QRectF(dashLineRect_.right() + kDashViewTriangleGap, triangleY, kTriangleBoxSize,
                                kTriangleBoxSize);
}

CLVDashView::~CLVDashView() = default;

// The box of the drawn handle, grown by one point on each side to make it easier to hit. For a
// dash ending at (120, 26.5) it covers x 114.5 to 125.5 and y 8.5 to 23.5.
QRectF CLVDashView::dashAdjusterRectAtPoint(QPointF point)
{
    return QRectF(point.x() - kAdjusterWidth / 2, point.y() - kAdjusterShift - kAdjusterHeight, kAdjusterWidth,
                  kAdjusterHeight)
        .adjusted(-1, -1, 1, 1);
}

QRectF CLVDashView::spaceAdjusterRectAtPoint(QPointF point)
{
    return QRectF(point.x() - kAdjusterWidth / 2, point.y() + kAdjusterShift, kAdjusterWidth, kAdjusterHeight)
        .adjusted(-1, -1, 1, 1);
}

QRectF CLVDashView::halfSpaceAdjusterRectAtPoint(QPointF point)
{
    return QRectF(point.x() - kAdjusterWidth / 2, point.y() + kAdjusterShift + kAdjusterHeight / 2, kAdjusterWidth,
                  kAdjusterHeight)
        .adjusted(-1, -1, 1, 1);
}

// Gates drawing of the bar and presses on its handles alike: when it is false, valueEndPositions
// returns an empty list and the loops over it do nothing. The host may be unset, so it is tested
// first.
bool CLVDashView::canDrawDashes() const
{
    const auto target = host_ ? host_->dashPanelTarget() : nullptr;
    // A pattern whose lengths sum to nothing has no scale: nothing is drawn or pressed.
    return target && target->dash() && target->totalDashLength() > kDashMinimumLength;
}

std::vector<double> CLVDashView::valueEndPositions() const
{
    std::vector<double> ends;
    if (!canDrawDashes())
        return ends;
    const auto target = host_->dashPanelTarget();
    // The scale comes from the total of the pattern, so the bar fills the line whatever the
    // lengths are. With lengths 6, 2, 3, 1 and a total of 12, the scale is 192 / 12 = 16 and the
    // ends are 120, 152, 200 and 216.
    const double scale = dashLineRect_.width() / target->totalDashLength();
    // Takes the smaller of the declared count and the stored values, then rounds down to whole
    // pairs: 5 values give 4. Callers rely on the even size to read a dash at i and its space at i
    // + 1.
    const Index count = std::min<Index>(target->countDash(), Index(target->patternDash().size())) / 2 * 2;
    double x = dashLineRect_.x();
    for (Index i = 0; i < count; ++i) {
        x += target->patternDash()[std::size_t(i)] * scale;
        ends.push_back(x);
    }
    return ends;
}

// --- drawing --------------------------------------------------------------------------------------

void CLVDashView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Three states follow: without a pattern only the disabled border is drawn; with dashes off an
    // empty total box joins it outside the hatch palette; with dashes on everything is drawn.
    const auto target = host_ ? host_->dashPanelTarget() : nullptr;
    const bool hatch = host_ && host_->isHatchPalette();
    if (!target) {
        drawBorder(painter, true);
        return;
    }
    if (!target->dash()) {
        drawBorder(painter, true);
        if (!hatch)
            drawTotalLength(painter, true);
        return;
    }
    // The border comes first because it fills the whole panel and would cover whatever was painted
    // before it.
    drawBorder(painter, false);
    drawDashes(painter);
    // drawDashes leaves its own pen and brush set, so both are chosen again for the triangles.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDashViewTriangleFill);
    const QRectF &left = leftTriangleRect_;
    painter.drawPath(dashViewPolygon({{left.left(), left.center().y()}, left.topRight(), left.bottomRight()}));
    // While a pair is being added the dash line reaches 11 points further right, to x 227, and
    // runs through this triangle's place.
    if (!addingDash_) {
        const QRectF &right = rightTriangleRect_;
        painter.drawPath(dashViewPolygon({{right.right(), right.center().y()}, right.topLeft(), right.bottomLeft()}));
    }
    if (!hatch)
        drawTotalLength(painter, false);
}

void CLVDashView::drawBorder(QPainter &painter, bool disabled) const
{
    painter.setPen(QPen(disabled ? kDashViewDisabledOutlineStroke : kDashViewOutlineStroke, 1));
    painter.setBrush(disabled ? kDashViewDisabledOutlineFill : kDashViewOutlineFill);
    // The inner panel lies within this rectangle, so it has to be painted after it.
    painter.drawRoundedRect(outerRect_, kDashViewOuterRadius, kDashViewOuterRadius);
    painter.setPen(QPen(disabled ? kDashViewDisabledInnerStroke : kDashViewInnerStroke, 1));
    painter.setBrush(disabled ? kDashViewDisabledInnerFill : kDashViewInnerFill);
    painter.drawRoundedRect(innerRect_, kDashViewInnerRadius, kDashViewInnerRadius);
}

void CLVDashView::drawTotalLength(QPainter &painter, bool disabled) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(disabled ? kDashViewDisabledOutlineFill : palette().color(QPalette::Highlight));
    painter.drawRoundedRect(totalLengthRect_, kDashViewTotalBoxRadius, kDashViewTotalBoxRadius);
    // A disabled box stays empty. Past this point the host is needed for the text.
    if (disabled || !host_)
        return;
    const auto target = host_->dashPanelTarget();
    if (!target)
        return;
    QFont font = this->font();
    font.setPointSizeF(kDashViewFontSize);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QString text = host_->formattedTargetLength(target->totalDashLength());
    const QRectF box = totalLengthRect_.adjusted(2, 2, -4, 0);
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop, text);
}

void CLVDashView::drawDashes(QPainter &painter) const
{
    const std::vector<double> ends = valueEndPositions();
    const double y = dashLineRect_.y() + dashLineRect_.height() * 0.5;
    const QColor dashColor = palette().color(QPalette::WindowText);
    const QColor handleFill = palette().color(QPalette::Highlight);
    double x = dashLineRect_.x();
    std::vector<QPainterPath> handles;
    // Testing i + 1 < size keeps the unsigned arithmetic right for an empty list, where size - 1
    // would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        painter.setPen(QPen(dashColor, kDashViewDashWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, y), QPointF(ends[i], y));
        // Handles are collected and painted after the loop with one pen and brush, since the loop
        // changes the pen for each line.
        handles.push_back(dashAdjusterPath({ends[i], y}));
        painter.setPen(QPen(QColor(Qt::lightGray), kDashViewSpaceWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(ends[i], y), QPointF(ends[i + 1], y));
        const bool last = i + 2 >= ends.size();
        if (!last)
            handles.push_back(spaceAdjusterPath({ends[i + 1], y}));
        else if (!addingDash_)
            handles.push_back(halfSpaceAdjusterPath({ends[i + 1], y}));
        x = ends[i + 1];
    }
    painter.setPen(QPen(kDashViewHandleOutline, 1));
    painter.setBrush(handleFill);
    for (const QPainterPath &handle : handles)
        painter.drawPath(handle);
}

// --- presses --------------------------------------------------------------------------------------

std::unique_ptr<MouseTrackingSource> CLVDashView::makeTrackingSource()
{
    if (trackingSourceFactory_)
        return trackingSourceFactory_();
    return std::make_unique<WindowMouseTrackingSource>(this);
}

// Uses host_ without a test, so it may only be called from gestures that mouseDownAt started.
// Gestures that open a group call it before closing that group, so the name goes to their own
// step.
void CLVDashView::nameUndoGroup(const char *name)
{
    if (UndoManager *undo = host_->undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void CLVDashView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    mouseDownAt({at.x(), at.y()}, 1, modifierFlagsFromQtModifiers(int(event->modifiers())));
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so the click
// count is fixed at 2.
void CLVDashView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    const QPointF at = event->position();
    mouseDownAt({at.x(), at.y()}, 2, modifierFlagsFromQtModifiers(int(event->modifiers())));
}

void CLVDashView::mouseDownAt(Point location, int clickCount, std::uint64_t modifierFlags)
{
    const auto target = host_ ? host_->dashPanelTarget() : nullptr;
    const QPointF at(location.x, location.y);
    // The checks on host and pattern made here are what the gesture methods below build on.
    if (!target || !target->dash() || !innerRect_.contains(at))
        return;
    // Triangles are tested before handles, so a triangle wins where the hit area of a nearby
    // handle reaches over it. The click count plays no part, so the second press of a quick double
    // click steps again.
    if (leftTriangleRect_.contains(at))
        return resizeTotalLengthWithFraction(kShrinkFactor);
    if (rightTriangleRect_.contains(at))
        return resizeTotalLengthWithFraction(kGrowFactor);
    checkResizeDash(location, clickCount, modifierFlags);
}

void CLVDashView::checkResizeDash(Point location, int clickCount, std::uint64_t modifierFlags)
{
    const std::vector<double> ends = valueEndPositions();
    const double y = dashLineRect_.y() + dashLineRect_.height() * 0.5;
    const QPointF at(location.x, location.y);
    // Pairs are tried from left to right and the first hit wins, with a pair's dash handle before
    // its space handle. That settles which handle moves when short lengths make the areas overlap.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        // A handle is the index of the value whose end it marks: even for a dash, odd for a space.
        // Handle / 2 is therefore the pair, so handles 4 and 5 both belong to pair 2.
        Index handle = kNotFound;
        if (dashAdjusterRectAtPoint({ends[i], y}).contains(at)) {
            handle = Index(i);
        } else if (i + 2 >= ends.size()) {
            // The end of the last space is not draggable. A press there adds a pair whatever the
            // click count or modifiers.
            if (halfSpaceAdjusterRectAtPoint({ends[i + 1], y}).contains(at))
                return newDash();
        } else if (spaceAdjusterRectAtPoint({ends[i + 1], y}).contains(at)) {
            handle = Index(i + 1);
        }
        if (handle == kNotFound)
            continue;
        if (clickCount > 1)
            return doubleClickDash(handle, modifierFlags);
        return resizeDash(handle, location);
    }
}

void CLVDashView::resizeDash(Index handle, Point location)
{
    std::unique_ptr<MouseTrackingSource> source = makeTrackingSource();
    // The manager is fetched once so that the group is opened and closed on the same one. The loop
    // below leaves by break alone; a return inside it would leave the group open.
    UndoManager *undo = host_->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    double x0 = location.x;
    bool inspectedChanged = false;
    bool dragged = false;
    auto target = host_->dashPanelTarget();
    // Pressing a handle of another pair makes that pair the inspected one. The pattern is applied
    // unchanged so that the host refreshes what it shows, and the index has to be remembered
    // before that.
    if (target && host_->inspectedDashes().indexOf(target.get()) != handle / 2) {
        host_->inspectedDashes().remember(handle / 2, target);
        host_->applyDashPattern(target);
        inspectedChanged = true;
    }
    const double margin = addingDash_ ? kAddingEndLimitMargin : kEndLimitMargin;
    // A source that has no more events ends the gesture just as a mouse-up does.
    while (const auto event = source->nextEvent()) {
        if (event->isMouseUp())
            break;
        const double x = event->locationInWindow.x;
        if (!(std::fabs(x - x0) > kDashViewDragThreshold))
            continue;
        // The pattern was replaced by the previous step, so both it and the scale are read anew.
        // With a total of 12 over 192 points, one point is 0.0625, a move of 16 points is a length
        // of 1 and a margin of 8 points is 0.5.
        target = host_->dashPanelTarget();
        if (!target)
            break;
        const double perPoint = target->totalDashLength() / dashLineRect_.width();
        const auto drag = dashPatternDraggingHandle(*target, handle, (x - x0) * perPoint, margin * perPoint);
        // A pattern that cannot be dragged is left as it is: applying it again would only record
        // an empty change.
        if (!drag)
            continue;
        host_->applyDashPattern(drag->pattern);
        dragged = true;
        // Normally the next step is measured from here, as this one is already in the pattern.
        // While the drag is limited x0 stays, so the distance still counts from the last position
        // that was followed in full.
        if (!drag->limited)
            x0 = x;
        // This loop holds up the normal event handling, so waiting panel updates are carried out
        // here to follow the drag.
        syncManager().flush();
        update();
        // Merging removes values, so the handle index may no longer name the boundary being
        // dragged, and the gesture ends.
        if (drag->merged)
            break;
    }
    // A drag gives the step its name even if the inspected pair changed too. With neither, the
    // group is closed without a name.
    if (dragged)
        nameUndoGroup(kChangeDashPatternActionName);
    else if (inspectedChanged)
        nameUndoGroup(kChangeInspectingDashActionName);
    if (undo)
        undo->endUndoGrouping();
}

void CLVDashView::doubleClickDash(Index handle, std::uint64_t modifierFlags)
{
    const auto target = host_->dashPanelTarget();
    const auto next = target ? dashPatternDoubleClickingHandle(*target, handle, modifierFlags & kShiftKeyModifierFlag)
                             : nullptr;
    // A missing target and an edit that yields no pattern both end here, with nothing applied and
    // no undo name set.
    if (!next)
        return;
    host_->applyDashPattern(next);
    nameUndoGroup(kInsertDashSequenceActionName);
    update();
}

void CLVDashView::newDash()
{
    // Not tested for null: this is reached only through a handle hit, which needs a drawable
    // pattern.
    const auto target = host_->dashPanelTarget();
    // The length that takes 5.5 points at the present scale. With a total of 12 over 192 points it
    // is 0.34375. A dash and a space of that length make the total 12.6875, and over the widened
    // line of 203 points the scale is still 16, so the existing dashes do not move.
    const double length = kTriangleBoxSize / 2 * target->totalDashLength() / dashLineRect_.width();
    const auto next = dashPatternWithAddedPair(*target, length);
    std::unique_ptr<MouseTrackingSource> source = makeTrackingSource();
    UndoManager *undo = host_->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    addingDash_ = true;
    dashLineRect_.setWidth(dashLineRect_.width() + kTriangleBoxSize);
    // The new pair is the last one, counted from 0: six values give pair 2. It is remembered
    // before the pattern is applied, because applying can make the host look the index up at once.
    host_->inspectedDashes().remember(next->countDash() / 2 - 1, next);
    host_->applyDashPattern(next);
    update();
    double lastX = 0;
    bool first = true;
    // The pair is already in the pattern, so moving the mouse only repaints. The loop keeps the
    // wider line in place until the button is released.
    while (const auto event = source->nextEvent()) {
        if (event->isMouseUp())
            break;
        if (first || std::fabs(event->locationInWindow.x - lastX) > kDashViewDragThreshold) {
            lastX = event->locationInWindow.x;
            first = false;
            update();
        }
    }
    nameUndoGroup(kAddDashSequenceActionName);
    if (undo)
        undo->endUndoGrouping();
    // Undoes the two changes made at the start. The width must shrink by exactly what was added,
    // or later bars and hit areas would be off.
    addingDash_ = false;
    dashLineRect_.setWidth(dashLineRect_.width() - kTriangleBoxSize);
    update();
}

void CLVDashView::resizeTotalLengthWithFraction(double factor)
{
    std::unique_ptr<MouseTrackingSource> source = makeTrackingSource();
    UndoManager *undo = host_->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Scales the pattern the host has now, so steps build on each other: a total of 12 at factor
    // 0.9 goes to 10.8 and then 9.72.
    const auto step = [this, factor] {
        if (const auto target = host_->dashPanelTarget())
            host_->applyDashPattern(dashPatternScaledBy(*target, factor));
        update();
    };
    source->startPeriodicEvents(kPeriodicDelaySeconds, kPeriodicPeriodSeconds);
    // The first step does not wait for a timer, so a short click changes the pattern once.
    step();
    // The mask leaves out mouse moves: while the button is held, only time causes further steps.
    while (const auto event = source->nextEventMatchingMask(kLeftMouseUpMask | kPeriodicMask)) {
        if (event->isMouseUp())
            break;
        if (event->isPeriodic())
            step();
    }
    source->stopPeriodicEvents();
    nameUndoGroup(kChangeDashPeriodActionName);
    if (undo)
        undo->endUndoGrouping();
}

// --- drops ----------------------------------------------------------------------------------------

bool CLVDashView::acceptsDashesData(const QByteArray &data) const
{
    return canDropWithDashesData(data);
}

void CLVDashView::concludeDashesDrop(const QByteArray &data)
{
    const PlistValue value = plistFromData(data);
    // Data that does not parse to a dictionary is dropped without a change.
    if (host_ && value.isDictionary())
        host_->pasteDashesDict(value.toDictionary());
}

// QDragEnterEvent derives from QDragMoveEvent, so entering and moving share one test and cannot
// disagree.
void CLVDashView::dragEnterEvent(QDragEnterEvent *event)
{
    acceptDashesDrag(event);
}

void CLVDashView::acceptDashesDrag(QDragMoveEvent *event) const
{
    const QString type = QString::fromLatin1(kDashesDragType);
    // Refuses a drag that began in this view, and asks for the data only once the format is known
    // to be present.
    if (event->source() != this && event->mimeData()->hasFormat(type) && acceptsDashesData(event->mimeData()->data(type))
        && (event->possibleActions() & Qt::CopyAction)) {
        // Setting the action to copy keeps a drag that proposes a move from being taken as one,
        // which could tell the source to give up its pattern.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CLVDashView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptDashesDrag(event);
}

void CLVDashView::dropEvent(QDropEvent *event)
{
    const QString type = QString::fromLatin1(kDashesDragType);
    if (!event->mimeData()->hasFormat(type))
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    concludeDashesDrop(event->mimeData()->data(type));
}

} // namespace velloran
