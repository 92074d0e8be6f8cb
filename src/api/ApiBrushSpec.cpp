#include "api/ApiBrushSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiJsonPlist.h"
#include "api/ApiPathNodes.h"
#include "attributes/CLVBrush.h"
#include "geometry/PathText.h"
#include "model/path/CLVBezier.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

const QString kBrushPathsKey = QStringLiteral("BrushPaths");
const QString kBrushSourceSpecKey = QStringLiteral("SourceSpec");
// A width profile longer than this is refused: each of up to 512 samples searches it.
constexpr qsizetype kBrushLongestProfile = 10000;
// Brush paths are written at the archive precision.
constexpr int kBrushPathDigits = 12;

// The width scale of the profile at t: the first point's before it, the last point's after it,
// linear between the two points around it.
double brushProfileWidthScale(const QJsonArray &profile, double t)
{
    if (profile.isEmpty())
        return 1;
    auto pointT = [&profile](qsizetype i) { return profile.at(i).toObject().value(QStringLiteral("t")).toDouble(); };
    auto pointScale = [&profile](qsizetype i) { return profile.at(i).toObject().value(QStringLiteral("widthScale")).toDouble(1); };
    if (t <= pointT(0))
        return pointScale(0);
    for (qsizetype i = 1; i < profile.size(); ++i) {
        if (pointT(i) >= t) {
            const double t0 = pointT(i - 1);
            const double t1 = pointT(i);
            if (t0 >= t1)
                return pointScale(i);
            return pointScale(i - 1) + (pointScale(i) - pointScale(i - 1)) * (t - t0) / (t1 - t0);
        }
    }
    return pointScale(profile.size() - 1);
}

// The closed outline of a profile brush: 100 units long, symmetric about y = 0.
BezierPath brushProfileOutline(const QJsonArray &profile, double baseWidth, int samples)
{
    const int last = samples - 1;
    BezierPath outline;
    outline.moveTo(Point(0, brushProfileWidthScale(profile, 0) * baseWidth / 2));
    for (int i = 1; i < samples; ++i) {
        const double t = double(i) / last;
        outline.lineTo(Point(100 * t, brushProfileWidthScale(profile, t) * baseWidth / 2));
    }
    for (int j = last; j >= 0; --j) {
        const double t = double(j) / last;
        outline.lineTo(Point(100 * t, -brushProfileWidthScale(profile, t) * baseWidth / 2));
    }
    outline.closePath();
    return outline;
}

// {"BrushPaths": [the one brush path], "NameBrushPath": "API Brush"}.
PlistDictionary brushPathsWithOne(const BezierPath &path, PlistDictionary sourceSpec)
{
    PlistDictionary brushPath;
    brushPath.insert(QStringLiteral("SBrushPath"), PlistValue::string(svgPathWithPrecision(path, kBrushPathDigits)));
    brushPath.insert(kBrushSourceSpecKey, PlistValue(std::move(sourceSpec)));
    PlistArray paths;
    paths.append(PlistValue(std::move(brushPath)));
    PlistDictionary set;
    set.insert(kBrushPathsKey, PlistValue(std::move(paths)));
    set.insert(QStringLiteral("NameBrushPath"), PlistValue::string(QStringLiteral("API Brush")));
    return set;
}

} // namespace

PlistValue apiBrushSpecForGraphic(const CLVGraphic &graphic)
{
    const auto *path = dynamic_cast<const CLVBezier *>(&graphic);
    if (!graphic.acceptsBrush() || !path || !path->brush() || !path->brush()->brushIsOn())
        return PlistValue::string(QStringLiteral("none"));
    const PlistDictionary stored = path->brush()->propertyListRepresentation();
    const PlistValue &set = stored.value(kBrushPathsKey);
    const PlistArray paths = set.isDictionary() && set.toDictionary().value(kBrushPathsKey).isArray()
                                 ? set.toDictionary().value(kBrushPathsKey).toArray()
                                 : PlistArray();
    PlistDictionary spec;
    const PlistValue source = paths.isEmpty() || !paths.at(0).isDictionary() ? PlistValue()
                                                                              : paths.at(0).toDictionary().value(kBrushSourceSpecKey);
    if (source.isDictionary()) {
        for (const auto &entry : source.toDictionary())
            spec.insert(entry.first, entry.second);
    } else {
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("artistic")));
        spec.insert(QStringLiteral("pathCount"), PlistValue::integer(paths.count()));
    }
    spec.insert(QStringLiteral("curveLinear"), PlistValue::boolean(stored.value(QStringLiteral("CurveLinear")).toString() == QLatin1String("YES")));
    spec.insert(QStringLiteral("style"), PlistValue::string(stored.value(QStringLiteral("BrushStyle")).toString() == QLatin1String("From Brush")
                                                                ? QStringLiteral("brush")
                                                                : QStringLiteral("path")));
    return PlistValue(std::move(spec));
}

