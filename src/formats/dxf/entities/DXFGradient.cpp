/*
 * Turns the values of a gradient hatch into a Shade fill for the linear and cylinder shapes, or a
 * Spot fill for the others. The constructor first settles the two colours from the colour count,
 * then switches on the shape to one init method; the inverted shapes use the method of their plain
 * shape with the colours swapped. Each init method starts from the shared default fill, changes
 * what its shape needs and leaves the result in fill_. The shape lookups by name and by code read
 * one table, so that reading and writing agree.
 */
#include "formats/dxf/entities/DXFGradient.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/ColorBlending.h"
#include "foundation/Angles.h"

#include <QColor>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Below this a gradient counts as not centred. The value only picks one of two layouts: it is not
// a position between them, so 0.1 and 1.0 build the same fill.
constexpr double kDXFGradientCenteredMinimum = 0.05;
constexpr double kDXFTintBlack = 0.05;
constexpr double kDXFTintWhite = 0.95;
constexpr double kDXFSphericalRadius = 50;
constexpr double kDXFHemisphericalRadius = 75;
constexpr double kDXFCurvedRadius = 160;

// Built on the first call and shared by both lookups. A shape added here also needs its case in
// the constructor's switch, or it builds no fill.
const std::array<std::pair<std::int32_t, const char *>, 9> &shapeNames()
{
    static const std::array<std::pair<std::int32_t, const char *>, 9> names{{
        {kDXFGradientLinear, "LINEAR"},
        {kDXFGradientCylinder, "CYLINDER"},
        {kDXFGradientInvCylinder, "INVCYLINDER"},
        {kDXFGradientSpherical, "SPHERICAL"},
        {kDXFGradientHemispherical, "HEMISPHERICAL"},
        {kDXFGradientCurved, "CURVED"},
        {kDXFGradientInvSpherical, "INVSPHERICAL"},
        {kDXFGradientInvHemispherical, "INVHEMISPHERICAL"},
        {kDXFGradientInvCurved, "INVCURVED"},
    }};
    return names;
}

// Starting from the default fill gives a value to every property that an init method leaves unset.
CLVMutableGradientFill fillOfType(GradientFillType type)
{
    return CLVMutableGradientFill(*CLVGradientFill::sharedDefaultDefault(), type);
}

// Intermediate colours at their transitions; a colour that cannot be made leaves its stop out.
void setIntermediates(CLVMutableGradientFill &fill, std::initializer_list<std::pair<std::optional<Color>, double>> stops)
{
    std::vector<Color> colors;
    std::vector<double> transitions;
    // A colour and its transition are dropped together, so the two lists stay equal in length and
    // index i of one belongs to index i of the other. An empty list of stops sets both lists
    // empty, which replaces what the default fill holds.
    for (const auto &[color, transition] : stops) {
        if (!color)
            continue;
        colors.push_back(*color);
        transitions.push_back(transition);
    }
    fill.setIntermediateColors(std::move(colors));
    fill.setIntermediateTransitions(std::move(transitions));
}

// Turns the angle back by 135 degrees for a centred gradient and by 90 degrees otherwise: an angle
// of 0 becomes -3 pi / 4 or -pi / 2 before it is normalized. Used by the hemispherical and curved
// shapes; initSpherical turns its angle by its own amount.
double radialAngle(double angle, double centered)
{
    return centered > kDXFGradientCenteredMinimum ? normalizeAngle(angle - 3 * kPi / 4) : normalizeAngle(angle - kPi / 2);
}

} // namespace

std::int32_t dxfGradientShapeFromName(const QString &name)
{
    for (const auto &[code, text] : shapeNames()) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return code;
    }
    return kDXFGradientLinear;
}

QString dxfGradientNameFromShape(std::int32_t shape)
{
    for (const auto &[code, text] : shapeNames()) {
        if (code == shape)
            return QString::fromLatin1(text);
    }
    return QStringLiteral("LINEAR");
}

