/*
 * Draws a ruler-like strip along the line between two points of the drawing and places read-outs
 * at its ends. The strip is painted once, level and long enough for the visible area, by
 * buildMeasuringTapeImage; draw then turns it onto the line and clips it to the present length, so
 * moving an end needs no new picture. The build has to come first, because it sets the image and
 * the height that drawing and bounds rely on. Both ends are kept in document coordinates and
 * converted through the tape view at each use.
 */
#include "ui/tape/CLVMeasuringTape.h"

#include "attributes/Color.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "foundation/CLVUnits.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/ruler/CLVRulerStyle.h"
#include "model/ruler/CLVTickPattern.h"
#include "model/ruler/RulerLabels.h"
#include "platform/GraphicsContextColor.h"
#include "ui/tape/CLVTape.h"
#include "ui/tape/CLVTapeView.h"
#include "ui/tape/TapeReadOuts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace velloran {

namespace {

// The numbers stand this many screen points apart at least.
constexpr double kTapeNumberScreenInterval = 120;
// The tick and number fractions are shares of the tape's height: at a height of 20, a tick of
// length 1 rises 16 from the bottom edge and a number's top lies 1 below the upper edge.
constexpr double kTapeTickHeightFraction = 0.8;
constexpr double kTapeNumberTopFraction = 0.95;
constexpr double kTapeNumberGap = 2;
constexpr double kTapeBackgroundAlpha = 0.7;
constexpr double kTapeTickWeightFraction = 0.6;
// The read-outs at the tape's ends sit this far from them.
constexpr int kTapeEndReadOutOffset = 8;
// No picture is made longer than this, whatever the canvas's size.
constexpr double kTapeMaximumPictureLength = 16384;

QColor colorOr(const std::optional<Color> &color, QColor fallback)
{
    return color ? toQColor(graphicsColorFromColor(*color)) : fallback;
}

} // namespace

// Works out ticks and numbers without painting. With length 500, step 100 and shown 5 there are
// five intervals of ticks, and numbers 5, 10 and 15 at 100, 200 and 300; the start of the last
// interval gets no number.
MeasuringTapeMarks measuringTapeMarks(double length, double height, double step, double shown, const CLVTickPattern &pattern)
{
    MeasuringTapeMarks marks;
    // Written as a negation so that a step that is not a number fails too. An infinite length must
    // stop here, since its quotient could not be converted to a whole count.
    if (!(step > 1) || !std::isfinite(length))
        return marks;
    // Rounds down, so a rest shorter than one interval at the tape's end stays without marks.
    const long count = static_cast<long>(length / step);
    if (count <= 0)
        return marks;
    const std::vector<double> &positions = pattern.tickPositions();
    const std::vector<double> &lengths = pattern.tickLengths();
    const auto interval = [&](double a, double b) {
        // Positions are fractions of the interval, 0.5 being its middle, each paired with the
        // length at the same index; if one list is longer, its surplus is ignored.
        for (std::size_t j = 0; j < lengths.size() && j < positions.size(); ++j) {
            const double x = a + positions[j] * (b - a);
            marks.ticks.emplace_back(x, height, x, height - lengths[j] * kTapeTickHeightFraction * height);
        }
    };
    interval(0, step);
    for (long i = 1; i < count; ++i) {
        interval(i * step, (i + 1) * step);
        if (i < count - 1)
            marks.numbers.push_back({i * step, i * shown});
    }
    return marks;
}

CLVMeasuringTape::CLVMeasuringTape(CLVTapeView &tapeView) : tapeView_(tapeView)
{
    // Without a canvas the window is null, and the read-outs are then created with no window.
    QWidget *canvas = tapeView.canvas() ? tapeView.canvas()->canvasWidget() : nullptr;
    QWidget *window = canvas ? canvas->window() : nullptr;
    stats_ = new CLVTapeCursorView(window, true);
    stats_->setCursorTapeAttributes(CLVTapeSpec().tapeCusorStringAttributes());
    start_ = new CLVTapeCursorView(window, true);
    start_->setCursorTapeAttributes(CLVTapeSpec().tapeCusorStringAttributes());
}

CLVMeasuringTape::~CLVMeasuringTape()
{
    // The tape view is told first, while this object is still whole. Deleting a null pointer does
    // nothing, so the read-outs need no test.
    tapeView_.measuringTapeGone(this);
    delete stats_.data();
    delete start_.data();
}

