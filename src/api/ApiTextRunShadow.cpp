/*
 * Converts a text run's shadow between its JSON form and CLVShadow, and checks a requested one.
 * The JSON holds an offset while the shadow is set by a drop length and an angle, so setting goes
 * through polar coordinates and reading turns the shift back with y negated. A value must pass
 * apiTextShadowProblem before apiTextShadowFromWire reads it, because the latter takes the
 * offset's numbers unchecked.
 */
#include "api/ApiTextRunShadow.h"

#include "api/ApiColorText.h"
#include "attributes/CLVShadow.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kTextShadowDefaultX = 2;
constexpr double kTextShadowDefaultY = -2;
constexpr double kTextShadowDefaultBlur = 2;

// Trigonometry leaves traces such as 2.0000000000000004 in an offset read back.
double textShadowRounded(double value)
{
    // Keeps nine decimals. The comparison also holds for -0.0, which goes out as plain 0.
    const double rounded = std::round(value * 1e9) / 1e9;
    return rounded == 0 ? 0.0 : rounded;
}

bool textShadowNumber(const QJsonValue &value)
{
    return value.isDouble() && std::isfinite(value.toDouble());
}

} // namespace

PlistDictionary apiWireTextShadow(const CLVShadow &shadow)
{
    const Point shift = shadow.shadowShift();
    PlistDictionary offset;
    offset.insert(QStringLiteral("x"), PlistValue::real(textShadowRounded(shift.x)));
    offset.insert(QStringLiteral("y"), PlistValue::real(textShadowRounded(-shift.y)));
    PlistDictionary wire;
    wire.insert(QStringLiteral("offset"), PlistValue(std::move(offset)));
    wire.insert(QStringLiteral("blur"), PlistValue::real(shadow.shadowBlurRadius()));
    if (const std::optional<QString> hex = apiHexStringForColor(shadow.shadowColor()))
        wire.insert(QStringLiteral("color"), PlistValue::string(*hex));
    return wire;
}

QString apiTextShadowProblem(const QJsonValue &value)
{
    if (!value.isObject())
        return QStringLiteral("\"shadow\" must be an object { offset:{x,y}, blur, color } (or use \"clear\" to remove)");
    const QJsonObject shadow = value.toObject();
    if (shadow.contains(QStringLiteral("offset"))) {
        // Another JSON type gives an empty object here, so reading x and y next to the type test
        // does no harm.
        const QJsonObject offset = shadow.value(QStringLiteral("offset")).toObject();
        if (!shadow.value(QStringLiteral("offset")).isObject() || !textShadowNumber(offset.value(QStringLiteral("x")))
            || !textShadowNumber(offset.value(QStringLiteral("y"))))
            return QStringLiteral("shadow \"offset\" must be { \"x\": n, \"y\": n }");
    }
    if (shadow.contains(QStringLiteral("color"))) {
        const QJsonValue color = shadow.value(QStringLiteral("color"));
        if (!color.isString() || !apiColorFromHexString(color.toString()))
            return QStringLiteral("shadow \"color\" must be a hex string");
    }
    // The blur is left to apiTextShadowFromWire, which takes 2 for anything but a finite number
    // and brings the rest into range: -3 becomes 0.
    return {};
}

std::shared_ptr<const CLVShadow> apiTextShadowFromWire(const QJsonValue &value)
{
    const QJsonObject wire = value.toObject();
    double x = kTextShadowDefaultX;
    double y = kTextShadowDefaultY;
    if (wire.value(QStringLiteral("offset")).isObject()) {
        const QJsonObject offset = wire.value(QStringLiteral("offset")).toObject();
        x = offset.value(QStringLiteral("x")).toDouble();
        y = offset.value(QStringLiteral("y")).toDouble();
    }
    const QJsonValue blur = wire.value(QStringLiteral("blur"));
    const double radius = textShadowNumber(blur) ? std::clamp(blur.toDouble(), 0.0, kShadowMaximumScaledBlur) : kTextShadowDefaultBlur;
    const QJsonValue color = wire.value(QStringLiteral("color"));

    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Bitmap);
    shadow->setShadowBlurRadius(radius);
    // The drawn shift is (drop cos a, -drop sin a): the angle is the offset's own direction.
    shadow->setShadowDrop(std::hypot(x, y));
    // Offset (2, -2) gives a drop of about 2.83 and an angle of -45, stored as 315 degrees. The
    // drawn shift is then (2, 2), which reads back as (2, -2). A zero offset gives drop 0 and
    // angle 0.
    double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360.0;
    shadow->setShadowAngleDegrees(degrees);
    shadow->setShadowColor(color.isString() ? apiColorFromHexString(color.toString()) : apiColorFromHexString(QStringLiteral("#000000")));
    return shadow;
}

} // namespace velloran
