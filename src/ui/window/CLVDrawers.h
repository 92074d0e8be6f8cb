// The two drawers of a drawing window. Their contents (the layer list, the graphic details) come
// with their own subsystems; opening, closing, resizing and the window's layout around them are
// real now. The layers drawer is wide as the drawing's layers drawer width, the details drawer as
// its details drawer width, which the user changes by dragging the details drawer's inner edge.
#pragma once

#include "ui/window/CLVDrawer.h"

#include <QPointer>

namespace velloran {

class CLVGDetailsBackgroundView;

class CLVLayersDrawer : public CLVDrawer {
public:
    CLVLayersDrawer();
    ~CLVLayersDrawer() override;
    [[nodiscard]] double drawerWidth() const override;
    [[nodiscard]] CLVSideBarView *backgroundView() const override;
    [[nodiscard]] CLVSideBarView *layersBkgView() const { return backgroundView(); }

protected:
    void makeRoomForOpening() override;

private:
    QPointer<CLVSideBarView> background_;
};

class CLVGDetailsDrawer : public CLVDrawer {
public:
    CLVGDetailsDrawer();
    ~CLVGDetailsDrawer() override;
    [[nodiscard]] double drawerWidth() const override;
    [[nodiscard]] CLVSideBarView *backgroundView() const override;
    [[nodiscard]] CLVGDetailsBackgroundView *graphicDetailsBackgroundView() const;

protected:
    void makeRoomForOpening() override;

private:
    QPointer<CLVGDetailsBackgroundView> background_;
};

} // namespace velloran
