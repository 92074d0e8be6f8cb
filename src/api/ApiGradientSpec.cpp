/*
 * Turns a graphic's gradient fill into its wire form and builds a fill back from one. Reading
 * picks the wire type from the fill's kind and lists the start, intermediate and end colours as
 * one run of stops; building checks the whole spec, then splits the sorted stops into those same
 * three parts on a copy of the base. The negated angle and the reversed radial stops appear in
 * both directions and must change together, or a fill would not read back as written. A built fill
 * reaches the graphic only through the setter at the end.
 */
#include "api/ApiGradientSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiColorText.h"
#include "attributes/CLVGradientFill.h"
#include "foundation/NumberText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// A stop once its colour and location have been checked, so sorting and reversing move the pair
// together.
struct ApiGradientStop {
    Color color;
    double location = 0;
};

// A location as clients send it: a number, or a text by its leading number; anything else is 0.
double gradientStopLocation(const QJsonValue &stop)
{
    // A stop that is no object reads as an empty one and so gives 0; the builder still refuses it,
    // because it has no colour.
    const QJsonValue location = stop.toObject().value(QStringLiteral("location"));
    if (location.isDouble())
        return location.toDouble();
    if (location.isString())
        return doubleValueOfText(location.toString());
    return 0;
}

// Degrees turned the other way and brought within [0, 360).
double gradientWireAngle(double radians)
{
    // A stored angle of pi/2 becomes -90 here and leaves as 270.
    const double degrees = -radians * 180 / std::numbers::pi;
    if (!std::isfinite(degrees))
        return 0;
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -450 comes out as -90 and needs one more turn to reach
    // 270.
    if (wrapped < 0)
        wrapped += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which has to read as 0.
    return wrapped >= 360 ? 0 : wrapped;
}

void appendGradientStop(PlistArray &stops, const std::optional<Color> &color, double location)
{
    // A colour without a hex form drops its stop, so the wire list can be shorter than the fill's.
    const std::optional<QString> text = apiHexStringWithAlphaForColor(color);
    if (!text)
        return;
    PlistDictionary stop;
    stop.insert(QStringLiteral("color"), PlistValue::string(*text));
    stop.insert(QStringLiteral("location"), PlistValue::real(location));
    stops.append(PlistValue(std::move(stop)));
}

PlistArray gradientWireStops(const CLVGradientFill &fill, bool reversed)
{
    PlistArray stops;
    // Colours and transitions are separate lists; the shorter one sets the count so that neither
    // is read past its end.
    const std::size_t count = std::min(fill.intermediateColors().size(), fill.intermediateTransitions().size());
    auto place = [reversed](double location) { return reversed ? 1 - location : location; };
    if (!reversed) {
        appendGradientStop(stops, fill.startGradientColor(), 0);
        for (std::size_t i = 0; i < count; ++i)
            appendGradientStop(stops, fill.intermediateColors()[i], fill.intermediateTransitions()[i]);
        appendGradientStop(stops, fill.endGradientColor(), 1);
        return stops;
    }
    // Going from the end colour to the start one while flipping each location keeps the list
    // ascending: stored 0, 0.3, 1 leaves as 0, 0.7, 1 with the colours in opposite order.
    appendGradientStop(stops, fill.endGradientColor(), place(1));
    // The index is unsigned, so it is tested before it is lowered; a test for i >= 0 would never
    // end.
    for (std::size_t i = count; i-- > 0;)
        appendGradientStop(stops, fill.intermediateColors()[i], place(fill.intermediateTransitions()[i]));
    appendGradientStop(stops, fill.startGradientColor(), place(0));
    return stops;
}

} // namespace

PlistValue apiGradientSpecForGraphic(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGradientFill> fill = graphic.acceptsGradientFill() ? graphic.gradientFill() : nullptr;
    if (!fill || fill->gradientFillType() == GradientFillType::None)
        return PlistValue::string(QStringLiteral("none"));
    const GradientFillType kind = fill->gradientFillType();
    PlistDictionary spec;
    spec.insert(QStringLiteral("stops"), PlistValue(gradientWireStops(*fill, kind == GradientFillType::BitmapRadial)));
    switch (kind) {
    // The vertical and horizontal kinds have their direction in the kind itself, so the stored
    // angle is not read. Sent back to the builder, either becomes a BitmapLinear fill with that
    // angle.
    case GradientFillType::BitmapVertical:
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("linear")));
        spec.insert(QStringLiteral("angle"), PlistValue::real(90));
        break;
    case GradientFillType::BitmapHorizontal:
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("linear")));
        spec.insert(QStringLiteral("angle"), PlistValue::real(0));
        break;
    case GradientFillType::BitmapLinear:
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("linear")));
        spec.insert(QStringLiteral("angle"), PlistValue::real(gradientWireAngle(fill->gradientAngle())));
        break;
    case GradientFillType::BitmapRadial:
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("radial")));
        spec.insert(QStringLiteral("angle"), PlistValue::real(gradientWireAngle(fill->gradientAngle())));
        spec.insert(QStringLiteral("radius"), PlistValue::real(fill->gradientRadius()));
        break;
    // The stops are listed here too, but the builder refuses the type "vector", so this form
    // cannot be sent back unchanged.
    default:
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("vector")));
        break;
    }
    return PlistValue(std::move(spec));
}