Color dxfGradientTintColor(const Color &color, double t, CLVSupportedColorSpace workingSpace)
{
    // Compares the size, so a slightly negative tint such as -0.02 is black too, while -0.5 goes
    // on to the next test and is white.
    if (std::abs(t) < kDXFTintBlack)
        return Color::srgb(0, 0, 0);
    // The negated range test also catches a tint that is not a number, since each comparison with
    // it is false. Past this line t lies from 0.05 to 0.95, which keeps saturation and brightness
    // within 0.1 to 1.
    if (t > kDXFTintWhite || !(t > 0 && t < 1))
        return Color::srgb(1, 1, 1);
    Color rgb = color.componentColor();
    if (rgb.space != workingSpace) {
        // A colour that cannot be converted is taken as black, which has no hue and so tints as
        // red.
        const std::optional<Color> converted = colorConvertedToSupportedColorSpace(rgb, workingSpace);
        rgb = converted ? *converted : Color::rgb(workingSpace, 0, 0, 0);
    }
    const QColor source = QColor::fromRgbF(float(rgb.components[0]), float(rgb.components[1]), float(rgb.components[2]));
    // An achromatic colour has no hue: it tints as red does, at the saturation the tint gives.
    const float hue = std::max(0.0f, source.hsvHueF());
    // The two halves meet at 0.5, where both values are 1. A tint of 0.25 gives saturation 1 and
    // brightness 0.5, a darker colour; 0.75 gives saturation 0.5 and brightness 1, a paler one.
    // Only the hue of the source colour is used, not its own saturation or brightness.
    const double saturation = t > 0.5 ? 2 * (1 - t) : 1.0;
    const double brightness = t > 0.5 ? 1.0 : 2 * t;
    const QColor tinted = QColor::fromHsvF(hue, float(saturation), float(brightness), 1.0f);
    return Color::rgb(workingSpace, tinted.redF(), tinted.greenF(), tinted.blueF());
}

DXFGradient::DXFGradient(std::int32_t nColors, std::int32_t shape, const std::optional<Color> &aColor,
                         const std::optional<Color> &bColor, double angle, double centered, double tintFraction,
                         CLVSupportedColorSpace workingSpace)
{
    std::optional<Color> a;
    std::optional<Color> b;
    if (nColors == kDXFGradientTwoColors) {
        a = aColor;
        b = bColor;
    } else if (nColors == kDXFGradientOneColor) {
        a = aColor;
        // Without a first colour the tint is made from black, while a itself stays absent.
        b = dxfGradientTintColor(aColor ? *aColor : Color::srgb(0, 0, 0), tintFraction, workingSpace);
    }
    switch (shape) {
    case kDXFGradientLinear:
        // The file's first colour (the hatch's b, read after its first 463) is where a
        // two-colour gradient starts, on the left at angle 0, and the writer writes the start
        // colour first.
        if (nColors == kDXFGradientTwoColors)
            initLinear(b, a, angle, centered);
        else
            initLinear(a, b, angle, centered);
        break;
    case kDXFGradientCylinder:
        initCylinder(a, b, angle, centered);
        break;
    // With the colours swapped, b lies at both ends and a in the middle.
    case kDXFGradientInvCylinder:
        initCylinder(b, a, angle, centered);
        break;
    case kDXFGradientSpherical:
        initSpherical(a, b, angle, centered);
        break;
    case kDXFGradientInvSpherical:
        initSpherical(b, a, angle, centered);
        break;
    case kDXFGradientHemispherical:
        initHemiSpherical(a, b, angle, centered);
        break;
    case kDXFGradientInvHemispherical:
        initHemiSpherical(b, a, angle, centered);
        break;
    case kDXFGradientCurved:
        initCurved(a, b, angle, centered);
        break;
    case kDXFGradientInvCurved:
        initCurved(b, a, angle, centered);
        break;
    // fill_ stays null here, so clvGradientFill() gives a null pointer for an unknown shape.
    default:
        break;
    }
}