std::shared_ptr<const CLVBrush> apiBrushFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVBrush> &base, int *status,
                                                 QString *message)
{
    apiBuilderStarts(status, message);
    PlistDictionary brush = (base ? *base : *CLVBrush::sharedDefaultDefault()).propertyListRepresentation();
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        brush.insert(QStringLiteral("BrushType"), PlistValue::string(QStringLiteral("None")));
        return std::make_shared<const CLVBrush>(brush);
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVBrush>(400, QStringLiteral("brush must be \"none\" or { type: \"profile\" | \"artistic\", ... }"), status,
                                           message);
    const QJsonObject object = spec.toObject();
    const QString type = object.value(QStringLiteral("type")).toString().toLower();
    PlistDictionary source;
    BezierPath outline;
    if (type == QLatin1String("profile")) {
        const QJsonValue profile = object.value(QStringLiteral("widthProfile"));
        if (!profile.isArray() || profile.toArray().size() < 2 || profile.toArray().size() > kBrushLongestProfile)
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("profile brush needs \"widthProfile\": [{t, widthScale}, ...] (2 or more)"),
                                               status, message);
        const QJsonValue base = object.value(QStringLiteral("strokeWidthBase"));
        if (!base.isDouble() || !(base.toDouble() > 0) || !std::isfinite(base.toDouble()))
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("profile brush needs a positive \"strokeWidthBase\""), status, message);
        const QJsonValue densityValue = object.value(QStringLiteral("density"));
        const double density = densityValue.isDouble() && densityValue.toDouble() >= 0 ? densityValue.toDouble() : 64;
        const int samples = int(std::clamp(density, 8.0, 512.0));
        const QJsonArray points = profile.toArray();
        outline = brushProfileOutline(points, base.toDouble(), samples);
        source.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("profile")));
        source.insert(QStringLiteral("strokeWidthBase"), PlistValue::real(base.toDouble()));
        source.insert(QStringLiteral("widthProfile"), apiPlistFromJson(points));
        source.insert(QStringLiteral("density"), PlistValue::integer(samples));
    } else if (type == QLatin1String("artistic")) {
        const QString refusal = QStringLiteral("artistic brush needs \"outline\": { closed, nodes:[{point, in, out}, ...] } (2 or more nodes)");
        const QJsonObject shape = object.value(QStringLiteral("outline")).toObject();
        const QJsonValue nodes = shape.value(QStringLiteral("nodes"));
        const QJsonValue closed = shape.value(QStringLiteral("closed"));
        if (!nodes.isArray() || nodes.toArray().size() < 2 || !(closed.isUndefined() || closed.isBool()))
            return apiBuilderRefuses<CLVBrush>(422, refusal, status, message);
        int nodeStatus = 0;
        QString nodeMessage;
        const std::optional<BezierPath> path = apiBezierPathFromNodes(nodes.toArray(), closed.toBool(), &nodeStatus, &nodeMessage);
        if (!path || path->elementCount() <= 1)
            return apiBuilderRefuses<CLVBrush>(nodeStatus ? nodeStatus : 422,
                                               nodeMessage.isEmpty() ? QStringLiteral("artistic outline did not form a valid path") : nodeMessage,
                                               status, message);
        outline = *path;
        PlistDictionary kept;
        kept.insert(QStringLiteral("closed"), PlistValue::boolean(closed.toBool()));
        kept.insert(QStringLiteral("nodes"), apiPlistFromJson(nodes));
        source.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("artistic")));
        source.insert(QStringLiteral("outline"), PlistValue(std::move(kept)));
    } else {
        return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("brush \"type\" must be \"profile\" or \"artistic\""), status, message);
    }
    brush.insert(QStringLiteral("BrushType"), PlistValue::string(QStringLiteral("Artistic")));
    brush.insert(kBrushPathsKey, PlistValue(brushPathsWithOne(outline, std::move(source))));
    brush.insert(QStringLiteral("BrushStyle"), PlistValue::string(QStringLiteral("From Path")));
    const QJsonValue linear = object.value(QStringLiteral("curveLinear"));
    if ((linear.isBool() || linear.isDouble()) && linear.toVariant().toBool())
        brush.insert(QStringLiteral("CurveLinear"), PlistValue::string(QStringLiteral("YES")));
    else
        brush.remove(QStringLiteral("CurveLinear"));
    return std::make_shared<const CLVBrush>(brush);
}

void apiSetGraphicBrush(std::shared_ptr<const CLVBrush> brush, CLVBezier &path, CLVDocument &document)
{
    apiSwapAttribute<CLVBrush>(
        std::move(brush), path, document, [](CLVGraphic &target) { return static_cast<CLVBezier &>(target).brush(); },
        [](CLVGraphic &target, std::shared_ptr<const CLVBrush> value) { static_cast<CLVBezier &>(target).setBrush(std::move(value)); });
}

} // namespace velloran