std::shared_ptr<const CLVGradientFill> apiGradientFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVGradientFill> &base,
                                                           int *status, QString *message)
{
    apiBuilderStarts(status, message);
    // Whatever the spec leaves out comes from this starting fill: the base, or the shared default
    // when there is none.
    CLVMutableGradientFill fill(base ? *base : *CLVGradientFill::sharedDefaultDefault());
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        fill.setGradientFillType(GradientFillType::None);
        return std::make_shared<const CLVGradientFill>(fill.propertyListRepresentation());
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVGradientFill>(400, QStringLiteral("gradient must be \"none\" or { type, stops, angle, radius }"), status, message);
    const QJsonObject object = spec.toObject();
    // A missing type or one that is not text reads as empty and is refused with the unknown words.
    const QString type = object.value(QStringLiteral("type")).toString();
    const bool linear = type.compare(QLatin1String("linear"), Qt::CaseInsensitive) == 0;
    const bool radial = type.compare(QLatin1String("radial"), Qt::CaseInsensitive) == 0;
    if (!linear && !radial)
        return apiBuilderRefuses<CLVGradientFill>(422, QStringLiteral("gradient type must be \"linear\" or \"radial\""), status, message);
    const QJsonValue stopsValue = object.value(QStringLiteral("stops"));
    // The first and last stops become the start and end colours, so two are needed before front()
    // and back() are used below.
    if (!stopsValue.isArray() || stopsValue.toArray().size() < 2)
        return apiBuilderRefuses<CLVGradientFill>(422, QStringLiteral("gradient needs a \"stops\" array of at least 2 { color, location }"), status, message);
    // Each stop is read once; the order is the locations' (ties keep the order sent).
    const QJsonArray sent = stopsValue.toArray();
    std::vector<ApiGradientStop> stops;
    stops.reserve(static_cast<std::size_t>(sent.size()));
    const QString stopMessage = QStringLiteral("each gradient stop needs a hex \"color\" and a numeric \"location\"");
    for (const QJsonValue &stop : sent) {
        const std::optional<Color> color =
            stop.isObject() ? apiColorFromHexString(stop.toObject().value(QStringLiteral("color")).toString()) : std::nullopt;
        // The finite check also protects the sort, whose comparison would not give a valid order
        // with a NaN among the locations.
        const double location = gradientStopLocation(stop);
        if (!color || !std::isfinite(location))
            return apiBuilderRefuses<CLVGradientFill>(422, stopMessage, status, message);
        stops.push_back({*color, location});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const ApiGradientStop &a, const ApiGradientStop &b) { return a.location < b.location; });
    // Values of another JSON type pass this check and are ignored later, leaving the base's angle
    // or radius.
    for (const char *key : {"angle", "radius"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isDouble() && !std::isfinite(value.toDouble()))
            return apiBuilderRefuses<CLVGradientFill>(422, QStringLiteral("gradient %1 must be a finite number").arg(QLatin1String(key)), status, message);
    }

    fill.setGradientFillType(radial ? GradientFillType::BitmapRadial : GradientFillType::BitmapLinear);
    // Reversing the order and flipping each location together keeps the stops ascending: 0, 0.2, 1
    // becomes 0, 0.8, 1.
    if (radial) {
        std::reverse(stops.begin(), stops.end());
        for (ApiGradientStop &stop : stops)
            stop.location = 1 - stop.location;
    }
    fill.setStartGradientColor(stops.front().color);
    fill.setEndGradientColor(stops.back().color);
    std::vector<Color> colors;
    std::vector<double> transitions;
    // With two stops the loop does not run, and the empty lists then clear any intermediates taken
    // from the base.
    for (std::size_t i = 1; i + 1 < stops.size(); ++i) {
        colors.push_back(stops[i].color);
        transitions.push_back(stops[i].location);
    }
    fill.setIntermediateColors(std::move(colors));
    fill.setIntermediateTransitions(std::move(transitions));
    // The inverse of gradientWireAngle: 90 is stored as -pi/2 and reads back as 90, while -90
    // reads back as 270.
    if (const QJsonValue angle = object.value(QStringLiteral("angle")); angle.isDouble())
        fill.setGradientAngle(-angle.toDouble() * std::numbers::pi / 180);
    // A radius sent with a linear gradient is ignored.
    if (const QJsonValue radius = object.value(QStringLiteral("radius")); radial && radius.isDouble())
        fill.setGradientRadius(radius.toDouble());
    return std::make_shared<const CLVGradientFill>(fill.propertyListRepresentation());
}

void apiSetGradientFill(std::shared_ptr<const CLVGradientFill> fill, CLVGraphic &graphic, CLVDocument &document)
{
    apiSwapAttribute<CLVGradientFill>(
        std::move(fill), graphic, document, [](CLVGraphic &g) { return g.gradientFill(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVGradientFill> f) { g.setGradientFill(std::move(f)); });
}

} // namespace velloran
