// The feedback a snap object of the canvas draws over the drawing (the line to a guide, the mark
// on a vertex) while it shows a snap. The snapping subsystem's snap objects implement it and the
// canvas holds one of each kind, not owned; a kind that has none shows nothing.
#pragma once

namespace velloran {

enum class CanvasSnapKind : int { Drawing, Vertex, HorizontalGuide, VerticalGuide, Orient, List };
inline constexpr int kCanvasSnapKindCount = 6;

class CanvasSnapFeedback {
public:
    virtual ~CanvasSnapFeedback() = default;

    [[nodiscard]] virtual bool showSnap() const = 0;
    // Into the current graphics context.
    virtual void drawSnap() = 0;
    // Turns the feedback on or off.
    virtual void snapSnap(bool flag) = 0;
};

} // namespace velloran
