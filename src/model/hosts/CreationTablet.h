// What creation code asks of the drawing's tablet (model/document/CLVTablet.h): pen pressure to
// line width while a graphic is drawn.
#pragma once

namespace velloran {

// The document's tablet: pen pressure to line width.
class CreationTablet {
public:
    virtual ~CreationTablet() = default;
    // The line width for a pressure strictly between 0 and 1; the drawing width otherwise.
    [[nodiscard]] virtual double lineWidthWithPressure(double pressure) = 0;
    // Forgets the remembered maximum pressure.
    virtual void resetMaxPressure() = 0;
};
// The key that resets the remembered maximum pressure while drawing.
inline constexpr char16_t kCreationResetPressureKey = u'l';

} // namespace velloran