void DXFGradient::initLinear(const std::optional<Color> &left, const std::optional<Color> &right, double angle,
                             double centered)
{
    CLVMutableGradientFill fill = fillOfType(GradientFillType::Shade);
    fill.setGradientConvergence(GradientConvergence::Linear);
    fill.setStartGradientColor(left);
    fill.setEndGradientColor(right);
    fill.setGradientAngle(angle);
    // A centred gradient reaches the even blend at a quarter of the way instead of halfway, so the
    // first half of the colour change is squeezed towards the start.
    if (centered >= kDXFGradientCenteredMinimum)
        setIntermediates(fill, {{blendColors(left, right, 0.5), 0.25}});
    else
        setIntermediates(fill, {});
    fill_ = std::make_shared<const CLVGradientFill>(fill);
}

void DXFGradient::initCylinder(const std::optional<Color> &left, const std::optional<Color> &right, double angle,
                               double centered)
{
    CLVMutableGradientFill fill = fillOfType(GradientFillType::Shade);
    fill.setGradientConvergence(GradientConvergence::Linear);
    fill.setStartGradientColor(left);
    // Both ends take the left colour; the right colour appears only as an intermediate stop.
    fill.setEndGradientColor(left);
    fill.setGradientAngle(angle);
    // s is where the right colour peaks, and each blend lies halfway between the peak and an end.
    // Not centred, the stops are 0.25, 0.5 and 0.75; centred, s is 0.25 and they are 0.125, 0.25
    // and 0.625. The transitions must rise in this order.
    const double s = centered < kDXFGradientCenteredMinimum ? 0.5 : 0.25;
    const std::optional<Color> mid = blendColors(left, right, 0.5);
    setIntermediates(fill, {{mid, s / 2}, {right, s}, {mid, (1 - s) / 2 + s}});
    fill_ = std::make_shared<const CLVGradientFill>(fill);
}

void DXFGradient::initSpherical(const std::optional<Color> &left, const std::optional<Color> &right, double angle,
                                double centered)
{
    CLVMutableGradientFill fill = fillOfType(GradientFillType::Spot);
    fill.setStartGradientColor(left);
    fill.setEndGradientColor(right);
    // Only the centred form sets convergence, angle and radius. The other keeps those of the
    // default fill and shapes the spot by one blend at 0.4.
    if (centered > kDXFGradientCenteredMinimum) {
        fill.setGradientConvergence(GradientConvergence::Exponential);
        fill.setGradientAngle(normalizeAngle(angle + 3 * kPi / 4));
        fill.setGradientRadius(kDXFSphericalRadius);
        setIntermediates(fill, {});
    } else {
        setIntermediates(fill, {{blendColors(left, right, 0.5), 0.4}});
    }
    fill_ = std::make_shared<const CLVGradientFill>(fill);
}

void DXFGradient::initHemiSpherical(const std::optional<Color> &left, const std::optional<Color> &right, double angle,
                                    double centered)
{
    CLVMutableGradientFill fill = fillOfType(GradientFillType::Spot);
    fill.setGradientConvergence(GradientConvergence::Linear);
    fill.setStartGradientColor(left);
    fill.setEndGradientColor(right);
    // The centred value acts on this shape through the angle alone; radius and stops are the same
    // either way.
    fill.setGradientAngle(radialAngle(angle, centered));
    fill.setGradientRadius(kDXFHemisphericalRadius);
    setIntermediates(fill, {});
    fill_ = std::make_shared<const CLVGradientFill>(fill);
}

void DXFGradient::initCurved(const std::optional<Color> &left, const std::optional<Color> &right, double angle,
                             double centered)
{
    CLVMutableGradientFill fill = fillOfType(GradientFillType::Spot);
    fill.setGradientConvergence(GradientConvergence::Linear);
    fill.setStartGradientColor(left);
    fill.setEndGradientColor(right);
    fill.setGradientAngle(radialAngle(angle, centered));
    fill.setGradientRadius(kDXFCurvedRadius);
    // The two stops bend the colour change: the blend at 0.7 is reached at 0.2 of the way and the
    // one at 0.95 by halfway, which leaves the second half almost one colour.
    setIntermediates(fill, {{blendColors(left, right, 0.7), 0.2}, {blendColors(left, right, 0.95), 0.5}});
    fill_ = std::make_shared<const CLVGradientFill>(fill);
}

} // namespace velloran
