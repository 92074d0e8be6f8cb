// The canvas's context menu, built anew for every secondary click (and for the press-and-hold):
// what it offers follows the selection, the graphics under the pointer and the kind of graphic
// clicked. The clicked point is stored on the view first, in document points; the zoom items,
// Select Above and Below and the paste position read it after the menu has closed.
//
// - Nothing selected: the canvas items (select all, paste at the point when the clipboard holds
//   something to paste, tool and grid items, palettes).
// - One graphic: on a tab marker of the text being edited, the marker's menu; else its items
//   (edit, ungroup titled by the group's kind, conversions, zoom, pins or flips, lock, Send
//   submenu, palettes), or Select Above/Below when several graphics lie under the point; a text area adds its text items (CanvasTextContextMenu.h); a report dimension
//   its report kinds; on a vertex of a plain Bezier only the node items.
// - Several graphics: the edit items, alignment, group, join, weld, blend, crop and frame.
// A menu of two items or fewer gets the canvas items appended.
//
// Every item sends its action as the menus do: the canvas's command table first, then the
// responder chain; its enabled state is the validation of whoever implements the action, so an
// item no responder implements stays disabled. The submenus the canvas enables itself (Send,
// Interactive, the node items) show the state set here.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace velloran {

class CanvasCommands;
class CLVDocumentView;
class CLVGraphic;

class CanvasContextMenuBuilder {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // Both outlive the builder and the menus it makes.
    CanvasContextMenuBuilder(CLVDocumentView &view, CanvasCommands &commands) : view_(view), commands_(commands) {}

    // Stores the hit point and builds the menu for the click; the caller owns it.
    [[nodiscard]] std::unique_ptr<QMenu> menuForEvent(const CanvasEvent &event);
    // The same for a point already in document points.
    [[nodiscard]] std::unique_ptr<QMenu> menuForPoint(Point documentPoint);

private:
    void oneSelectGraphicMenu(QMenu &menu, const std::shared_ptr<CLVGraphic> &graphic, Point point);
    void oneSelectedGraphicItems(QMenu &menu, CLVGraphic &graphic);
    void multipleSelectedGraphicItems(QMenu &menu, const GraphicList &graphics);
    void multipleSelectItems(QMenu &menu, const CLVGraphic &graphic, const GraphicList &underPoint);
    void noFocusItems(QMenu &menu);
    void nodeItems(QMenu &menu, bool dropOnly);
    // The report kinds of a report dimension, which the dimension palette applies.
    void reportDimensionItems(QMenu &menu);
    void pinOrFlipItems(QMenu &menu, const CLVGraphic &graphic);
    void sendSubmenu(QMenu &menu);
    void interactiveSubmenu(QMenu &menu);
    void paletteItems(QMenu &menu, bool forText, bool annotates = false);

    // An item sending the action; its enabled state is the implementer's validation.
    QAction *addItem(QMenu &menu, const char *titleKey, const char *action);
    // "Repeat Last", only while the application has something to repeat.
    void addRepeatItem(QMenu &menu);
    // An item of a submenu the canvas enables itself: enabled as given, and only when someone
    // implements the action.
    QAction *addManualItem(QMenu &menu, const char *titleKey, const char *action, bool enabled);

    CLVDocumentView &view_;
    CanvasCommands &commands_;
};

} // namespace velloran
