// The canvas as the target of toolbar items: the commands of the canvas's command table
// (WindowContext::commands) run and validate through that table, as from the menus; the
// others validate as the menu command with the item's tag. Undo and redo go to the drawing's
// undo manager. Commands whose canvas side is not built yet do nothing.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/ToolbarActionTarget.h"

#include <QPointer>

namespace velloran {

class CanvasContext;
class WindowCommands;

class ToolbarCanvasTarget : public ToolbarActionTarget {
public:
    // Lives as a child of the canvas, and goes with it.
    explicit ToolbarCanvasTarget(CanvasContext &canvas);

    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    // Undo and redo need something to undo or redo; a canvas shown nowhere enables everything;
    // the canvas's commands validate as their menu items do (by tag, then by command), with the
    // menu state prepared first when a selection change is pending; of the others, tags of
    // 7,000,000 and more need a selection and the rest are enabled, the outline item (tag 0)
    // among them.
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;

private:
    CanvasContext &context_;
    // The table of the window that shows the canvas; none outside a drawing window.
    WindowCommands *commands() const;
    LiveObjects<ToolbarCanvasTarget>::Entry live_{this};
};

// The canvas's target of toolbar items, made on first request.
[[nodiscard]] ToolbarCanvasTarget *toolbarCanvasTarget(CanvasContext *canvas);

} // namespace velloran
