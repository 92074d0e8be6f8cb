/*
 * Turns a Bezier path with its stroke settings into binary property list data and reads it back.
 * The three writers share one builder for the path dictionary and one serialiser, so a reader
 * meets the same inner form whichever wrote it. Reading is split into two independent calls, one
 * for the path and one for the style and name; each parses the data afresh, so they can be made in
 * either order. The line colour is written for graphics, but neither reader here returns it.
 */
#include "model/document/BezierPasteboardData.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/ArchivedBezierPath.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/roles/PathRole.h"

#include <algorithm>

namespace velloran {

namespace {

// Writer and reader share these keys. They sit in the same dictionary as the archive's own
// entries, so a new key must not equal one of those, or the insert would replace it.
const QString kBezierDataLineWidthKey = QStringLiteral("LineWidth");
const QString kBezierDataLineCapKey = QStringLiteral("LineCap");
const QString kBezierDataLineJoinKey = QStringLiteral("LineJoin");
const QString kBezierDataMiterLimitKey = QStringLiteral("MiterLimit");
const QString kBezierDataWindingRuleKey = QStringLiteral("WindingRule");
const QString kBezierDataDashPatternKey = QStringLiteral("DashPattern");
const QString kBezierDataDashPhaseKey = QStringLiteral("DashPhase");

PlistDictionary bezierDataPathDictionary(const BezierPath &path)
{
    CLVBezPathArchive archive(path);
    // Pasteboard path data is written at the default precision, away from any layer.
    PlistValue stored = archive.propertyListRepresentation(ArchiveWriting{});
    // If the archive yields something other than a dictionary, the stroke settings are still
    // written, into an empty one.
    PlistDictionary dictionary = stored.isDictionary() ? stored.toDictionary() : PlistDictionary();
    dictionary.insert(kBezierDataLineWidthKey, PlistValue::real(path.lineWidth()));
    // Cap, join and winding rule travel as their enum numbers, so renumbering those enums changes
    // what the data means. The reader's clamps must also grow with any new value.
    dictionary.insert(kBezierDataLineCapKey, PlistValue::integer(std::int64_t(path.lineCapStyle())));
    dictionary.insert(kBezierDataLineJoinKey, PlistValue::integer(std::int64_t(path.lineJoinStyle())));
    dictionary.insert(kBezierDataMiterLimitKey, PlistValue::real(path.miterLimit()));
    dictionary.insert(kBezierDataWindingRuleKey, PlistValue::integer(std::int64_t(path.windingRule())));
    // A solid line writes an empty array, which reads back as no dashes.
    PlistArray dashes;
    for (double dash : path.dashPattern())
        dashes.append(PlistValue::real(dash));
    dictionary.insert(kBezierDataDashPatternKey, PlistValue(dashes));
    dictionary.insert(kBezierDataDashPhaseKey, PlistValue::real(path.dashPhase()));
    return dictionary;
}

std::optional<QByteArray> bezierPasteboardDataOfDictionary(const PlistDictionary &dictionary)
{
    QString error;
    QByteArray data = plistToData(PlistValue(dictionary), PlistFormat::Binary, &error);
    // Either sign of failure, no bytes or an error text, counts, so partly written data does not
    // reach the caller.
    if (data.isEmpty() || !error.isEmpty())
        return std::nullopt;
    return data;
}

} // namespace

std::optional<QByteArray> bezierPasteboardDataForPath(const BezierPath &path)
{
    // A single element, such as a lone move, has no segment to draw.
    if (path.elementCount() < 2)
        return std::nullopt;
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kBezierPasteboardPathKey), PlistValue(bezierDataPathDictionary(path)));
    return bezierPasteboardDataOfDictionary(dictionary);
}

std::optional<QByteArray> bezierPasteboardDataForStyledPath(const BezierPath &path, const std::optional<PlistDictionary> &style,
                                                            const QString &name)
{
    if (path.elementCount() < 2)
        return std::nullopt;
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kBezierPasteboardPathKey), PlistValue(bezierDataPathDictionary(path)));
    if (style)
        dictionary.insert(QString::fromLatin1(kBezierPasteboardGraphicStyleKey), PlistValue(*style));
    if (!name.isEmpty())
        dictionary.insert(QString::fromLatin1(kBezierPasteboardNameKey), PlistValue::string(name));
    return bezierPasteboardDataOfDictionary(dictionary);
}

