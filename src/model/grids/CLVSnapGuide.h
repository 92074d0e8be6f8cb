// The guide markers: a horizontal or vertical alignment found for a placed point (a line from the
// graphic's point it lined up with to where the point went, a circle at the point, and at the
// graphic's point a symbol of its kind: a triangle at a vertex, a bracket at a bounds corner, a
// cross at a centre, a square at an end), and the orientation marker, which shows the dragged
// segment running parallel or square to another graphic's segment. Sized by the window's knobs,
// coloured by the theme's snap slots (the named colours without a theme).
#pragma once

#include "model/graphic/CLVSnap.h"
#include "platform/BezierPath.h"

namespace velloran {

class CLVDocument;

class CLVSnapGuide : public CLVSnap {
public:
    // The marker of the drawing's canvas; the document gives the knob size (may be null).
    explicit CLVSnapGuide(const CLVDocument *document) : document_(document) {}

    void drawSnap() override;
    // Squares round the snap point and the reference, by kind, that cover the mark; the zero
    // rectangle for a kind that draws no symbol.
    [[nodiscard]] virtual Rect snapBounds() const;

protected:
    [[nodiscard]] double halfHandle() const;
    [[nodiscard]] bool windowIsMain() const;
    const CLVDocument *document_;
    // Refilled by every draw.
    BezierPath snapPath_;
};

class CLVSnapOrient final : public CLVSnapGuide {
public:
    using CLVSnapGuide::CLVSnapGuide;

    void prepareForSnapCheckWithTestPoint(Point testPoint, double checkRadius, const CLVGraphic *callingGraphic,
                                          Point callingPoint, const Rect &limitBounds) override;
    // Kind 10: both segments shifted toward each other with a line joining their middles; kind
    // 11: a right-angle mark where they cross, or a square path between their middles.
    void drawSnap() override;
    [[nodiscard]] Rect snapBounds() const override;
    [[nodiscard]] const BezierPath &orientPath() const;

private:
    void buildParallelOPath(BezierPath &path) const;
    void buildPerpendicularOPath(BezierPath &path) const;
    mutable BezierPath oPath_;
    mutable bool oPathValid_ = false;
    mutable std::int32_t oPathKind_ = -1;
};

} // namespace velloran
