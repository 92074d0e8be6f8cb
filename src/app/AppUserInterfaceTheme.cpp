#include "AppUserInterfaceTheme.h"

#include "DesktopAppearancePortal.h"
#include "application/CLVUserInterfaceTheme.h"
#include "application/SystemAccentColor.h"

namespace velloran {

namespace {

// The portal answers at once when it runs; a missing one must not hold the launch up for long.
constexpr int kAccentPortalTimeoutMilliseconds = 300;

} // namespace

void readDesktopAccentColor()
{
    const DesktopPortalLook look = readDesktopPortalLook(kAccentPortalTimeoutMilliseconds);
    if (look.accent && look.accent->isValid()) {
        const QColor accent = look.accent->toRgb();
        setSystemAccentColor(Color::srgb(accent.redF(), accent.greenF(), accent.blueF()));
        return;
    }
    setSystemAccentColor(std::nullopt);
}

ToolButtonMetrics toolButtonMetricsOfTheme(const CLVUserInterfaceTheme &theme)
{
    ToolButtonMetrics metrics;
    metrics.factor = theme.toolButtonScale();
    metrics.iconScale = theme.toolButtonScale();
    metrics.heldFill = toQColor(theme.uiColor(0, true));
    metrics.heldStroke = toQColor(theme.uiColor(1, true));
    return metrics;
}

} // namespace velloran
