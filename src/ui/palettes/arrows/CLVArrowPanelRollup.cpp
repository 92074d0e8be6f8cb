// The full arrows palette's roll-up heights: the arrow tab needs the most room, the style tab
// less and the custom-shape pages their editor views' height only.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <QTabWidget>

namespace velloran {

namespace {

// The heights below the title bar for the arrow tab, the style tab and the custom tab.
struct ArrowRollupHeights {
    double arrowTab, styleTab, customTab;
    [[nodiscard]] double forTab(int tab) const { return tab == 0 ? arrowTab : tab == 1 ? styleTab : customTab; }
};
constexpr ArrowRollupHeights kArrowRollupMin{78, 42, 42};
constexpr ArrowRollupHeights kArrowRollupMid{175, 128, 72};
constexpr ArrowRollupHeights kArrowRollupMax{200, 225, 72};

} // namespace

double CLVArrowPanel::rollupMinHeight() const
{
    if (panelForm() == kPanelFormMini)
        return CLVPanel::rollupMinHeight();
    return titleBarHeight() + kArrowRollupMin.forTab(panelTabSelection());
}

double CLVArrowPanel::rollupMidHeight() const
{
    if (panelForm() == kPanelFormMini)
        return CLVPanel::rollupMidHeight();
    return titleBarHeight() + kArrowRollupMid.forTab(panelTabSelection());
}

double CLVArrowPanel::rollupMaxHeight() const
{
    if (panelForm() == kPanelFormMini)
        return CLVPanel::rollupMaxHeight();
    return titleBarHeight() + kArrowRollupMax.forTab(panelTabSelection());
}

} // namespace velloran
