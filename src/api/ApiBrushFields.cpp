/*
 * Translates a brush's settings between the attribute object and the wire. apiInsertBrushFields
 * writes them out, choosing the fields by brush type, and apiApplyBrushFields reads them from JSON
 * into a mutable brush without looking at the type. Each named value is checked before its setter
 * runs, and the first bad one ends the pass through apiBrushRefuses. A key left out leaves its
 * setting as it was. Transforms pass through apiTransformArray on the way out and
 * apiBrushTransform on the way in, which must agree on the order of the six coefficients.
 */
#include "api/ApiBrushFields.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVMutableBrush.h"
#include "foundation/WordCodes.h"

#include <QJsonArray>

#include <array>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The largest count and interval a request may set: each copy is laid and drawn.
constexpr double kApiBrushMostCount = 10000;
// The refusal texts below spell these limits out as digits, so a changed limit needs its message
// changed too.
constexpr double kApiBrushMostInterval = 1e6;
constexpr double kApiBrushMostCycleScale = 100;

PlistArray apiTransformArray(const AffineTransform &t)
{
    PlistArray array;
    for (double coefficient : {t.m11, t.m12, t.m21, t.m22, t.tX, t.tY})
        array.append(PlistValue::real(coefficient));
    return array;
}

// Answers false in every case, so a caller can fill in the refusal and leave in one return
// statement. Either out-argument may be null.
bool apiBrushRefuses(const QString &why, int *status, QString *message)
{
    if (status)
        *status = 422;
    if (message)
        *message = why;
    return false;
}

// A number within [low, high]; none for anything else.
std::optional<double> apiBrushNumber(const QJsonValue &value, double low, double high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // NaN compares false with both bounds, so without the isfinite test it would pass as in range.
    if (!std::isfinite(number) || number < low || number > high)
        return std::nullopt;
    return number;
}

// Six finite coefficients; an empty optional inside for null (no transform); none when damaged.
std::optional<std::optional<AffineTransform>> apiBrushTransform(const QJsonValue &value)
{
    // The outer optional is full here and the inner one empty, which means "clear the transform".
    // A plain std::nullopt would be taken for damaged input.
    if (value.isNull())
        return std::optional<AffineTransform>();
    if (!value.isArray() || value.toArray().size() != 6)
        return std::nullopt;
    std::array<double, 6> c{};
    for (qsizetype i = 0; i < 6; ++i) {
        const QJsonValue entry = value.toArray().at(i);
        if (!entry.isDouble() || !std::isfinite(entry.toDouble()))
            return std::nullopt;
        c[std::size_t(i)] = entry.toDouble();
    }
    return std::optional<AffineTransform>(AffineTransform{c[0], c[1], c[2], c[3], c[4], c[5]});
}

// Holds by the numeric order of the enumerators: a type placed between Interval and
// ReflectSequence counts as a copy type, and one moved outside them loses its interval, count and
// phase on the wire.
bool isCopyFamily(BrushType type)
{
    return int(type) >= int(BrushType::Interval) && int(type) <= int(BrushType::ReflectSequence);
}

} // namespace

void apiInsertBrushFields(PlistDictionary &spec, const CLVBrush &brush)
{
    const BrushType type = brush.brushType();
    spec.insert(QStringLiteral("brushType"), PlistValue::string(brushTypeName(type, false)));
    if (!brush.nameBrush().isNull())
        spec.insert(QStringLiteral("name"), PlistValue::string(brush.nameBrush()));
    spec.insert(QStringLiteral("pathCount"), PlistValue::integer(brush.nBrushPaths()));
    if (type == BrushType::StretchBetween) {
        spec.insert(QStringLiteral("startGuide"), PlistValue::real(brush.startGuideFraction()));
        spec.insert(QStringLiteral("endGuide"), PlistValue::real(brush.endGuideFraction()));
    }
    if (isCopyFamily(type)) {
        spec.insert(QStringLiteral("interval"), PlistValue::real(brush.intervalSequenceBrush()));
        // An Interval brush is told without a count; the other types of the family carry one.
        if (type != BrushType::Interval)
            spec.insert(QStringLiteral("count"), PlistValue::integer(std::int64_t(brush.countSequenceBrush())));
        spec.insert(QStringLiteral("phase"), PlistValue::real(brush.phaseFractionBrush()));
        // Method 0 is left out rather than named, so a reader must take a missing "alongReference"
        // as that method.
        if (brush.alongReferenceMethod() != 0)
            spec.insert(QStringLiteral("alongReference"), PlistValue::string(stringFromStartCenterEnd(brush.alongReferenceMethod(), false)));
        if (brush.sequenceBrushTransform())
            spec.insert(QStringLiteral("sequenceTransform"), PlistValue(apiTransformArray(*brush.sequenceBrushTransform())));
    }
    if (type == BrushType::Cycle) {
        spec.insert(QStringLiteral("startCycle"), PlistValue::real(brush.startCycleFraction()));
        spec.insert(QStringLiteral("endCycle"), PlistValue::real(brush.endCycleFraction()));
        spec.insert(QStringLiteral("xScaleCycle"), PlistValue::real(brush.xScaleCycle()));
        spec.insert(QStringLiteral("yScaleCycle"), PlistValue::real(brush.yScaleCycle()));
        spec.insert(QStringLiteral("syncCycle"), PlistValue::boolean(brush.syncCycle()));
    }
    if (brush.brushTransform())
        spec.insert(QStringLiteral("brushTransform"), PlistValue(apiTransformArray(*brush.brushTransform())));
}

