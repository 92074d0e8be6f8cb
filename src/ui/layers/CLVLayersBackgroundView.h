// The layers drawer's backdrop in the drawing window: it paints the drawer's area (theme colour
// 2), draws the separator line toward the canvas (theme colour 60) and lets the user drag the
// drawer's inner edge to change its width between 203 and 700 points. The width is kept in the
// drawing's page settings, and the drawer and the window are laid out again as it changes.
#pragma once

#include "ui/frame/DrawerEdgeResizeView.h"

#include <functional>

namespace velloran {

class CLVLayersBackgroundView : public DrawerEdgeResizeView {
public:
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

protected:
    void drawerWidthChanged() override;
    void dragEnded() override;
    void paintEvent(QPaintEvent *event) override;

private:
    Hooks hooks_;
};

} // namespace velloran
