// The zoom pop-down: a pop-down of the eight zoom tools whose label shows the drawing's zoom
// ("Z:" and the percent in the locale's form, rounded to a whole percent), refreshed whenever
// the canvas scrolls or zooms. The face shows the image of the zoom tool it performs: a tool
// chosen from the menu becomes the last hit item as one set in code does.
#pragma once

#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/CLVToolbarPopdown.h"

#include <QIcon>

namespace velloran {

class CLVZoomToolbarPopdown : public CLVToolbarPopdown {
public:
    using CLVToolbarPopdown::CLVToolbarPopdown;

    void setActionItem(const ToolbarMenuEntry &command) override;
    // The zoom of the host's drawing as a percent ("150%"); empty without a drawing.
    [[nodiscard]] QString zoomButtonString() const;
    // The face takes the image of the last hit item again.
    void updateZoomButtonImage();
    [[nodiscard]] QIcon lastHitImage() const { return lastHitImage_; }

private:
    QIcon lastHitImage_;
};

class CLVZoomToolbarMenuItem : public CLVToolbarMenuItem {
public:
    static constexpr char kZoomLabelPrefix[] = "Z:";

    // The pop-down, following the host's canvas; none without commands.
    [[nodiscard]] static std::unique_ptr<CLVZoomToolbarMenuItem> makeWithItems(const QString &identifier,
                                                                               const ToolbarItemList &items, const QString &label,
                                                                               const QString &paletteLabel, const QString &toolTip,
                                                                               ToolbarChoiceHost *host);

    [[nodiscard]] CLVZoomToolbarPopdown *zoomPopdown() const;
    // The canvas scrolled or zoomed: the face image and the label are refreshed.
    void updateZoomToolbarButton();

protected:
    using CLVToolbarMenuItem::CLVToolbarMenuItem;
    CLVToolbarPopdown *thePopdownButton(ToolbarChoiceHost *host) override;

private:
    QString baseLabel_;
};

// The zoom as the toolbar shows it, "137%" for 137.4 in a locale that writes percents so.
[[nodiscard]] QString zoomToolbarPercentText(double zoomPercent);

} // namespace velloran
