/*
 * Turns a path's brush into its wire form and a request back into a brush, and installs the result
 * with undo. apiBrushFromSpec takes one of four ways: "none" switches the base brush off,
 * "brushType" alone lays the existing brush paths anew, and a profile or an artistic outline
 * builds a new brush path. The settings an artistic outline came from are stored in its brush
 * path, and apiBrushSpecForGraphic reads them back from there. The builder changes no graphic;
 * apiSetGraphicBrush does that as a separate step.
 */
#include "api/ApiBrushSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiJsonPlist.h"
#include "api/ApiPathNodes.h"
#include "api/ApiArrangeSupport.h"
#include "api/ApiBrushFields.h"
#include "attributes/CLVMutableBrush.h"
#include "model/path/CLVBezier.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A width profile longer than this is refused: each sample is stored and read back.
constexpr qsizetype kBrushLongestProfile = 10000;
// A density is a sample count; more than this is refused rather than read.
constexpr double kBrushHighestDensity = 10000;
// Used when the request gives no density, or one that is not a number.
constexpr std::int64_t kBrushDefaultDensity = 64;

// Every width the profile gives at the base width is a finite number.
bool brushWidthsFinite(const QJsonArray &profile, double strokeWidthBase)
{
    // Finite factors can still overflow when multiplied: a widthScale of 1e308 at a base width of
    // 100 gives infinity and is refused. Samples without a numeric widthScale are passed over
    // here.
    for (const QJsonValue &sample : profile) {
        const QJsonValue scale = sample.toObject().value(QStringLiteral("widthScale"));
        if (scale.isDouble() && !std::isfinite(scale.toDouble() * strokeWidthBase / 2))
            return false;
    }
    return true;
}

} // namespace

PlistValue apiBrushSpecForGraphic(const CLVGraphic &graphic)
{
    const auto *path = graphic.role<PathRole>();
    if (!graphic.acceptsBrush() || !path || !path->brush() || !path->brush()->brushIsOn())
        return PlistValue::string(QStringLiteral("none"));
    const CLVBrush &brush = *path->brush();
    PlistDictionary spec;
    // Only the first brush path is asked for its settings; a brush with several tells of the rest
    // just by "pathCount".
    const CLVBrushPathPtr first = brush.brushPathWithIndex(0);
    if (first && first->sourceSpec()) {
        for (const auto &entry : first->sourceSpec()->entries())
            spec.insert(entry.first, entry.second);
    } else {
        // Brushes made on the palette keep no settings: only their number of outlines is told.
        spec.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("artistic")));
    }
    apiInsertBrushFields(spec, brush);
    spec.insert(QStringLiteral("curveLinear"), PlistValue::boolean(brush.curveLinear()));
    spec.insert(QStringLiteral("style"),
                PlistValue::string(brush.brushStyle() == BrushStyle::FromBrush ? QStringLiteral("brush") : QStringLiteral("path")));
    return PlistValue(std::move(spec));
}

