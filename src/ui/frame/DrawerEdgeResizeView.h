// The background view of a drawer whose inner edge the user drags to change the drawer's width:
// a strip 5 points wide along the side toward the canvas (the right side of a drawer on the left
// of the canvas, the left side otherwise) starts the drag; the width follows the pointer, kept
// between 203 points and the drawer's own maximum, and moves of a point or less change nothing.
// The width is stored in the drawing's page settings by the drawer's own setter, after which the
// drawer lays itself and the window out again (drawerWidthChanged); when the drag ends, the window
// handles its resize (dragEnded).
#pragma once

#include "platform/Geometry.h"
#include "ui/frame/CLVWindowView.h"

namespace velloran {

class CLVPagesSpec;
class MouseTrackingSource;

class DrawerEdgeResizeView : public CLVSideBarView {
public:
    static constexpr double kResizeStripWidth = 5;
    static constexpr double kLeftEdgeLimit = 10;
    static constexpr double kMinimumDrawerWidth = 203;

    using WidthSetter = void (CLVPagesSpec::*)(double);
    DrawerEdgeResizeView(double maximumWidth, WidthSetter setWidth, QWidget *parent = nullptr);

    // The drawer stands at the left of the canvas.
    [[nodiscard]] bool atWindowLeftEdge() const { return x() < kLeftEdgeLimit; }
    // The strip at the inner edge, in the view's coordinates.
    [[nodiscard]] Rect edgeResizeRect() const;
    // The width a drag from window x `x0` to `x` gives a drawer that was `startWidth` wide.
    [[nodiscard]] double draggedWidth(double x0, double x, double startWidth) const;
    // Runs a width drag that started at `startInWindow` on the events of the source.
    void trackResize(Point startInWindow, MouseTrackingSource &source);

protected:
    // The drawing keeps a new width, more than a point from the present one.
    virtual void drawerWidthChanged() = 0;
    virtual void dragEnded() = 0;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void applyDrawerWidth(double width);

    double maximumWidth_;
    WidthSetter setWidth_;
};

} // namespace velloran
