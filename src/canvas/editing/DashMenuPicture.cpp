#include "canvas/editing/DashMenuPicture.h"

#include "text/editing/EditTextMenuItem.h"

#include <QPainter>
#include <QPen>

#include <numeric>

namespace velloran {

QImage dashMenuPicture(const std::vector<double> &lengths, const QColor &color)
{
    QImage picture(kLeaderDashPictureWidth, kLeaderDashPictureHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // On the centre of the pixel row just above the middle, so that the line is one crisp row.
    const double middle = kLeaderDashPictureHeight / 2 - 0.5;
    const double width = kLeaderDashPictureWidth;
    // A negative length (a damaged pattern) counts as 0, so that every repeat moves to the right.
    const auto positive = [](double length) { return length > 0 ? length : 0.0; };
    const double period = std::accumulate(lengths.begin(), lengths.end(), 0.0,
                                          [&positive](double sum, double length) { return sum + positive(length); });
    // Below a tenth of a pixel per repeat the pattern would take thousands of steps and look solid.
    if (period < 0.1) {
        painter.drawLine(QPointF(0, middle), QPointF(width, middle));
        return picture;
    }
    double x = 0;
    for (std::size_t i = 0; x < width; i = (i + 1) % lengths.size()) {
        const double end = std::min(x + positive(lengths[i]), width);
        if (i % 2 == 0)
            painter.drawLine(QPointF(x, middle), QPointF(end, middle));
        x = end;
    }
    return picture;
}

} // namespace velloran
