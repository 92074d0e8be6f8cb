// Painting with pattern tiles, as the pattern and texture picks show them: a rectangle filled
// with a tile repeated from the rectangle's corner, upright on the screen whichever way the
// painter's y grows, and the checkerboard that stands for "no pattern".
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace velloran {

class UserInterfaceTheme;

// The tile repeated over the rectangle from its upper-left corner on the screen. With yUp the
// painter's y grows upwards (the pick palettes), and the tile is turned back upright. Nothing
// for a null tile.
void fillRectWithPatternTile(QPainter &painter, const QRectF &rect, const QImage &tile, bool yUp);

// Squares of the side over the rectangle (y upwards), cut at its edges, alternating the named
// colours "CLV_Tool_Button_Checker_A" and "CLV_Tool_Button_Checker_B": the bottom row starts
// with A and each row above with the other colour.
void fillRectWithNothingCheckerboard(QPainter &painter, const UserInterfaceTheme &theme, const QRectF &rect, double side);

// An image of the size filled with the tile; a transparent one for a null tile.
[[nodiscard]] QImage patternMenuImage(const QImage &tile, QSize size);

} // namespace velloran
