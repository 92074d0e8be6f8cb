// What the attribute views' menus share: items made with a tag, a picture and a handler, found
// again by tag, copies of main-menu items, and the pictures drawn for the items.
//
// A picture is drawn with QPainter in the palette's control text colour (ButtonText) at the
// screen's device pixel ratio, in unflipped coordinates (origin at the bottom left, y upwards),
// so that the drawings read as designed. Views rebuild their pictures when the application's
// palette changes (the light/dark switch).
#pragma once

#include "ui/attributebar/AttributeBarCommands.h" // mainMenuItem

#include <QIcon>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPainter;

namespace velloran {

class CLVPopupButton;

// An item with the title, the tag (0: none) and the picture (null: none) that runs the handler
// when chosen (none: nothing).
QAction *addTaggedItem(CLVPopupButton &popup, const QString &title, int tag, const QIcon &picture = {},
                       std::function<void(QAction &)> handler = {});
// The index of the first item with the tag; -1 without one.
[[nodiscard]] int indexOfItemWithTag(const CLVPopupButton &popup, int tag);
[[nodiscard]] QAction *itemWithTag(const CLVPopupButton &popup, int tag);

// A picture of width x height points; the drawing gets the painter (unflipped, antialiased) and
// the control text colour.
[[nodiscard]] QIcon drawnMenuPicture(double width, double height,
                                     const std::function<void(QPainter &painter, const QColor &ink)> &draw);

} // namespace velloran
