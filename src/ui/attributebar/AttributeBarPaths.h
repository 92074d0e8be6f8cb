// The outlines the bar's controls share: rounded rectangles with cubic corners (controls half a
// radius from the corner, as the bar's design draws them), the 14-point check box with its mark,
// and their drawing. All in Qt's coordinates: y grows downwards, so the design's check mark is
// mirrored and its long stroke still rises to the right.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <array>

class QPainter;

namespace velloran {

class UserInterfaceTheme;

// The rectangle with its corners rounded: radii for the corners at (minX, minY), (minX, maxY),
// (maxX, maxY) and (maxX, minY), in that order (on screen: upper left, lower left, lower right,
// upper right).
[[nodiscard]] QPainterPath roundedRectanglePath(const QRectF &rect, const std::array<double, 4> &radii);
[[nodiscard]] QPainterPath roundedRectanglePath(const QRectF &rect, double radius);

// The top-left corner of the 14 x 14 box centred in the frame (half a point above the middle,
// as the design's box sits half a point below it in y-up coordinates).
[[nodiscard]] QPointF checkBoxOrigin(const QRectF &frame);
// The 13-point square inside the box, its corners rounded by 3.
[[nodiscard]] QPainterPath checkBoxSquarePath(QPointF boxOrigin);
// The check mark: a short stroke down to the low point and a long one up to the right.
[[nodiscard]] QPainterPath checkMarkPath(QPointF boxOrigin);
// Fills the square with the check box face, strokes it with the outline colour (0.5 wide) and,
// when checked, strokes the mark in the check-mark colour (1.5 wide, round).
void drawCheckBox(QPainter &painter, const UserInterfaceTheme &theme, const QPainterPath &square, const QPainterPath &mark,
                  bool checked, bool windowIsMain);

} // namespace velloran
