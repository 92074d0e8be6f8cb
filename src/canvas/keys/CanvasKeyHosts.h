// What the canvas's key chain asks of its neighbours, each behind a small interface that the
// owning subsystem implements and the window hands to the view (not owned; a missing one makes
// its keys do nothing):
// - the responder chain, which performs commands named by their selector ("delete:",
//   "combineUnion:", "openLayers:"); a command nobody has built yet does nothing;
// - the quick-key records of the application, and the tool palettes that show their tools;
// - the clock of the quick keys' double press;
// - what the keys need of the canvas beyond its context (CanvasKeyChainHost).
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QCursor;

namespace velloran {

struct CLVGraphicClass;

// What the key chain asks of the canvas beyond its context: the mouse and the window. Implemented over the canvas view by
// CanvasViewKeyHost (src/canvas/CanvasViewKeyHost.h); the key chain owns its host.
class CanvasKeyChainHost {
public:
    virtual ~CanvasKeyChainHost() = default;
    // Where the mouse is now, in window coordinates; none when it cannot be asked.
    [[nodiscard]] virtual std::optional<Point> mouseLocationInWindow() const = 0;
    // The size of the window the canvas is in; none outside one.
    [[nodiscard]] virtual std::optional<Size> windowSize() const = 0;
};

// Who is asked to perform a command.
enum class CanvasCommandTarget : int {
    // The canvas first, then on up the responder chain.
    FirstResponder = 0,
    ApplicationDelegate = 1,
    // The shared zoom palette.
    ZoomPalette = 2,
};

struct CanvasCommand {
    CanvasCommandTarget target = CanvasCommandTarget::FirstResponder;
    // The selector name, colon included where the command takes a sender ("sendToBack:").
    QString selector;
    // The one flag argument of the few commands that take one (the long form of the graphics dump).
    bool flag = false;
};

class CanvasCommandResponder {
public:
    virtual ~CanvasCommandResponder() = default;
    // Performs the command with no sender; answers whether anyone performed it.
    virtual bool sendCommand(const CanvasCommand &command) = 0;
};

// A quick key: a key the user bound to a creation tool (a graphic class name) or to an action.
struct QuickKeyTool {
    // Compared exactly: "a" and "A" are different keys.
    char16_t quickKey = 0;
    // The graphic class of a creation tool; empty for none.
    QString classStringUserTool;
    // The action identifier ("ZoomInActionTool", "Union"); empty for none.
    QString actionUserTool;
};

// A tool palette that shows a quick key's tool, addressed by the row and column of the tool's
// cell in the palette's tool matrix.
class QuickKeyHostPalette {
public:
    virtual ~QuickKeyHostPalette() = default;
    // Keep the chosen tool after one use.
    virtual void setHoldButtonOnUse(bool flag) = 0;
    // Shows the cell as held: checked and sunken.
    virtual void showCellHeld(int row, int column) = 0;
    // Clicks the cell, which runs the palette's own action.
    virtual void performClick(int row, int column) = 0;
    [[nodiscard]] virtual bool isSelectedCell(int row, int column) const = 0;
    // Selects the cell without running its action; toolAction then makes its class the tool.
    virtual void selectCell(int row, int column) = 0;
    virtual void toolAction() = 0;
    [[nodiscard]] virtual bool windowVisible() const = 0;
    virtual void showWindow() = 0;
    virtual void closeWindow() = 0;
};

// The shared main tool palette, as the quick keys and the space-bar pan use it.
class QuickKeyToolPanel {
public:
    virtual ~QuickKeyToolPanel() = default;
    // The palette that shows the class (or, without one, the action) and its cell; none when no
    // palette shows it.
    [[nodiscard]] virtual QuickKeyHostPalette *toolControllerForClass(const CLVGraphicClass *graphicClass,
                                                                       const QString &action, int *row,
                                                                       int *column) = 0;
    // The class of the creation tool chosen in any tool palette; none for the action tools.
    [[nodiscard]] virtual const CLVGraphicClass *currentGraphicClass() const = 0;
    virtual void clearAllToolSelections() = 0;
    // Tool 0, or the tape while the main canvas shows its tape cursor.
    virtual void setToolPaletteToolToArrowSelectTool() = 0;
    // Tool 0 with its tool action run.
    virtual void trapArrowToolToolbarItem() = 0;
    // Clicks the main palette's cell of the action tool (at rowOfTool and columnOfTool).
    virtual void clickActionTool(int tool) = 0;
    [[nodiscard]] virtual QCursor handCursor() const = 0;
    // The cursor of the selection palette's current tool for the view's document.
    [[nodiscard]] virtual QCursor selectionToolCursor() const = 0;
    // Posts "SelectedToolDidChange" with the palette as object.
    virtual void postSelectedToolDidChange() = 0;
};

// The application's quick-key records, in list order.
class QuickKeyRecords {
public:
    virtual ~QuickKeyRecords() = default;
    [[nodiscard]] virtual std::vector<QuickKeyTool> quickKeys() const = 0;
};

// Now, for the quick keys' double press; tests give a clock of their own.
using QuickKeyClock = std::function<std::chrono::steady_clock::time_point()>;

} // namespace velloran
