/*
 * Paints tiles and checkerboards straight into a caller's painter, and wraps the tile fill in an
 * image for menus. The rectangle fills return without painting when there is nothing to draw,
 * which patternMenuImage relies on for a null tile.
 */
#include "ui/panels/picks/PatternTileDrawing.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/panels/picks/PickPaletteColors.h"

#include <QBrush>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace velloran {

void fillRectWithPatternTile(QPainter &painter, const QRectF &rect, const QImage &tile, bool yUp)
{
    if (tile.isNull() || rect.isEmpty())
        return;
    QBrush brush(tile);
    // The brush's tiles start at the origin of its transform: the rectangle's top-left corner on
    // the screen, which is the top edge in a y-up painter, and there the tile is flipped back.
    QTransform anchor;
    // For a rectangle with y 10 and height 20 the origin goes to y = 30 and the tile's y counts
    // down from there, so its row 5 lands at 25.
    if (yUp)
        anchor.translate(rect.left(), rect.bottom()).scale(1, -1);
    else
        anchor.translate(rect.left(), rect.top());
    brush.setTransform(anchor);
    painter.fillRect(rect, brush);
}

void fillRectWithNothingCheckerboard(QPainter &painter, const UserInterfaceTheme &theme, const QRectF &rect, double side)
{
    // Written as a negation so that a NaN side is refused along with zero and negative ones,
    // before the divisions below.
    if (rect.isEmpty() || !(side > 0))
        return;
    const QColor checkerA = pickNamedColor(theme, "CLV_Tool_Button_Checker_A", Qt::white);
    const QColor checkerB = pickNamedColor(theme, "CLV_Tool_Button_Checker_B", QColor(200, 200, 200));
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // Rounding up covers the remainder: height 10 with side 4 gives 3 rows, and the clip cuts the
    // third to 2.
    const int rows = int(std::ceil(rect.height() / side));
    const int columns = int(std::ceil(rect.width() / side));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF square(rect.left() + column * side, rect.top() + row * side, side, side);
            painter.fillRect(square, (row + column) % 2 == 0 ? checkerA : checkerB);
        }
    }
    painter.restore();
}

QImage patternMenuImage(const QImage &tile, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so they are cleared before anything translucent, or
    // nothing at all, is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fillRectWithPatternTile(painter, QRectF(QPointF(0, 0), QSizeF(size)), tile, false);
    return image;
}

} // namespace velloran
