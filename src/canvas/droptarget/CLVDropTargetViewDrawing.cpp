// The drop target's outline and its drawing, in the order designed: target, visible box and the
// incoming picture's outline, the regions and gauges, the labels and read-out boxes, the frame
// around the dragged picture, the pointer's line or the inactive cross.
#include "canvas/droptarget/CLVDropTargetView.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"

#include <QPaintEvent>
#include <QPainter>

namespace velloran {

namespace {

// Each turned corner takes 8 points off both of its sides, so a straight side between two of them
// has to be at least 16 points long for its curves not to run into each other.
constexpr double kCornerRadius = 8;
constexpr double kBoxRadius = 4;

// A name without a colour is no error: the fallback given by the caller is drawn instead.
QColor dropTargetColor(const char *name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : fallback;
}

// A line to the corner that turns it with a curve whose two control points lie on the corner.
void roundedCornerTo(QPainterPath &path, QPointF corner, QPointF next)
{
    // The arriving side is measured from where the path stands now, so corners have to be added in
    // the order of the outline.
    const QPointF from = path.currentPosition();
    const auto towards = [](QPointF a, QPointF b, double distance) {
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        // A side of no length gives back its own start, which avoids a division by zero.
        return length > 0 ? a + d * (distance / length) : a;
    };
    // The straight line stops 8 points before the corner and the curve ends 8 points past it. For
    // a corner at (60, 10) reached from (60, 30) and left towards (140, 10), the line ends at (60,
    // 18) and the curve at (68, 10).
    path.lineTo(towards(corner, from, kCornerRadius));
    path.cubicTo(corner, corner, towards(corner, next, kCornerRadius));
}

// The join from one tab's inner end to the next one's.
void innerJoinTo(QPainterPath &path, QPointF end)
{
    // The first control point shares the start's x and the second the end's y, so the curve leaves
    // vertically and arrives horizontally. From (140, 50) to (150, 60) the control points are
    // (140, 55) and (145, 60).
    const QPointF start = path.currentPosition();
    path.cubicTo(QPointF(start.x(), (start.y() + end.y()) / 2), QPointF((start.x() + end.x()) / 2, end.y()), end);
}

} // namespace

// Builds the cross-shaped outline as one closed path in design coordinates, from the inset, wall
// length and step length, which must be set before. Both helpers continue from the path's current
// point, so the steps cannot be reordered on their own.
void CLVDropTargetView::buildTargetPath()
{
    const double w = kDropTargetSide;
    const double h = kDropTargetSide;
    const double a = inset_;
    const double s = stepLength_;
    const double half = wallLength_ / 2;
    QPainterPath path(QPointF(w / 2 - half, a + s));
    // Lower tab, right tab, upper tab, left tab, counter-clockwise with y upwards.
    roundedCornerTo(path, {w / 2 - half, a}, {w / 2 + half, a});
    roundedCornerTo(path, {w / 2 + half, a}, {w / 2 + half, a + s});
    // The corner's curve ends 8 points along this wall; the line carries it on to the tab's inner
    // end, where the join has to start.
    path.lineTo(w / 2 + half, a + s);
    innerJoinTo(path, {w - a - s, h / 2 - half});
    roundedCornerTo(path, {w - a, h / 2 - half}, {w - a, h / 2 + half});
    roundedCornerTo(path, {w - a, h / 2 + half}, {w - a - s, h / 2 + half});
    path.lineTo(w - a - s, h / 2 + half);
    innerJoinTo(path, {w / 2 + half, h - a - s});
    roundedCornerTo(path, {w / 2 + half, h - a}, {w / 2 - half, h - a});
    roundedCornerTo(path, {w / 2 - half, h - a}, {w / 2 - half, h - a - s});
    path.lineTo(w / 2 - half, h - a - s);
    innerJoinTo(path, {a + s, h / 2 + half});
    roundedCornerTo(path, {a, h / 2 + half}, {a, h / 2 - half});
    roundedCornerTo(path, {a, h / 2 - half}, {a + s, h / 2 - half});
    path.lineTo(a + s, h / 2 - half);
    // This join ends on the path's first point, so closing the subpath adds no visible edge.
    innerJoinTo(path, {w / 2 - half, a + s});
    path.closeSubpath();
    targetPath_ = path;
}

// Paints from back to front, so the order of the blocks decides what covers what. Shapes are drawn
// first under the flipped transform, straight from the stored geometry; text and its boxes come
// last in widget coordinates.
void CLVDropTargetView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the flip, because the event's rect is in widget coordinates and would be read as
    // design coordinates afterwards.
    painter.setClipRect(event->rect());
    const QPalette &colors = palette();
    const QColor accent = colors.color(QPalette::Highlight);
    const QColor controlBackground = colors.color(QPalette::Base);
    const QColor textBorder = dropTargetColor("CLV_DropTarget_TextBorder", Qt::gray);
    const bool shift = modifiers_ & Qt::ShiftModifier;
    // Design coordinates: y upwards, the target square from 0 to 200.
    QTransform flip;
    // Maps design y to widget y as 280 - y: the target's lower edge at 0 lands on 280, its upper
    // edge at 200 on 80, which leaves 80 points for the band on either side.
    flip.translate(0, kDropTargetSide + kDropTargetExtraHeight / 2);
    flip.scale(1, -1);

