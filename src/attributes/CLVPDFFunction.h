// The shading function of a gradient that came from a PDF axial or radial shading: given a
// position along the shading, it loads one value per output (the colour's components in the
// shading's colour space). Implemented by the PDF import; the gradient fill only evaluates it.
#pragma once

#include <memory>
#include <span>

namespace velloran {

class CLVPDFFunction {
public:
    virtual ~CLVPDFFunction() = default;

    [[nodiscard]] virtual int numberOutputValues() const = 0;
    // Writes numberOutputValues() values into `outputs`, which holds at least that many.
    virtual void load(std::span<double> outputs, double input) const = 0;
    // Whether two functions compute the same shading (the archive store's identity).
    [[nodiscard]] virtual bool targetMatches(const CLVPDFFunction &other) const = 0;
    // The function run the other way: its outputs at input x are this one's at 1 - x (the
    // fill evaluates its function over 0-1). Functions are shared between fills and never
    // change, so flipping gives a new one.
    [[nodiscard]] virtual std::shared_ptr<const CLVPDFFunction> flipOutputs() const = 0;

protected:
    CLVPDFFunction() = default;
    CLVPDFFunction(const CLVPDFFunction &) = default;
    CLVPDFFunction &operator=(const CLVPDFFunction &) = default;
};

} // namespace velloran