// Fields are applied in the order below, not in the order of the request, and keys not known here
// are passed over. Nothing is rolled back on a refusal, so the caller must drop the brush when
// this answers false. Status and message are written only on a refusal.
bool apiApplyBrushFields(const QJsonObject &object, CLVMutableBrush &brush, int *status, QString *message)
{
    const auto has = [&object](const char *key) { return object.contains(QLatin1String(key)); };
    const auto value = [&object](const char *key) { return object.value(QLatin1String(key)); };

    if (has("style")) {
        const QString style = value("style").toString();
        if (style != QLatin1String("path") && style != QLatin1String("brush"))
            return apiBrushRefuses(QStringLiteral("brush \"style\" must be \"path\" or \"brush\""), status, message);
        brush.setBrushStyle(style == QLatin1String("brush") ? BrushStyle::FromBrush : BrushStyle::FromPath);
    }
    if (has("startGuide") || has("endGuide")) {
        // A bound the request leaves out comes from the brush, so the pair is judged together.
        // With guides at 0.2 and 0.8, a lone "startGuide" of 0.9 is refused because 0.9 > 0.8, and
        // neither guide has been touched by then.
        const std::optional<double> start = has("startGuide") ? apiBrushNumber(value("startGuide"), kBrushLowestGuide, kBrushHighestGuide)
                                                              : std::optional(brush.startGuideFraction());
        const std::optional<double> end = has("endGuide") ? apiBrushNumber(value("endGuide"), kBrushLowestGuide, kBrushHighestGuide)
                                                          : std::optional(brush.endGuideFraction());
        if (!start || !end || *start > *end)
            return apiBrushRefuses(QStringLiteral("brush guides must run 0.05 <= \"startGuide\" <= \"endGuide\" <= 0.95"), status, message);
        brush.setStartGuideFraction(*start);
        brush.setEndGuideFraction(*end);
    }
    if (has("startCycle") || has("endCycle")) {
        // Filled in and compared like the guides, but over 0 to 1; equal fractions are allowed.
        const std::optional<double> start = has("startCycle") ? apiBrushNumber(value("startCycle"), 0, 1) : std::optional(brush.startCycleFraction());
        const std::optional<double> end = has("endCycle") ? apiBrushNumber(value("endCycle"), 0, 1) : std::optional(brush.endCycleFraction());
        if (!start || !end || *start > *end)
            return apiBrushRefuses(QStringLiteral("brush cycle fractions must run 0 <= \"startCycle\" <= \"endCycle\" <= 1"), status, message);
        brush.setStartCycleFraction(*start);
        brush.setEndCycleFraction(*end);
    }
    for (const char *key : {"xScaleCycle", "yScaleCycle"}) {
        if (!has(key))
            continue;
        const std::optional<double> scale = apiBrushNumber(value(key), 0, kApiBrushMostCycleScale);
        // apiBrushNumber lets its lower bound through, so zero needs a test of its own here.
        if (!scale || *scale <= 0)
            return apiBrushRefuses(QStringLiteral("brush \"%1\" must be a number above 0 and up to 100").arg(QLatin1String(key)), status,
                                   message);
        // The first letter is enough to tell the two keys apart; a key added to the list would
        // fall to the y setter.
        if (key[0] == 'x')
            brush.setXScaleCycle(*scale);
        else
            brush.setYScaleCycle(*scale);
    }
    if (has("syncCycle")) {
        if (!value("syncCycle").isBool())
            return apiBrushRefuses(QStringLiteral("brush \"syncCycle\" must be true or false"), status, message);
        brush.setSyncCycle(value("syncCycle").toBool());
    }
    if (has("interval")) {
        const std::optional<double> interval = apiBrushNumber(value("interval"), 0, kApiBrushMostInterval);
        if (!interval)
            return apiBrushRefuses(QStringLiteral("brush \"interval\" must be a distance from 0 to 1000000"), status, message);
        brush.setIntervalSequenceBrush(*interval);
    }
    if (has("count")) {
        const std::optional<double> count = apiBrushNumber(value("count"), 0, kApiBrushMostCount);
        // 3 passes and 2.5 is refused. The range test has already kept out negative and huge
        // numbers, whose conversion to an unsigned integer would be undefined.
        if (!count || *count != std::floor(*count))
            return apiBrushRefuses(QStringLiteral("brush \"count\" must be a whole number from 0 to 10000"), status, message);
        brush.setCountSequenceBrush(std::uint64_t(*count));
    }
    if (has("phase")) {
        const std::optional<double> phase = apiBrushNumber(value("phase"), 0, 1);
        if (!phase)
            return apiBrushRefuses(QStringLiteral("brush \"phase\" must be a fraction from 0 to 1"), status, message);
        brush.setPhaseFractionBrush(*phase);
    }
    if (has("alongReference")) {
        const QString reference = value("alongReference").toString();
        // The name is compared exactly, case included, before it is converted; a value that is not
        // a string reads as an empty one and is refused too.
        if (reference != QLatin1String("Start") && reference != QLatin1String("Center") && reference != QLatin1String("End"))
            return apiBrushRefuses(QStringLiteral("brush \"alongReference\" must be \"Start\", \"Center\" or \"End\""), status, message);
        brush.setAlongReferenceMethod(std::int32_t(startCenterEndFromString(reference, false)));
    }
    for (const char *key : {"brushTransform", "sequenceTransform"}) {
        if (!has(key))
            continue;
        const std::optional<std::optional<AffineTransform>> transform = apiBrushTransform(value(key));
        if (!transform)
            return apiBrushRefuses(QStringLiteral("brush \"%1\" must be [m11, m12, m21, m22, tX, tY] of finite numbers, or null")
                                       .arg(QLatin1String(key)),
                                   status, message);
        if (key[0] == 'b')
            brush.setBrushTransform(*transform);
        else
            brush.setSequenceBrushTransform(*transform);
    }
    return true;
}

} // namespace velloran
