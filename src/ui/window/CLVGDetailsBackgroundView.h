// The details drawer's background: it fills the side-bar colour of the interface theme, draws a
// separator line at the inner edge, and lets the user drag that edge to make the drawer wider or
// narrower (203 to 400 points; changes of a point or less are ignored). The width is kept in the
// drawing's pages spec, and the window is laid out again as it changes.
#pragma once

#include "platform/Geometry.h"
#include "ui/window/CLVWindowView.h"

#include <optional>

namespace velloran {

class CLVDrawer;
class DrawerWindowHost;
class MouseTrackingSource;

class CLVGDetailsBackgroundView : public CLVSideBarView {
public:
    static constexpr double kResizeStripWidth = 5;
    static constexpr double kLeftEdgeLimit = 10;
    static constexpr double kMinimumDrawerWidth = 203;
    static constexpr double kMaximumDrawerWidth = 400;

    CLVGDetailsBackgroundView(CLVDrawer &drawer, QWidget *parent = nullptr);

    void setWindowHost(DrawerWindowHost *host) { host_ = host; }
    // The strip at the inner edge, in the view's coordinates.
    [[nodiscard]] Rect edgeResizeRect() const;
    [[nodiscard]] bool atWindowLeftEdge() const { return x() < kLeftEdgeLimit; }
    // The width a drag to `x` gives, from a start at `x0` with the width `startWidth`.
    [[nodiscard]] double draggedWidth(double x0, double x, double startWidth) const;
    // Runs a resize drag that started at `startInWindow` on the events of the source.
    void trackResize(Point startInWindow, MouseTrackingSource &source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Over the resize strip the pointer is the program's edge-resize cursor.
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyDrawerWidth(double width);

    CLVDrawer &drawer_;
    DrawerWindowHost *host_ = nullptr;
};

} // namespace velloran
