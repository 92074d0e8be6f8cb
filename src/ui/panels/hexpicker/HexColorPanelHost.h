// What the web and CSS colour page asks of the colour panel it is a page of. The panel's colour
// keeps its colour space (a Display P3 code stays Display P3 on its way to the active well).
// Implemented by the application's colour panel (CLVColorPanelWindow); tests use a fake.
#pragma once

#include "attributes/Color.h"

#include <QSize>

#include <optional>

namespace velloran {

class HexColorPanelHost {
public:
    virtual ~HexColorPanelHost() = default;
    // The panel's colour; none before any was set.
    [[nodiscard]] virtual std::optional<Color> panelColor() const = 0;
    // Makes the colour the panel's, which passes it on (to the active well or the text being
    // edited) and reports it back to the page through setColor.
    virtual void setPanelColor(const Color &color) = 0;
    // Grows the panel's window by the size, its top staying where it is.
    virtual void growPanelBy(QSize grow) = 0;
};

} // namespace velloran