std::shared_ptr<const CLVBrush> apiBrushFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVBrush> &base, int *status,
                                                 QString *message)
{
    apiBuilderStarts(status, message);
    const CLVBrush &from = base ? *base : *CLVBrush::sharedDefaultDefault();
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        // Read back from the base's own dictionary under the type "None": the reader keeps the
        // brush paths of any type, so turning the brush on again finds them.
        PlistDictionary off = from.immutablePropertyList();
        off.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::string(brushTypeName(BrushType::None, false)));
        return std::make_shared<const CLVBrush>(off);
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVBrush>(400, QStringLiteral("brush must be \"none\" or { type: \"profile\" | \"artistic\", ... }"), status,
                                           message);
    const QJsonObject object = spec.toObject();
    const QJsonValue typeValue = object.value(QStringLiteral("type"));
    // A "type" that is missing or not a string becomes empty, which with a "brushType" selects the
    // placement-only way and without one ends in the 422 at the bottom.
    const QString type = typeValue.isString() ? typeValue.toString() : QString();
    // The placement: the stored type name, an artistic brush when an outline comes without one.
    std::optional<BrushType> brushType;
    if (object.contains(QLatin1String("brushType"))) {
        const QString name = object.value(QStringLiteral("brushType")).toString();
        brushType = brushTypeFromName(name, false);
        // The name is turned into a type and back, and must come back unchanged; so an unknown
        // name or one in another case is refused instead of being taken for whatever type the
        // lookup answers.
        if (name != brushTypeName(*brushType, false))
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("brush \"brushType\" must be a brush type's name, from \"None\" to \"Cycle\""),
                                               status, message);
    }
    CLVBrushPathPtr brushPath;
    if (type.isEmpty() && brushType) {
        // Another placement of the brush paths the graphic's brush has, as the palette changes it.
        if (*brushType != BrushType::None && from.nBrushPaths() == 0)
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("brush \"brushType\" alone needs a brush that has brush paths; send an outline"),
                                               status, message);
        // "None" gets this far even without brush paths, since nothing has to be laid.
        CLVMutableBrush brush(from, *brushType);
        const QJsonValue linear = object.value(QStringLiteral("curveLinear"));
        // A number counts as its truth value, 0 for false; any other kind leaves the flag alone.
        if (linear.isBool() || linear.isDouble())
            brush.setCurveLinear(linear.toVariant().toBool());
        // The half-changed brush is a local object, so it is dropped with this return and the base
        // stays as it was.
        if (!apiApplyBrushFields(object, brush, status, message))
            return nullptr;
        return brush.brush();
    }
    if (type == QLatin1String("profile")) {
        const QJsonValue baseWidth = object.value(QStringLiteral("strokeWidthBase"));
        // A missing or non-numeric base width becomes 0 and is refused below by the test for a
        // positive one.
        const double strokeWidthBase = baseWidth.isDouble() ? baseWidth.toDouble() : 0;
        const QJsonValue densityValue = object.value(QStringLiteral("density"));
        // Counts from the body drive loops: a density beyond the cap, or below 0, is refused.
        if (densityValue.isDouble() && !(densityValue.toDouble() >= 0 && densityValue.toDouble() <= kBrushHighestDensity))
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("profile brush \"density\" must be a sample count from 0 to 10000"), status,
                                               message);
        // The fraction is cut off, so a density of 12.7 becomes 12. The range test must stay ahead
        // of this conversion, which is undefined for a number too large for the integer type.
        const std::int64_t density = densityValue.isDouble() ? std::int64_t(densityValue.toDouble()) : kBrushDefaultDensity;
        const QJsonValue profile = object.value(QStringLiteral("widthProfile"));
        if (!profile.isArray() || profile.toArray().size() < 2 || profile.toArray().size() > kBrushLongestProfile)
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("profile brush needs \"widthProfile\": [{t, widthScale}, ...] (2 or more)"),
                                               status, message);
        if (!(strokeWidthBase > 0) || !std::isfinite(strokeWidthBase))
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("profile brush needs a positive \"strokeWidthBase\""), status, message);
        if (!brushWidthsFinite(profile.toArray(), strokeWidthBase))
            return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("profile brush widths must be finite"), status, message);
        brushPath = std::make_shared<const CLVBrushPath>(apiPlistFromJson(profile).toArray(), strokeWidthBase, density, nullptr);
    } else if (type == QLatin1String("artistic")) {
        const QJsonObject outline = object.value(QStringLiteral("outline")).toObject();
        const QJsonValue nodes = outline.value(QStringLiteral("nodes"));
        if (!object.value(QStringLiteral("outline")).isObject() || !nodes.isArray() || nodes.toArray().size() < 2)
            return apiBuilderRefuses<CLVBrush>(
                422, QStringLiteral("artistic brush needs \"outline\": { closed, nodes:[{point, in, out}, ...] } (2 or more nodes)"), status,
                message);
        const bool closed = apiJsonTruth(outline.value(QStringLiteral("closed")));
        // Collected apart from the caller's status because the path may fail without a status of
        // its own; 422 and a general message then stand in.
        int nodeStatus = 0;
        QString nodeMessage;
        const std::optional<BezierPath> path = apiBezierPathFromNodes(nodes.toArray(), closed, &nodeStatus, &nodeMessage);
        if (!path || path->elementCount() < 2)
            return apiBuilderRefuses<CLVBrush>(nodeStatus ? nodeStatus : 422,
                                               nodeMessage.isEmpty() ? QStringLiteral("artistic outline did not form a valid path") : nodeMessage,
                                               status, message);
        // The nodes are kept as the request sent them, not as the finished path, so that reading
        // the brush gives the same outline. These keys are copied as they are into the answer of
        // apiBrushSpecForGraphic.
        PlistDictionary kept;
        kept.insert(QStringLiteral("closed"), PlistValue::boolean(closed));
        kept.insert(QStringLiteral("nodes"), apiPlistFromJson(nodes));
        PlistDictionary source;
        source.insert(QStringLiteral("type"), PlistValue::string(QStringLiteral("artistic")));
        source.insert(QStringLiteral("outline"), PlistValue(std::move(kept)));
        brushPath = std::make_shared<const CLVBrushPath>(*path, nullptr, std::move(source));
    } else {
        return apiBuilderRefuses<CLVBrush>(422, QStringLiteral("brush \"type\" must be \"profile\" or \"artistic\""), status, message);
    }
    // Profile and artistic outlines meet here: either becomes the single member of a new set of
    // brush paths, placed as "Artistic" unless "brushType" says otherwise.
    CLVMutableBrush brush(from, brushType.value_or(BrushType::Artistic),
                          std::make_shared<const CLVBrushPaths>(std::vector<CLVBrushPathPtr>{std::move(brushPath)}, QStringLiteral("API Brush")));
    // Set before apiApplyBrushFields, so that a "style" in the request wins over this default.
    brush.setBrushStyle(BrushStyle::FromPath);
    const QJsonValue linear = object.value(QStringLiteral("curveLinear"));
    if (linear.isBool() || linear.isDouble())
        brush.setCurveLinear(linear.toVariant().toBool());
    if (!apiApplyBrushFields(object, brush, status, message))
        return nullptr;
    return brush.brush();
}

// The two small functions hold no state and reach the brush through the graphic they are given,
// because the undo calls them again later. The graphic must have a path role.
void apiSetGraphicBrush(std::shared_ptr<const CLVBrush> brush, CLVBezier &path, CLVDocument &document)
{
    apiSwapAttribute<CLVBrush>(
        std::move(brush), path, document, [](CLVGraphic &target) { return target.role<PathRole>()->brush(); },
        [](CLVGraphic &target, std::shared_ptr<const CLVBrush> value) { target.role<PathRole>()->setBrush(std::move(value)); });
}

} // namespace velloran
