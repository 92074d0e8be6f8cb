// The cursor of the selection-tools palette's current tool over a drawing, as the drawing
// window asks for it through the main palette. The selection-tools palette takes this role
// beside its CLVToolController; without it the canvas shows its own cursor.
#pragma once

#include <QCursor>

#include <optional>

namespace velloran {

class CLVDocument;
struct CLVCursorSettings;

class SelectionToolCursorSource {
public:
    // None shows the canvas's own cursor. The cursor settings are the canvas's, whose extended
    // cursor's pointer the drawing shows when no tool asks for a cursor of its own.
    [[nodiscard]] virtual std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &document, const CLVCursorSettings &cursorSettings) const = 0;

protected:
    ~SelectionToolCursorSource() = default;
};

} // namespace velloran
