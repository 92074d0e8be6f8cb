// What collects the colours that graphics use (the colour lists of the context menu and of the
// exports); the colour-list code adapts its lists to it.
#pragma once

#include <memory>

namespace velloran {

class CLVGradientFill;
struct Color;

class ColorCollector {
public:
    virtual ~ColorCollector() = default;
    virtual void addColor(const Color &color) = 0;
    virtual void addGradientFill(const std::shared_ptr<const CLVGradientFill> &gradientFill) = 0;
};

} // namespace velloran