std::optional<QByteArray> bezierPasteboardDataForGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    // Graphics without a path role or with too short a path are passed over. The first one that
    // qualifies settles the result: if its data cannot be written the answer is none, and later
    // graphics are not tried. Entries must not be null.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *bezier = graphic->role<PathRole>();
        if (!bezier)
            continue;
        std::optional<BezierPath> path = bezier->bezPathForDrawing();
        if (!path || path->elementCount() < 2)
            continue;
        const std::shared_ptr<const CLVGraphicStyle> style = graphic->graphicStyle();
        // Style and dash must be on the path before bezierDataPathDictionary reads its width and
        // dashes. The dash goes on last, so nothing the style sets can replace it.
        if (style)
            style->applyStyleToBezier(*path, kBezierPasteboardMinLineWidth);
        if (const std::shared_ptr<const CLVDashPattern> dash = graphic->dashPattern())
            dash->setDashPatternInBezier(*path);
        PlistDictionary dictionary;
        dictionary.insert(QString::fromLatin1(kBezierPasteboardPathKey), PlistValue(bezierDataPathDictionary(*path)));
        if (style && style->lineColor()) {
            // A colour that cannot be expressed as a dictionary is left out, and the path is still
            // written.
            if (const std::optional<PlistDictionary> color = propertyListFromColor(style->lineColor()))
                dictionary.insert(QString::fromLatin1(kBezierPasteboardColorKey), PlistValue(*color));
        }
        return bezierPasteboardDataOfDictionary(dictionary);
    }
    return std::nullopt;
}

std::optional<BezierPath> bezierPathFromPasteboardData(const QByteArray &data)
{
    if (data.isEmpty())
        return std::nullopt;
    const PlistValue value = plistFromData(data);
    const PlistValue &stored = value.toDictionary().value(QString::fromLatin1(kBezierPasteboardPathKey));
    // Covers both a missing path entry and one of another type.
    if (!stored.isDictionary())
        return std::nullopt;
    CLVBezPathArchive archive;
    // The archive restores the path first; the stroke settings are then laid over it from the same
    // dictionary.
    archive.loadPropertyListRepresentation(stored);
    std::optional<BezierPath> path = archive.bezierPath();
    if (!path)
        return std::nullopt;
    const PlistDictionary &dictionary = stored.toDictionary();
    // An absent entry keeps the fallback, so width and miter limit stay as the restored path has
    // them.
    const auto number = [&dictionary](const QString &key, double fallback) {
        const PlistValue &entry = dictionary.value(key);
        return entry.isNone() ? fallback : entry.toReal();
    };
    path->setLineWidth(number(kBezierDataLineWidthKey, path->lineWidth()));
    // Clamping before the cast keeps foreign numbers within the enum: a stored 7 becomes 2 and -1
    // becomes 0.
    path->setLineCapStyle(LineCap(std::clamp<std::int64_t>(dictionary.value(kBezierDataLineCapKey).toInteger(), 0, 2)));
    path->setLineJoinStyle(LineJoin(std::clamp<std::int64_t>(dictionary.value(kBezierDataLineJoinKey).toInteger(), 0, 2)));
    path->setMiterLimit(number(kBezierDataMiterLimitKey, path->miterLimit()));
    // Only two winding rules are accepted, hence the upper bound of 1 rather than 2.
    path->setWindingRule(WindingRule(std::clamp<std::int64_t>(dictionary.value(kBezierDataWindingRuleKey).toInteger(), 0, 1)));
    std::vector<double> dashes;
    for (const PlistValue &dash : dictionary.value(kBezierDataDashPatternKey).toArray())
        dashes.push_back(dash.toReal());
    // The phase falls back to 0, not to the path's own, because the dash list is replaced as a
    // whole.
    path->setLineDash(std::move(dashes), number(kBezierDataDashPhaseKey, 0));
    return path;
}

BezierPasteboardLook bezierLookFromPasteboardData(const QByteArray &data)
{
    BezierPasteboardLook look;
    if (data.isEmpty())
        return look;
    const PlistDictionary dictionary = plistFromData(data).toDictionary();
    // Style and name are checked separately, so an entry that is absent or of the wrong type
    // leaves only its own field empty.
    if (const PlistValue &style = dictionary.value(QString::fromLatin1(kBezierPasteboardGraphicStyleKey)); style.isDictionary())
        look.style = style.toDictionary();
    if (const PlistValue &name = dictionary.value(QString::fromLatin1(kBezierPasteboardNameKey)); name.isString())
        look.name = name.toString();
    return look;
}

} // namespace velloran
