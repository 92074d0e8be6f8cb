/*
 * Computes the outlines of rounded rectangles and the check box and paints the box from finished
 * paths. The square and the mark are both placed from the same box origin, so callers should pass
 * the result of checkBoxOrigin to both to keep them aligned.
 */
#include "ui/attributebar/AttributeBarPaths.h"

#include "geometry/ShapeRecognition.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "ui/attributebar/AttributeBarColors.h"

#include <QPainter>
#include <QPen>

namespace velloran {

namespace {

constexpr double kCheckBoxSide = 14;
// Half a point on each side plus the 13-point square fills the 14-point box. The 0.5-wide outline
// reaches 0.25 beyond the square and so stays inside the box.
constexpr double kCheckBoxSquareInset = 0.5;
constexpr double kCheckBoxSquareSide = 13;
constexpr double kCheckBoxCornerRadius = 3;
constexpr double kCheckBoxLineWidth = 0.5;
constexpr double kCheckMarkLineWidth = 1.5;

} // namespace

QPainterPath roundedRectanglePath(const QRectF &rect, const std::array<double, 4> &radii)
{
    BezierPath path;
    addRoundedRectangle(path, fromQRectF(rect), radii);
    return path.toQPainterPath();
}

QPainterPath roundedRectanglePath(const QRectF &rect, double radius)
{
    // The four braced values can only form the array of radii, so this calls the other overload
    // and not itself.
    return roundedRectanglePath(rect, {radius, radius, radius, radius});
}

QPointF checkBoxOrigin(const QRectF &frame)
{
    // For a frame of 100 x 18 at the origin this gives (43, 1.5): 50 - 7 across and 9 - 7.5 down.
    return {frame.x() + frame.width() / 2 - kCheckBoxSide / 2, frame.y() + frame.height() / 2 - 7.5};
}

QPainterPath checkBoxSquarePath(QPointF boxOrigin)
{
    const QRectF square(boxOrigin + QPointF(kCheckBoxSquareInset, kCheckBoxSquareInset),
                        QSizeF(kCheckBoxSquareSide, kCheckBoxSquareSide));
    return roundedRectanglePath(square, kCheckBoxCornerRadius);
}

QPainterPath checkMarkPath(QPointF boxOrigin)
{
    QPainterPath mark;
    mark.moveTo(boxOrigin + QPointF(3.3, 7.6));
    mark.lineTo(boxOrigin + QPointF(6.1, 10.4));
    mark.lineTo(boxOrigin + QPointF(10.3, 3.4));
    return mark;
}

void drawCheckBox(QPainter &painter, const UserInterfaceTheme &theme, const QPainterPath &square, const QPainterPath &mark,
                  bool checked, bool windowIsMain)
{
    // Saved and restored so that the antialiasing set here does not leak into the caller's later
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(square, attributeCheckBoxFaceColor(theme, windowIsMain));
    // Stroked after the fill, because the inner half of the outline lies over the face and would
    // otherwise be painted over.
    painter.strokePath(square, QPen(attributeButtonOutlineColor(theme, windowIsMain), kCheckBoxLineWidth));
    if (checked) {
        painter.strokePath(mark, QPen(attributeCheckMarkColor(theme, windowIsMain), kCheckMarkLineWidth, Qt::SolidLine, Qt::RoundCap,
                                      Qt::RoundJoin));
    }
    painter.restore();
}

} // namespace velloran
