/*
 * Builds gradient fills from shading dictionaries in a fixed order: the coordinates and colour
 * space are checked, the function is loaded and matched to the space, and the angle or radius is
 * set on a mutable fill that is then shared as const. Both builders get their function from the
 * same helper, which passes the sampled table on or samples it anew in sRGB. Coordinates or a
 * function that cannot be used give null, while an unreadable domain or extend entry falls back to
 * a default. Nothing is kept between calls.
 */
#include "formats/pdf/PdfShadings.h"

#include "formats/pdf/PdfShadingFunction.h"
#include "formats/pdf/reader/PdfObject.h"
#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// All or nothing: a wrong count, an entry that is not a number or one that is not finite gives
// none, so callers may use all N values unchecked.
template <std::size_t N>
std::optional<std::array<double, N>> exactNumbers(const PdfObject &array)
{
    if (!array.isArray() || array.count() != int(N))
        return std::nullopt;
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double> value = array.at(int(i)).number();
        if (!value || !std::isfinite(*value))
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// The function's colours in the space, sampled into an sRGB function of the same domain.
std::shared_ptr<const CLVPDFFunction> shownInSRGB(const CLVPDFSampledFunction &function, const CLVColorSpace &space)
{
    const std::vector<double> &domain = function.domainData();
    // Two numbers are the domain of a single input, which the one x passed to load below relies
    // on.
    if (domain.size() != 2)
        return nullptr;
    const std::size_t samples = kPdfEvaluatedFunctionSamples;
    std::vector<double> outputs(std::size_t(function.numberOutputValues()));
    std::vector<double> table;
    table.reserve(3 * samples);
    for (std::size_t i = 0; i < samples; ++i) {
        // Dividing by samples - 1 puts the first and last samples on the domain's ends: over 0 to
        // 1 with 256 samples, i = 51 gives 0.2 and i = 255 gives 1.
        const double x = domain[0] + (domain[1] - domain[0]) * double(i) / double(samples - 1);
        function.load(outputs, x);
        const std::optional<Color> color = space.colorWithComponents(outputs);
        // A colour the space cannot convert becomes opaque black rather than being skipped, so
        // that the table keeps three values for every sample.
        const GraphicsColor shown = color ? graphicsColorFromColor(*color) : GraphicsColor{0, 0, 0, 1};
        // Clamped because the table must already lie in the 0 to 1 ranges declared for the outputs
        // below.
        table.insert(table.end(), {std::clamp(shown.red, 0.0, 1.0), std::clamp(shown.green, 0.0, 1.0),
                                   std::clamp(shown.blue, 0.0, 1.0)});
    }
    // The settings must agree with the table: one input over the same domain, three outputs and
    // 256 samples make its 768 values. The valid flag is set by hand, as no stream is read here.
    auto shownFunction = std::make_shared<CLVPDFSampledFunction>();
    shownFunction->setNumberInputValues(1);
    shownFunction->setDomainData(domain);
    shownFunction->setNumberOutputValues(3);
    shownFunction->setRangeData({0, 1, 0, 1, 0, 1});
    shownFunction->setSizeData({samples});
    shownFunction->setBitsPerSample(16);
    shownFunction->setDataTable(std::move(table));
    shownFunction->setValidPDFFunction(true);
    return shownFunction;
}

// The shading's function when it is usable in the space: valid, one output per component.
std::shared_ptr<const CLVPDFFunction> usableFunction(const PdfObject &shading, const PdfShadingColorSpace &space)
{
    // The outputs are counted against the shading's own space, before any conversion: with four
    // components a function of three outputs is refused, although the sRGB function made from an
    // accepted one has three.
    std::shared_ptr<CLVPDFSampledFunction> function = pdfShadingFunctionFromObject(shading.value("Function"));
    if (!function || !function->validPDFFunction() || function->numberOutputValues() != space.components)
        return nullptr;
    if (space.shownThrough)
        return shownInSRGB(*function, *space.shownThrough);
    return function;
}

} // namespace