// Paints the strip at the screen's resolution but in view points. Without a canvas or document the
// former picture stays; without a visible length the new one is left transparent.
void CLVMeasuringTape::buildMeasuringTapeImage()
{
    CanvasContext *canvas = tapeView_.canvas();
    CLVDocument *document = tapeView_.document();
    if (!canvas || !document)
        return;
    // Must live as long as the reference to the style below, which points to it when the tape view
    // has no ruler style.
    const CLVRulerStyle factoryStyle;
    const CLVRulerStyle *source = tapeView_.rulerStyle();
    const CLVRulerStyle &style = source ? *source : factoryStyle;
    height_ = style.heightHorizontalRuler();
    const Rect visible = canvas->visibleDocumentRect();
    const Point from = tapeView_.viewPointOf(visible.origin);
    const Point to = tapeView_.viewPointOf({visible.maxX(), visible.maxY()});
    // The diagonal is the longest line that fits in the visible area: a view of 800 by 600 needs a
    // strip of 1000.
    const double length = std::min(std::hypot(to.x - from.x, to.y - from.y), kTapeMaximumPictureLength);
    const double ratio = (canvas->eventWidget() ? canvas->eventWidget()->devicePixelRatioF() : 1.0);
    // At a ratio of 2 a strip of 1000 points becomes 2000 pixels wide. At least one pixel each way
    // is kept, because a QImage of zero size is null and cannot be painted on.
    const int pixelsWide = std::max(1, static_cast<int>(std::ceil(length * ratio)));
    const int pixelsHigh = std::max(1, static_cast<int>(std::ceil(height_ * ratio)));
    image_ = QImage(pixelsWide, pixelsHigh, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before the half-transparent
    // fill goes over it.
    image_.fill(Qt::transparent);
    if (!(length > 0))
        return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn inwards by half of lineWidth_, so that a border of that width is not cut off at the
    // picture's edges.
    const QRectF outline(lineWidth_ / 2, lineWidth_ / 2, length - lineWidth_, height_ - lineWidth_);
    QColor fill = style.rulerHasBackgroundColor() ? colorOr(style.rulerBackgroundColor(), Qt::white)
                                                  : colorOr(layerDocumentContextOf(document)->pagesSpec().backgroundNSColor(), Qt::white);
    fill.setAlphaF(kTapeBackgroundAlpha);
    painter.fillRect(outline, fill);
    const QColor border = colorOr(style.rulerBorderColor(), Qt::black);
    if (style.rulerHasBorder()) {
        painter.setPen(QPen(border, 1));
        painter.drawRect(outline);
    }
    // The numbers: a round interval of the drawing's units near what 120 screen points cover.
    CLVLayer *layer = editContextOf(document)->activeLayer();
    // Without an active layer there are no units to count in, so the tape keeps its background and
    // border but has no ticks or numbers.
    if (!layer)
        return;
    const double zoom = canvas->geometry().zoomFactor();
    if (!(zoom > 0))
        return;
    // Goes from view points to the drawing's units and back. At zoom 2, 120 points cover 60 native
    // units; with 10 native units to one of the drawing's, that is 6. If 5 is the interval chosen
    // for it, the step is 5 * 10 * 2 = 100 view points.
    const double interval = layer->docLengthFromNativeLength(kTapeNumberScreenInterval / zoom);
    const double shown = CLVUnits::displayIntervalForActualInterval(interval);
    const double step = layer->nativeLengthFromDocLength(shown) * zoom;
    const MeasuringTapeMarks marks = measuringTapeMarks(length, height_, step, shown, style.tickPattern());
    painter.setPen(QPen(border, style.rulerWeight() * kTapeTickWeightFraction));
    for (const QLineF &tick : marks.ticks)
        painter.drawLine(tick);
    painter.setFont(style.rulerFont());
    painter.setPen(colorOr(style.rulerTextColor(), Qt::black));
    const char *format = formatStrForNumber(shown);
    const QFontMetricsF metrics(style.rulerFont());
    for (const MeasuringTapeMarks::Number &number : marks.numbers) {
        const QString text = rulerLabelText(format, number.value);
        // Measured first because the number ends just left of its tick: one 30 wide at x 100 spans
        // 68 to 98.
        const QSizeF size = metrics.size(Qt::TextSingleLine, text);
        // The top of the number lies 0.95 of the height from the tape's line.
        const QRectF box(number.x - kTapeNumberGap - size.width(), height_ - kTapeNumberTopFraction * height_,
                         size.width(), size.height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

// Maps the level picture onto the tape's line. Qt applies the step added last first: a point is
// raised by the height, turned, then moved to the start. With a height of 20, the picture's corner
// (0, 20) lands exactly on the start.
QTransform CLVMeasuringTape::fullTransform() const
{
    const Point s = tapeView_.viewPointOf(startTape_);
    const Point e = tapeView_.viewPointOf(endTape_);
    QTransform transform;
    transform.translate(s.x, s.y);
    transform.rotateRadians(std::atan2(e.y - s.y, e.x - s.x));
    // The picture's bottom edge, where the ticks start, lies on the line from start to end.
    transform.translate(0, -height_);
    return transform;
}

// The upright rectangle around the turned strip, in view coordinates. A tape from (10, 50) to
// (110, 50) with height 20 covers x 10 to 110 and y 30 to 50. It is empty for a tape of no length
// or before the height is set.
QRectF CLVMeasuringTape::tapeViewBounds() const
{
    const Point s = tapeView_.viewPointOf(startTape_);
    const Point e = tapeView_.viewPointOf(endTape_);
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    if (!(length > 0) || !(height_ > 0))
        return {};
    return fullTransform().mapRect(QRectF(0, 0, length, height_));
}

Rect CLVMeasuringTape::graphicViewBounds() const
{
    const QRectF bounds = tapeViewBounds();
    CanvasContext *canvas = tapeView_.canvas();
    if (bounds.isEmpty() || !canvas)
        return kZeroRect;
    const CanvasGeometry &geometry = canvas->geometry();
    const Point a = geometry.deviceToDocument({bounds.left(), bounds.top()});
    const Point b = geometry.deviceToDocument({bounds.right(), bounds.bottom()});
    // The conversion may swap which corner has the smaller coordinate, so the origin takes the
    // minima and the size the absolute differences.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

void CLVMeasuringTape::draw(QPainter &painter) const
{
    const Point s = tapeView_.viewPointOf(startTape_);
    const Point e = tapeView_.viewPointOf(endTape_);
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    if (!(length > 0) || image_.isNull())
        return;
    painter.save();
    // Combined with the painter's own transform rather than replacing it. The clip is set
    // afterwards, so it is read in the strip's coordinates and turns with it.
    painter.setTransform(fullTransform(), true);
    const QRectF band(0, 0, length, height_);
    painter.setClipRect(band);
    painter.drawImage(QPointF(0, 0), image_);
    painter.restore();
}

void CLVMeasuringTape::loadStartWithCursor()
{
    CLVTape *tape = tapeView_.tape();
    if (!tape || !start_)
        return;
    const CLVTapeCursorView &cursor = tape->tapeCursorView();
    start_->loadFromTapeCursorView(cursor);
    start_->setBackgroundColor(cursor.backgroundColor());
    const QPoint m = start_->mouseScreenPoint();
    const QSize size = cursor.size();
    // Puts the read-out's right edge 8 to the left of the mouse point: with the mouse at x 300 and
    // a width of 90 it spans 202 to 292.
    start_->placeAtScreenBottomLeft(m + QPoint(-kTapeEndReadOutOffset - size.width(), kTapeEndReadOutOffset), size);
}

void CLVMeasuringTape::setTapeViewMousePoint(Point point, std::uint64_t modifierFlags)
{
    tapeView_.setMousePoint(point, modifierFlags);
}

void CLVMeasuringTape::hideStatsCursorWindow()
{
    if (stats_)
        stats_->hide();
}

// Fills the end read-out with statistics for the present ends and modifier keys. The text is made
// with the active layer, so without one the read-out stays as it was.
void CLVMeasuringTape::updateStatsCursorWindowWithModifierFlags(std::uint64_t modifierFlags)
{
    CLVDocument *document = tapeView_.document();
    CLVTape *tape = tapeView_.tape();
    if (!document || !editContextOf(document)->activeLayer() || !stats_ || !tape)
        return;
    const QString text = tapeStatisticsText(startTape_, endTape_, modifierFlags, *editContextOf(document)->activeLayer());
    stats_->setBackgroundColor(tapeNamedColor(QStringLiteral("CLV_Tape_Stats")));
    stats_->setCursorTapeString(text);
    const QPoint end = tape->screenPointOf(endTape_);
    // Screen y grows downwards, so subtracting the tape's height as well as the offset lifts the
    // read-out: at a height of 20 its bottom is 28 above the end point.
    stats_->placeAtScreenBottomLeft(end + QPoint(-kTapeEndReadOutOffset, -kTapeEndReadOutOffset - static_cast<int>(height_)),
                                    stats_->sizeForText(text));
}

} // namespace velloran
