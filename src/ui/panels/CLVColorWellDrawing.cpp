// The colour well's look: five nested rounded frames, the colour over a checkerboard when it is
// translucent, and a red cross over a disabled well.
#include "ui/panels/CLVColorWell.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The inset is taken off all four sides of the well, and the radius rounds all four corners.
struct ColorWellFrame {
    double inset;
    double radius;
};

// Paths 0-4, from the outer edge inwards; path 4 holds the well's colour.
constexpr std::array<ColorWellFrame, 5> kColorWellFrames{{{0, 10}, {1.5, 9.5}, {5, 8.5}, {6, 8}, {7, 8}}};
constexpr double kColorWellCheckerSide = 6;

QColor colorWellGrey(double level, double alpha = 1)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

// Gives an empty path when the insets use up the bounds, and filling that paints nothing. Path 4,
// inset 7, vanishes in a well 14 wide, where the outer frames still show.
QPainterPath colorWellFramePath(const QRectF &bounds, const ColorWellFrame &frame)
{
    QPainterPath path;
    const QRectF rect = bounds.adjusted(frame.inset, frame.inset, -frame.inset, -frame.inset);
    if (rect.width() > 0 && rect.height() > 0)
        path.addRoundedRect(rect, frame.radius, frame.radius);
    return path;
}

} // namespace

QColor CLVColorWell::activeRingColor() const
{
    if (!isEnabled())
        return colorWellGrey(0.9);
    if (active_)
        return hostPanelIsKey_ ? palette().color(QPalette::Active, QPalette::Highlight) : colorWellGrey(0.3);
    return colorWellGrey(hostPanelIsKey_ ? 0.6 : 0.8);
}

// Starts with the first colour at the top left and cuts the last column and row to fit. A rect 20
// wide with side 6 gets columns at 0, 6, 12 and 18, the last 2 wide.
void fillColorCheckerboard(QPainter &painter, const QColor &first, const QColor &second, double side,
                           const QRectF &rect)
{
    // A side of zero or less would keep the loops from ever ending.
    if (side <= 0.5)
        return;
    int row = 0;
    for (double y = rect.top(); y < rect.bottom(); y += side, ++row) {
        int column = 0;
        for (double x = rect.left(); x < rect.right(); x += side, ++column) {
            const QRectF square(x, y, std::min(side, rect.right() - x), std::min(side, rect.bottom() - y));
            painter.fillRect(square, (row + column) % 2 == 0 ? first : second);
        }
    }
}

// Each frame is filled whole and the next covers its middle, so only a ring of it stays visible;
// the order from the outside inwards must hold.
void CLVColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const std::array<QColor, 4> frameColors{colorWellGrey(0.95), activeRingColor(), colorWellGrey(0.9),
                                            colorWellGrey(0.5)};
    for (std::size_t i = 0; i < frameColors.size(); ++i)
        painter.fillPath(colorWellFramePath(bounds, kColorWellFrames[i]), frameColors[i]);
    if (color_) {
        const QColor shown = toQColor(graphicsColorFromColor(*color_));
        painter.fillPath(colorWellFramePath(bounds, kColorWellFrames[4]), shown);
        if (std::abs(color_->alpha - 1) > kColorWellOpaqueTolerance) {
            // A translucent colour covers path 3, over a checkerboard that shows it is one.
            const QPainterPath inner = colorWellFramePath(bounds, kColorWellFrames[3]);
            // Restoring drops the clip, which would otherwise cut the cross of a disabled well to
            // path 3.
            painter.save();
            painter.setClipPath(inner);
            // Smoothing would blend the edges of neighbouring squares into faint seams.
            painter.setRenderHint(QPainter::Antialiasing, false);
            fillColorCheckerboard(painter, colorWellGrey(0.95), colorWellGrey(0.35), kColorWellCheckerSide, bounds);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(inner, shown);
            painter.restore();
        }
    }
    if (!isEnabled()) {
        const double w = bounds.width();
        const double h = bounds.height();
        // Rounded to whole units: a well of 40 by 30 gives ax 10, bx 20, ay 11 and by 9, so the
        // strokes join (10, 11) to (30, 20) and (30, 11) to (10, 20).
        const double ax = std::floor(0.25 * w + 0.5);
        const double bx = std::floor(0.5 * w + 0.5);
        const double ay = std::floor(0.35 * h + 0.5);
        const double by = std::floor(0.3 * h + 0.5);
        const QLineF lines[] = {{ax, ay, ax + bx, ay + by}, {ax + bx, ay, ax, ay + by}};
        // The wider light stroke goes first, leaving a light edge of 0.625 on each side of the red
        // one.
        painter.setPen(QPen(colorWellGrey(0.95), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLines(lines, 2);
        painter.setPen(QPen(QColor::fromRgbF(0.9f, 0.1f, 0.1f), 1.25, Qt::SolidLine, Qt::RoundCap));
        painter.drawLines(lines, 2);
    }
}

QImage CLVColorWell::dragImageForColor(const Color &color)
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners outside the rounded shape need clearing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto rounded = [&painter](const QRectF &rect, const QColor &fill) {
        QPainterPath path;
        path.addRoundedRect(rect, 10, 10);
        painter.fillPath(path, fill);
    };
    rounded({0, 0, 40, 30}, colorWellGrey(0.95, 0.9));
    rounded({1.2, 1.2, 37.6, 27.6}, colorWellGrey(0.15, 0.9));
    rounded({2.4, 2.4, 35.2, 25.2}, toQColor(graphicsColorFromColor(color)));
    return image;
}

} // namespace velloran
