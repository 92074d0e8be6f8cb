// The details drawer's background: it fills the side-bar colour of the interface theme, draws a
// separator line at the inner edge, and lets the user drag that edge to make the drawer wider or
// narrower (203 to 400 points; changes of a point or less are ignored). The width is kept in the
// drawing's pages spec, and the window is laid out again as it changes.
#pragma once

#include "ui/frame/DrawerEdgeResizeView.h"

namespace velloran {

class CLVDrawer;
class DrawerWindowHost;

class CLVGDetailsBackgroundView : public DrawerEdgeResizeView {
public:
    static constexpr double kMaximumDrawerWidth = 400;

    CLVGDetailsBackgroundView(CLVDrawer &drawer, QWidget *parent = nullptr);

    void setWindowHost(DrawerWindowHost *host) { host_ = host; }

protected:
    void drawerWidthChanged() override;
    void dragEnded() override;
    void paintEvent(QPaintEvent *event) override;

private:
    CLVDrawer &drawer_;
    DrawerWindowHost *host_ = nullptr;
};

} // namespace velloran
