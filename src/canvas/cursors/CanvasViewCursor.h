// The cursor the canvas shows over its page area: the current tool's (a creation or selection
// cursor the window hands over, or the kind a graphic class names), shown while the pointer rests
// on the pages and the canvas margin around them, and the viewport's own cursor elsewhere.
//
// Works over the canvas context (its viewport, document and geometry); the canvas view owns one
// for its life and hands it out from viewCursor().
#pragma once

#include "model/hosts/CursorKind.h"
#include "platform/Geometry.h"

#include <QCursor>

#include <functional>
#include <optional>

namespace velloran {

class CanvasContext;

class CanvasViewCursor {
public:
    explicit CanvasViewCursor(CanvasContext &context) : context_(context) {}
    CanvasViewCursor(const CanvasViewCursor &) = delete;
    CanvasViewCursor &operator=(const CanvasViewCursor &) = delete;

    // The cursor shown over the page area; none shows the viewport's own.
    [[nodiscard]] const std::optional<QCursor> &graphicViewCursor() const { return cursor_; }
    void setGraphicViewCursor(std::optional<QCursor> cursor);
    // Makes the cursor of a kind that a graphic class names; the window holding the view hands
    // one over, and without it the kinds change nothing.
    using CursorKindMaker = std::function<std::optional<QCursor>(CursorKind)>;
    void setCursorKindMaker(CursorKindMaker maker) { kindMaker_ = std::move(maker); }
    // The kind's cursor becomes the view cursor; a kind whose image is missing leaves it.
    void setDocumentCursor(CursorKind kind);
    // The page area that shows the view cursor: the pages and the canvas margin around them;
    // none without a cursor or without at least one page across and one down.
    [[nodiscard]] std::optional<Rect> cursorRect() const;
    // The pointer moved to the viewport point (device pixels): the view cursor over the page
    // area, the viewport's own elsewhere.
    void pointerMovedTo(Point viewportPoint);
    // The view lets go of its drawing: no view cursor until a tool sets one again.
    void forget() { cursor_.reset(); }

private:
    CanvasContext &context_;
    std::optional<QCursor> cursor_;
    CursorKindMaker kindMaker_;
};

} // namespace velloran
