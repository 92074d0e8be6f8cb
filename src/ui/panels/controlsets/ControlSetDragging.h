// Dragging a compact palette's rows: the user drags a row by its label to another place in the
// same palette, or out of the palette's window to remove it. A row dragged from another palette,
// or one the palette does not know, is refused.
//
// The drag carries the row's stored form (its include flag, slot and the names of palette and
// row) as an XML property list under the control-set drag type. The window takes drops and moves
// the dragged row to the slot under the pointer; the rows between shift by one.
#pragma once

#include "ui/panels/CLVControlSet.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QDrag;
class QMimeData;
class QWidget;

namespace velloran {

class CLVWindowController;
struct PaletteDragOutcome;

// The drag leaves the label after the pointer moves this far or leaves the label.
inline constexpr int kControlSetDragDistance = 3;
// Opacity of the row's picture in the drag image.
inline constexpr double kControlSetDragImageOpacity = 0.55;

// Moves the set at slot `from` to `to`; each set with a slot between them shifts one place
// towards `from`'s old place. Nothing when no set has slot `from`.
void moveControlSetFromSlot(std::vector<CLVControlSet> &sets, std::int64_t from, std::int64_t to);

// The dragged row's stored form as drag data, and the row it describes: its palette and set tags,
// include flag and slot. None for data that is missing, unreadable or names no known row.
[[nodiscard]] QMimeData *controlSetMimeData(const CLVControlSet &set);
[[nodiscard]] std::optional<CLVControlSet> draggedControlSet(const QMimeData *data);

class ControlSetDragging : public QObject {
public:
    // How a started drag ended. The palette's services run the drag (CLVPanelServices::drags),
    // so that tests end drags by script.
    using DragOutcome = PaletteDragOutcome;

    // Watches the window (as drop target) and the labels of the palette's sets (as drag sources).
    // Made as the window's child.
    ControlSetDragging(CLVWindowController &palette, std::int64_t paletteTag, QWidget *window);

    // The slot under a point of the window, y from the top: 0 above the first row, the position
    // in slot order of the first row whose bottom lies below y, none (kDividerSlotNotFound) below
    // every row. Excluded rows take no room.
    [[nodiscard]] std::int64_t dragSlotAtY(int y) const;
    // Copy when the data names a row of this palette and the slot under the point is another
    // slot than the row's; no action otherwise.
    [[nodiscard]] Qt::DropAction acceptDrag(const QMimeData *data, QPoint windowPoint) const;
    // The same checks; then the row moves to the slot under the point and the rows are laid out.
    bool acceptedDrag(const QMimeData *data, QPoint windowPoint);
    // The picture dragged for a row: the window's strip of the row from its label rightwards,
    // faded, drawn one pixel in on a transparent image four pixels larger.
    [[nodiscard]] QPixmap controlSetDragImage(const CLVControlSet &set) const;
    // A drag that dropped nowhere, outside the palette's window, removes the row.
    void dragEnded(std::int64_t controlSetTag, const DragOutcome &outcome);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] const CLVControlSet *setWithLabel(const QObject *label) const;
    [[nodiscard]] QRect rowRect(const CLVControlSet &set) const;
    void startDrag(const CLVControlSet &set);
    bool labelEvent(QObject *label, QEvent *event);
    bool windowEvent(QEvent *event);

    CLVWindowController &palette_;
    std::int64_t paletteTag_;
    QPointer<QWidget> window_;
    // The press on a label, in the label's coordinates, while a drag may start.
    QPointer<QObject> pressedLabel_;
    QPoint pressPoint_;
};

} // namespace velloran
