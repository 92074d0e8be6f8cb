// The layers drawer's backdrop in the drawing window: it paints the drawer's area (theme colour
// 2), draws the separator line toward the canvas (theme colour 60) and lets the user drag the
// drawer's inner edge, a strip 5 points wide, to change its width between 203 and 700 points;
// moves of a point or less change nothing. The width is kept in the drawing's page settings, and
// the drawer and the window are laid out again as it changes.
#pragma once

#include "platform/Geometry.h"
#include "ui/window/CLVWindowView.h"

#include <functional>

namespace velloran {

class MouseTrackingSource;

class CLVLayersBackgroundView : public CLVSideBarView {
public:
    static constexpr double kResizeStripWidth = 5;
    static constexpr double kLeftEdgeLimit = 10;
    static constexpr double kMinimumDrawerWidth = 203;
    static constexpr double kMaximumDrawerWidth = 700;

    // What a width change asks of the drawer and the window: lay the drawer out again and re-lay
    // the window's views; then, when the drag ends, the window's resize.
    struct Hooks {
        std::function<void()> resizeDrawer;
        std::function<void()> setViews;
        std::function<void()> docWindowDidResize;
    };

    explicit CLVLayersBackgroundView(QWidget *parent = nullptr);
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // On the left of the canvas the strip lies along the view's right side, else along its left.
    [[nodiscard]] bool atWindowLeftEdge() const { return x() < kLeftEdgeLimit; }
    [[nodiscard]] Rect edgeResizeRect() const;
    // The width a drag from window x `x0` to `x` gives a drawer that was `startWidth` wide.
    [[nodiscard]] double draggedWidth(double x0, double x, double startWidth) const;
    // Runs a width drag that started at `startInWindow` on the events of the source.
    void trackResize(Point startInWindow, MouseTrackingSource &source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyDrawerWidth(double width);

    Hooks hooks_;
};

} // namespace velloran
