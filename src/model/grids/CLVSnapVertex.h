// The vertex marker: the snap found at another graphic's point (a vertex, end or centre), on a
// path's extension, at a tangent or a crossing, that a dragged point landed on, shown as a dot in
// the theme's snap colour of its kind (a red line across a tangent's point), sized by the
// window's knobs so that it keeps its size on screen at every zoom.
#pragma once

#include "model/graphic/CLVSnap.h"
#include "platform/BezierPath.h"

namespace velloran {

class CLVDocument;

class CLVSnapVertex final : public CLVSnap {
public:
    // The marker of the drawing's canvas; the document gives the knob size (may be null).
    explicit CLVSnapVertex(const CLVDocument *document) : document_(document) {}

    void drawSnap() override;
    // Where the mark is drawn, its line included; the zero rectangle when nothing shows.
    [[nodiscard]] Rect snapBounds() const;

private:
    [[nodiscard]] double halfSize() const;
    const CLVDocument *document_;
    // Refilled by every draw.
    BezierPath snapPath_;
};

} // namespace velloran
