// The cursor of the selection-tools palette's current tool over a drawing, as the drawing
// window asks for it through the main palette. The selection-tools palette takes this role
// beside its CLVToolController; without it the canvas shows its own cursor.
#pragma once

#include <QCursor>

#include <optional>

namespace velloran {

class CLVDocument;

class SelectionToolCursorSource {
public:
    // None shows the canvas's own cursor.
    [[nodiscard]] virtual std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &document) const = 0;

protected:
    ~SelectionToolCursorSource() = default;
};

} // namespace velloran
