// What the shaped text container needs of the text graphic it lays out: the graphic itself (its
// bounds, tag, layer and document) and the text settings that shape its lines. The text area
// answers it; tests answer it with a plain graphic.
#pragma once

#include <memory>

namespace velloran {

class CLVGraphic;

class TextContainerHost {
public:
    [[nodiscard]] virtual CLVGraphic &hostGraphic() = 0;
    [[nodiscard]] virtual double lineFragmentPadding() const = 0;
    // Rotation of the text about the centre of its bounds, radians.
    [[nodiscard]] virtual double rotateRadiansText() const = 0;
    // The text flows around the graphics in front of it.
    [[nodiscard]] virtual bool flowAround() const = 0;
    // Centred text is never laid inside its containing shape.
    [[nodiscard]] virtual bool isCenterText() const = 0;
    // The shape the text lies inside; none for free text, or when the shape is gone.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> containingGraphicO() const = 0;

protected:
    ~TextContainerHost() = default;
};

} // namespace velloran
