/*
 * Lays out a row of segments from fixed widths, paints them and turns a press and release on one
 * segment into a call of the action. The outlines are a cache: a paint, or a hit test before the
 * first paint, builds them, and a resize marks them stale. The remembered on states are kept apart
 * from the press in progress, so a click by itself never changes them; the owner does that through
 * setSelected.
 */
#include "ui/attributebar/CLVAttributedSegmentedButton.h"

#include "ui/WidgetTheme.h"
#include "ui/attributebar/AttributeBarColors.h"
#include "ui/attributebar/AttributeBarPaths.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace velloran {

namespace {

// Taken off the widget's height: 20 points leave segments 18.125 high, running from y 0.5 to
// 18.625.
constexpr double kSegmentsHeightShortfall = 1.875;
constexpr double kSegmentPitch = 21;
constexpr double kLastSegmentOffset = 20.5;
constexpr double kWideLastSegment = 21.5;
constexpr double kFrameLineWidth = 1.1;
constexpr double kIconInset = 2;

} // namespace

CLVAttributedSegmentedButton::CLVAttributedSegmentedButton(int segmentCount, QWidget *parent) : QWidget(parent)
{
    // The two lists get one entry per segment here and never change length afterwards;
    // segmentCount reads that length, and the painting indexes both lists by segment. A negative
    // count makes an empty row.
    for (int i = 0; i < std::max(segmentCount, 0); ++i) {
        labels_ << QString();
        imageNames_ << QString();
    }
    setFocusPolicy(Qt::NoFocus);
}

void CLVAttributedSegmentedButton::setLabel(const QString &label, int segment)
{
    if (segment >= 0 && segment < segmentCount()) {
        labels_[segment] = label;
        update();
    }
}

void CLVAttributedSegmentedButton::setImageName(const QString &imageName, int segment)
{
    if (segment >= 0 && segment < segmentCount()) {
        imageNames_[segment] = imageName;
        update();
    }
}

void CLVAttributedSegmentedButton::setSelected(bool flag, int segment)
{
    if (segment < 0 || segment >= segmentCount())
        return;
    // The states are allocated at the first valid call, all off, and again after
    // cleanAndDeactivate has emptied them.
    if (segmentStates_.empty())
        segmentStates_.assign(std::size_t(segmentCount()), 0);
    segmentStates_[std::size_t(segment)] = flag ? 1 : 0;
    update();
}

bool CLVAttributedSegmentedButton::isSelectedForSegment(int segment) const
{
    // Testing against the size of the states also covers the time before any state was recorded,
    // when every segment reads as off.
    return segment >= 0 && std::size_t(segment) < segmentStates_.size() && segmentStates_[std::size_t(segment)];
}

void CLVAttributedSegmentedButton::setWindowIsMain(bool flag)
{
    if (windowIsMain_ == flag)
        return;
    windowIsMain_ = flag;
    update();
}

void CLVAttributedSegmentedButton::cleanAndDeactivate()
{
    segmentPaths_.clear();
    segmentRects_.clear();
    framePath_ = QPainterPath();
    segmentStates_.clear();
}

QSize CLVAttributedSegmentedButton::sizeHint() const
{
    const int n = segmentCount();
    // Two segments give 41 + 1 = 42; three give 61.5 + 2 + 1 = 64.5, rounded up to 65. The added 1
    // leaves half a point on either side for the frame's line.
    const double width = kLastSegmentOffset * n + (n >= 3 ? 2 : 0) + 1;
    return {int(std::ceil(width)), 20};
}

void CLVAttributedSegmentedButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Empty paths are what the next paint takes as its sign to rebuild everything. The rectangles
    // kept until then still answer segmentAtX, because their x positions come from the constants
    // and not from the widget's size.
    segmentPaths_.clear();
}

void CLVAttributedSegmentedButton::initializeWithView()
{
    segmentPaths_.clear();
    segmentRects_.clear();
    framePath_ = QPainterPath();
    const int n = segmentCount();
    if (n < 1)
        return;
    // Half a point in from the edge, so that the frame's line, centred on the outline, is not cut
    // in half by the widget's border.
    const double ox = 0.5;
    const double oy = 0.5;
    const double s = height() - kSegmentsHeightShortfall;
    for (int i = 0; i < n; ++i) {
        QRectF rect(ox + kSegmentPitch * i, oy, kSegmentWidth, s);
        if (i == n - 1 && n > 1) {
            // The last segment is placed from its neighbour, not by the pitch. With two segments
            // they span 0.5 to 20.5 and 21 to 41; with three, the last starts at 21.5 + 20.5 = 42
            // and ends at 63.5.
            rect.moveLeft(segmentRects_.back().x() + kLastSegmentOffset);
            rect.setWidth(n == 2 ? kSegmentWidth : kWideLastSegment);
        }
        segmentRects_.push_back(rect);
        // Only the outer ends of the row are rounded; a single segment is first and last at once
        // and gets all four corners.
        const double left = i == 0 ? kCornerRadius : 0;
        const double right = i == n - 1 ? kCornerRadius : 0;
        segmentPaths_.push_back(roundedRectanglePath(rect, {left, left, right, right}));
    }
    framePath_ = roundedRectanglePath(QRectF(ox, oy, kLastSegmentOffset * n + (n >= 3 ? 2 : 0), s), kCornerRadius);
    double dividerX = 0;
    for (int i = 0; i + 1 < n; ++i) {
        // Dividers fall at x 21, 42, 63 and so on, in the gaps between the segments, and become
        // part of the frame so that one stroke draws them all.
        dividerX += kSegmentWidth + 1;
        framePath_.moveTo(dividerX, oy);
        framePath_.lineTo(dividerX, oy + s);
    }
}

