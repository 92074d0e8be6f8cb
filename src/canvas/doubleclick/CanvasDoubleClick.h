// The canvas's double click: a second click (or later) of a series is offered here before it goes
// to the chosen tool. By where it lands and on what, it brings back a hidden attribute bar,
// creates a text, closes, extends or trims an open path's end, opens a graphic's link, edits or
// resets a text, starts the text along a path, or inserts text into a shape. It answers whether
// it took the click; a link answers no, so that the click also acts as an ordinary click.
//
// The canvas commands it sends (closing a path, inserting text) go by their action names to the
// view's command sender, which the drawing window installs; without one they do nothing.
#pragma once

#include <QString>

namespace velloran {

class CanvasContext;
struct CanvasEvent;

inline constexpr char kConvertToClosedAction[] = "convertToClosed:";
inline constexpr char kInsertTextMenuAction[] = "insertTextMenuAction:";
inline constexpr char kInsertCenteredTextMenuAction[] = "insertCenteredTextMenuAction:";
// The selected path's text along it is edited in the annotation palette.
inline constexpr char kAnnotationTextEditingAction[] = "annotationTextEditingAction:";
// The double-click preference: 311 "Nothing", 312 "Text".
inline constexpr int kPerformNothingAtDoubleClick = 311;
inline constexpr int kPerformTextAtDoubleClick = 312;

// Where the canvas's commands go, by action name, with no sender.
class CanvasCommandSender {
public:
    virtual ~CanvasCommandSender() = default;
    virtual void sendCanvasCommand(const QString &action) = 0;
};

// A window whose horizontal ruler has its own height; without it the ruler style's factory
// height counts.
class HorizontalRulerHeightRole {
public:
    [[nodiscard]] virtual double horizontalRulerHeight() const = 0;

protected:
    ~HorizontalRulerHeightRole() = default;
};

// Whether the double click was taken. Ends with the deferred panel syncs flushed.
bool handleDoubleClickWithEvent(CanvasContext &context, const CanvasEvent &event);
// A new text area at the click, 40 high and 0.7 of the room to the visible area's right edge
// wide (40 to 200), added, selected and being edited, as one "Create" step.
void doubleClickCreateTextWithEvent(CanvasContext &context, const CanvasEvent &event);

} // namespace velloran