std::optional<std::array<double, 4>> pdfAxialCoords(const PdfObject &shading)
{
    return exactNumbers<4>(shading.value("Coords"));
}

std::optional<std::array<double, 6>> pdfRadialCoords(const PdfObject &shading)
{
    return exactNumbers<6>(shading.value("Coords"));
}

std::pair<double, double> pdfShadingDomain(const PdfObject &shading)
{
    // The pair is passed on in the order it was read; a missing entry, or one with three numbers,
    // gives 0 to 1.
    if (const std::optional<std::array<double, 2>> domain = exactNumbers<2>(shading.value("Domain")))
        return {(*domain)[0], (*domain)[1]};
    return {0, 1};
}

std::pair<bool, bool> pdfShadingExtend(const PdfObject &shading)
{
    const PdfObject extend = shading.value("Extend");
    if (extend.isArray() && extend.count() == 2) {
        const std::optional<bool> e0 = extend.at(0).boolean();
        const std::optional<bool> e1 = extend.at(1).boolean();
        // One unreadable flag drops both: true followed by a number gives (false, false), not
        // (true, false).
        if (e0 && e1)
            return {*e0, *e1};
    }
    return {false, false};
}

double pdfAxialGradientAngle(double x0, double y0, double x1, double y1)
{
    // Negating both y values mirrors the axis from y up to the canvas's y down before the angle is
    // taken: (0, 0) to (0, 1) is measured as (0, 0) to (0, -1).
    return reverseAngle(angleBetweenPoints(Point{x0, -y0}, Point{x1, -y1}));
}

std::shared_ptr<const CLVGradientFill> pdfAxialShadingFill(const PdfObject &shading,
                                                           const std::optional<PdfShadingColorSpace> &space)
{
    const std::optional<std::array<double, 4>> coords = pdfAxialCoords(shading);
    if (!coords || !space)
        return nullptr;
    const auto [t0, t1] = pdfShadingDomain(shading);
    std::shared_ptr<const CLVPDFFunction> function = usableFunction(shading, *space);
    if (!function)
        return nullptr;
    // t0 and t1 come from the shading's dictionary, not from the function, whose own domain is
    // read separately. The fill is made mutable only until its angle is set.
    CLVMutableGradientFill fill(CLVGradientFill(GradientFillType::Shade, std::move(function), space->model, t0, t1));
    const auto [x0, y0, x1, y1] = *coords;
    // Of the axis only this angle is kept; its length and position do not enter the fill.
    fill.setGradientAngle(pdfAxialGradientAngle(x0, y0, x1, y1));
    return std::make_shared<const CLVGradientFill>(fill);
}

std::shared_ptr<const CLVGradientFill> pdfRadialShadingFill(const PdfObject &shading,
                                                            const std::optional<PdfShadingColorSpace> &space)
{
    // The six numbers only decide whether there is a fill at all; their values are not used
    // further down.
    const std::optional<std::array<double, 6>> coords = pdfRadialCoords(shading);
    if (!coords || !space)
        return nullptr;
    const auto [t0, t1] = pdfShadingDomain(shading);
    std::shared_ptr<const CLVPDFFunction> function = usableFunction(shading, *space);
    if (!function)
        return nullptr;
    // The spot fill runs from its centre outwards, the shading from its inner circle: reversed,
    // the function's end value lies at the centre.
    function = function->flipOutputs();
    // Centred on the graphic it fills; the capture moves the centre where the shading's lies on
    // the page once the graphic's outline is known (the fill's radius is the centre's offset).
    CLVMutableGradientFill fill(CLVGradientFill(GradientFillType::Spot, std::move(function), space->model, t0, t1));
    fill.setGradientRadius(0);
    return std::make_shared<const CLVGradientFill>(fill);
}

} // namespace velloran