int CLVAttributedSegmentedButton::segmentAtX(double x) const
{
    // A hit test can come before the first paint, so the layout is made here on demand; the cast
    // is needed because the method is const.
    if (segmentRects_.empty())
        const_cast<CLVAttributedSegmentedButton *>(this)->initializeWithView();
    for (std::size_t i = 0; i < segmentRects_.size(); ++i) {
        // The right edge is excluded, and the gaps between segments belong to none: x 21 in a row
        // of three gives -1.
        if (segmentRects_[i].left() <= x && x < segmentRects_[i].right())
            return int(i);
    }
    return -1;
}

QColor CLVAttributedSegmentedButton::segmentColor(int segment) const
{
    if (windowIsMain_) {
        // The press is tested before the remembered state, so a segment that is already on still
        // shows being pressed.
        if (segment == pressed_)
            return palette().color(QPalette::Inactive, QPalette::Highlight);
        if (isSelectedForSegment(segment))
            return palette().color(QPalette::Active, QPalette::Highlight);
        return attributeButtonFaceColor(widgetTheme(this), true);
    }
    return isSelectedForSegment(segment) ? attributeNamedColor(widgetTheme(this), "CLV_Attribute_Button_Selected_Not_Main")
                                         : attributeButtonFaceColor(widgetTheme(this), false);
}

void CLVAttributedSegmentedButton::paintEvent(QPaintEvent *)
{
    if (segmentPaths_.empty())
        initializeWithView();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(segmentPaths_.size()); ++i) {
        painter.fillPath(segmentPaths_[std::size_t(i)], segmentColor(i));
        const QRectF rect = segmentRects_[std::size_t(i)];
        const bool on = isSelectedForSegment(i) && windowIsMain_;
        // An image name takes precedence over a label: when its icon comes back null, the segment
        // stays blank and does not fall back to the text.
        if (!imageNames_[i].isEmpty()) {
            const QRectF iconRect = rect.adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset);
            const QImage icon = attributeIconImage(widgetTheme(this), imageNames_[i], on, iconRect.size(), palette());
            if (!icon.isNull())
                painter.drawImage(iconRect, icon);
        } else if (!labels_[i].isEmpty()) {
            painter.setPen(palette().color(QPalette::Active, on ? QPalette::HighlightedText : QPalette::ButtonText));
            painter.drawText(rect, Qt::AlignCenter, labels_[i]);
        }
    }
    painter.strokePath(framePath_, QPen(attributeButtonOutlineColor(widgetTheme(this), windowIsMain_), kFrameLineWidth, Qt::SolidLine,
                                        Qt::RoundCap, Qt::RoundJoin));
}

void CLVAttributedSegmentedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press in a gap stores -1 in both fields, which makes the following moves and the release
    // do nothing.
    pressStarted_ = pressed_ = segmentAtX(event->position().x());
    update();
}

void CLVAttributedSegmentedButton::mouseMoveEvent(QMouseEvent *event)
{
    if (pressStarted_ < 0)
        return;
    const int over = rect().contains(event->position().toPoint()) ? segmentAtX(event->position().x()) : -1;
    // Only the segment first pressed can light up. Sliding from 0 to 1 shows nothing pressed, and
    // sliding back to 0 shows it again.
    const int shown = over == pressStarted_ ? pressStarted_ : -1;
    if (shown != pressed_) {
        pressed_ = shown;
        update();
    }
}

void CLVAttributedSegmentedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pressStarted_ < 0)
        return;
    const int segment = pressed_;
    // The press is cleared before the action runs, so code called from it already sees no segment
    // pressed.
    pressed_ = pressStarted_ = -1;
    // The action may delete this widget, so the redraw after it happens only if the widget still
    // exists.
    const QPointer<CLVAttributedSegmentedButton> alive(this);
    if (segment >= 0 && action_)
        action_(segment);
    if (alive)
        update();
}

} // namespace velloran