    painter.setTransform(flip);
    painter.setPen(QPen(dropTargetColor("CLV_Palette_Border_Stroke", Qt::darkGray), 0.8));
    painter.setBrush(colors.color(QPalette::Inactive, QPalette::Highlight).lighter(170));
    painter.drawPath(targetPath_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(visPath_);
    // The incoming picture is filled only while the target is active; its outline is drawn further
    // down in either case, above the gauges.
    if (dropTargetActive_) {
        painter.setBrush(Qt::lightGray);
        painter.drawRect(incomingPath_);
    }

    // Gauges.
    painter.setBrush(dropTargetColor("CLV_DropTarget_GuageFill", Qt::white));
    painter.drawRoundedRect(targetRects_[3], kBoxRadius, kBoxRadius);
    painter.drawRoundedRect(targetRects_[2], kBoxRadius, kBoxRadius);
    const QRectF &share = targetRects_[3];
    // The wedge widens upwards (y upwards: the rect's "bottom" is its top edge).
    QPainterPath upward(QPointF(share.center().x(), share.top()));
    // The width at a given height grows evenly with the height, so the wedge is half as wide as
    // the gauge at its middle.
    upward.lineTo(share.right(), share.bottom());
    upward.lineTo(share.left(), share.bottom());
    upward.closeSubpath();
    const QColor gauge = dropTargetColor("CLV_DropTarget_Guage", Qt::blue);
    painter.setBrush(gauge);
    painter.drawPath(upward);
    // The region under the pointer loses its fill and takes the accent border. With no region
    // chosen the index is 5, which matches none here or in the loop below.
    for (int region = 0; region < 2; ++region) {
        const bool chosen = targetRectIndex_ == region;
        painter.setBrush(chosen ? QBrush(Qt::NoBrush) : QBrush(controlBackground));
        painter.setPen(QPen(chosen ? accent : textBorder, 1));
        painter.drawRoundedRect(targetRects_[region], kBoxRadius, kBoxRadius);
    }
    // Shift turns the borders of the gauges and the centre red, except for the region under the
    // pointer, which keeps the accent colour.
    const QColor gaugeStroke = shift ? QColor(Qt::red) : dropTargetColor("CLV_DropTarget_GuageStoke", Qt::darkGray);
    painter.setBrush(Qt::NoBrush);
    for (int region = 2; region < 5; ++region) {
        painter.setPen(QPen(targetRectIndex_ == region ? accent : gaugeStroke, 1));
        if (region == 4)
            painter.drawRect(targetRects_[region]);
        else
            painter.drawRoundedRect(targetRects_[region], kBoxRadius, kBoxRadius);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(gauge);
    for (const QRectF &band : resampleGuageBands_)
        painter.drawRect(band);
    painter.setBrush(dropTargetColor("CLV_DropTarget_GuageNeedle", Qt::red));
    painter.drawRect(shareNeedleRect_);
    // Without bands there is no version to point at, so this needle is left out while the share
    // needle is drawn regardless.
    if (!resampleGuageBands_.empty())
        painter.drawRect(resampleGuageNeedleRect_);

    // The frame around the dragged picture.
    if (!imageInfoFrame_.isEmpty()) {
        painter.setBrush(dropTargetColor("CLV_DropTarget_DragFrameFill", QColor(0, 0, 255, 30)));
        painter.drawRoundedRect(imageInfoFrame_, kBoxRadius, kBoxRadius);
    }

    // Pointer line or the inactive cross.
    if (dropTargetActive_ && (targetRectIndex_ == 2 || targetRectIndex_ == 3)) {
        painter.setPen(QPen(accent, 1.5, Qt::SolidLine, Qt::RoundCap));
        // The line runs level with the pointer to the outer edge of the needle it moves: the left
        // edge for the version gauge, the right edge for the share gauge.
        const double edge = targetRectIndex_ == 2 ? resampleGuageNeedleRect_.left() : shareNeedleRect_.right();
        painter.drawLine(QPointF(edge, dragLocation_.y()), dragLocation_);
    } else if (!dropTargetActive_) {
        painter.setPen(QPen(Qt::red, 1.5, Qt::SolidLine, Qt::RoundCap));
        const QRectF &centre = targetRects_[4];
        painter.drawLine(centre.topLeft(), centre.bottomRight());
        painter.drawLine(centre.bottomLeft(), centre.topRight());
    }
    painter.setPen(QPen(Qt::darkGray, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(incomingPath_);

    // Text, upright: in widget coordinates.
    painter.resetTransform();
    // The flip is undone by now, since it would mirror the letters too. From here on stored rects
    // have to go through toWidget.
    QFont labels = font();
    labels.setPointSizeF(10);
    QFont smaller = font();
    smaller.setPointSizeF(9);
    painter.setPen(colors.color(QPalette::Text));
    painter.setFont(labels);
    painter.drawText(toWidget(targetRects_[0]).translated(0, 2), Qt::AlignCenter, dpiStr_);
    painter.setFont(smaller);
    painter.drawText(toWidget(targetRects_[1]), Qt::AlignCenter, imgSizeStr_);
    painter.setFont(labels);
    for (const auto &[rect, text] : {std::pair{storedSizeRect_, memoryUsedFileStr_}, std::pair{memoryRect_, memoryUsedAppStr_}}) {
        // A read-out without text gets no box either.
        if (text.isEmpty())
            continue;
        const QRectF box = toWidget(rect);
        painter.setBrush(controlBackground);
        painter.setPen(QPen(textBorder, 1));
        painter.drawRoundedRect(box, kBoxRadius, kBoxRadius);
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(box.adjusted(7, 2, -7, -1), Qt::AlignCenter, text);
    }
    // The same test as for the frame above, so the frame and its size label appear together. The
    // label waits until here because its text has to stand upright.
    if (!imageInfoFrame_.isEmpty()) {
        const QRectF box = toWidget(imageInfoSizeRect_);
        painter.setBrush(controlBackground);
        painter.setPen(QPen(textBorder, 1.5));
        painter.drawRoundedRect(box, kBoxRadius, kBoxRadius);
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(box.translated(0, 2), Qt::AlignCenter, imageInfoSizeStr_);
    }
}

} // namespace velloran
