// What the desktop's settings portal (org.freedesktop.portal.Settings on the session bus) says
// about the look the user chose: the colour scheme and the accent colour. Each is none when no
// portal answers in time or the portal does not offer it (older portals have no accent).
#pragma once

#include <QColor>

#include <optional>

namespace velloran {

struct DesktopPortalLook {
    // "color-scheme": 1 prefers dark; 0 (no preference) and 2 (light) are light.
    std::optional<bool> dark;
    // "accent-color": red, green and blue in [0, 1]; none for a value outside.
    std::optional<QColor> accent;
};

// Asks the portal, waiting at most the time for each answer.
[[nodiscard]] DesktopPortalLook readDesktopPortalLook(int timeoutMilliseconds = 1000);

} // namespace velloran
