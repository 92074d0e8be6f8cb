// How one library element draws into a palette cell: the frame (solid for elements that place
// graphics, dashed for attribute-only ones), the fill of a selected cell, then the element itself
// inside: its icon graphic fitted into the cell, else its graphic as a library record, else (tool
// elements, collections) their tool image or their kind's name on the tool background. Main thread only.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace velloran {

class CLVLibElement;
class UserInterfaceTheme;

// The element drawn into the rectangle with nothing around it; a creation tool without an icon
// shows its tool palette's image in the theme.
void drawLibElementInRect(QPainter &painter, CLVLibElement &element, const QRectF &rect,
                          const UserInterfaceTheme &theme);
// One grid cell: frame 3 points wide when selected, 2 otherwise, inset by its width less half a
// point; the element drawn 5 points further in.
void drawLibElementCell(QPainter &painter, CLVLibElement &element, const QRectF &cell, const QColor &frameColor,
                        bool selected, const QColor &selectedFill, const UserInterfaceTheme &theme);

} // namespace velloran
