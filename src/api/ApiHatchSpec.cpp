/*
 * Turns a graphic's hatch into its property-list form and back, and looks up named hatches in the
 * array the context supplies. Reading starts from the graphic and yields a string or a dictionary.
 * Writing goes in two steps: apiHatchFromSpec checks the JSON and builds a new constant hatch
 * without touching a graphic, then apiSetGraphicHatch puts such a hatch on one. A refused spec
 * therefore changes nothing. The angle's sign and unit are converted in both directions, so the
 * two conversions must stay inverse to each other.
 */
#include "api/ApiHatchSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiRequestFrame.h"
#include "attributes/CLVHatch.h"

#include <QJsonObject>

#include <cmath>
#include <numbers>
#include <optional>

namespace velloran {

namespace {

const PlistArray &apiNamedHatchesArray(const ApiContext &context)
{
    // Static because the function answers a reference, which must stay valid after it returns.
    static const PlistArray none;
    return context.namedHatches ? context.namedHatches() : none;
}

// A JSON flag as clients send it: a boolean, or a number that is not 0.
std::optional<bool> hatchFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    // A missing key or another type, such as "yes", is no flag at all, which the caller can tell
    // from false.
    return std::nullopt;
}

} // namespace

std::function<const PlistArray &()> apiNamedHatchesReadOnce(ApiNamedHatchesData data)
{
    // Shared by the copies of the function, so that the handlers of one server read the data once.
    struct Entries {
        ApiNamedHatchesData source;
        std::optional<PlistArray> read;
    };
    auto entries = std::make_shared<Entries>(Entries{std::move(data), std::nullopt});
    return [entries]() -> const PlistArray & {
        // The optional tells "not read yet" from "read and empty": empty data or a root that is no
        // array is kept as an empty array and not read again.
        if (!entries->read) {
            const QByteArray bytes = entries->source ? entries->source() : QByteArray();
            const PlistValue root = bytes.isEmpty() ? PlistValue() : plistFromData(bytes);
            entries->read = root.isArray() ? root.toArray() : PlistArray();
        }
        return *entries->read;
    };
}

PlistArray apiHatchCatalog(const ApiContext &context)
{
    PlistArray names;
    for (const PlistValue &entry : apiNamedHatchesArray(context)) {
        const PlistValue name = entry.isDictionary() ? entry.toDictionary().value(u"HatchName") : PlistValue();
        if (name.isString() && !name.toString().isEmpty())
            names.append(name);
    }
    return names;
}

PlistValue apiHatchSpecForGraphic(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVHatch> &hatch = graphic.graphicHatch();
    if (!graphic.acceptsHatch() || !graphic.hatchIsOn() || !hatch)
        return PlistValue::string(QStringLiteral("none"));
    PlistDictionary spec;
    if (!hatch->nameHatch().isEmpty())
        spec.insert(QStringLiteral("name"), PlistValue::string(hatch->nameHatch()));
    // The sign turns and radians become degrees: a stored angle of pi/6 gives -30, and adding 360
    // below makes it 330.
    double degrees = -hatch->angleHatch() * 180 / std::numbers::pi;
    degrees = std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0;
    if (degrees < 0)
        degrees += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which is written as 0 to stay below
    // the upper bound.
    spec.insert(QStringLiteral("angle"), PlistValue::real(degrees >= 360 ? 0 : degrees));
    spec.insert(QStringLiteral("scale"), PlistValue::real(hatch->scaleHatch()));
    spec.insert(QStringLiteral("double"), PlistValue::boolean(hatch->doubleHatch()));
    return PlistValue(std::move(spec));
}

std::shared_ptr<const CLVHatch> apiHatchFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVHatch> &base,
                                                 const ApiContext &context, int *status, QString *message)
{
    apiBuilderStarts(status, message);
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        // Only the on flag changes, so the base's name, angle and scale survive being turned off;
        // without a base the shared default is copied.
        CLVMutableHatch off(base ? *base : *CLVHatch::sharedDefaultDefault());
        off.setOnHatch(false);
        return std::make_shared<const CLVHatch>(off.propertyListRepresentation());
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVHatch>(400, QStringLiteral("hatch must be \"none\" or { name, angle, scale, double }"), status, message);
    const QJsonObject object = spec.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!name.isString())
        return apiBuilderRefuses<CLVHatch>(422, QStringLiteral("hatch needs a \"name\"; GET /v1/hatch-patterns for the names"), status, message);
    const QString unknown = QStringLiteral("unknown hatch name; GET /v1/hatch-patterns for the names");
    const PlistDictionary *entry = nullptr;
    for (const PlistValue &candidate : apiNamedHatchesArray(context)) {
        if (!candidate.isDictionary())
            continue;
        const PlistDictionary &dictionary = candidate.toDictionary();
        const PlistValue entryName = dictionary.value(u"HatchName");
        // The first match with a "Hatch" key wins; an entry of the same name without that key is
        // passed over.
        if (entryName.isString() && entryName.toString().compare(name.toString(), Qt::CaseInsensitive) == 0 && dictionary.contains(u"Hatch")) {
            entry = &dictionary;
            break;
        }
    }
    if (!entry || !entry->value(u"Hatch").isDictionary())
        return apiBuilderRefuses<CLVHatch>(422, unknown, status, message);
    // Checked before anything is built. A value that is no number passes here and is ignored
    // below, so the entry's own setting stays.
    for (const char *key : {"angle", "scale"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isDouble() && !std::isfinite(value.toDouble()))
            return apiBuilderRefuses<CLVHatch>(422, QStringLiteral("hatch %1 must be a finite number").arg(QLatin1String(key)), status, message);
    }

    // A named hatch starts from its own settings, not the graphic's former hatch.
    CLVMutableHatch hatch(CLVHatch(entry->value(u"Hatch").toDictionary()));
    // The name is stored as the entry spells it, whatever case the client used.
    hatch.setNameHatch(entry->value(u"HatchName").toString());
    hatch.setOnHatch(true);
    // The inverse of the reading: 30 is stored as -pi/6 and reads back as 30.
    if (const QJsonValue angle = object.value(QStringLiteral("angle")); angle.isDouble())
        hatch.setAngleHatch(-angle.toDouble() * std::numbers::pi / 180);
    if (const QJsonValue scale = object.value(QStringLiteral("scale")); scale.isDouble())
        hatch.setScaleHatch(scale.toDouble());
    if (const std::optional<bool> twice = hatchFlag(object.value(QStringLiteral("double"))))
        hatch.setDoubleHatch(*twice);
    return std::make_shared<const CLVHatch>(hatch.propertyListRepresentation());
}

void apiSetGraphicHatch(std::shared_ptr<const CLVHatch> hatch, CLVGraphic &graphic, CLVDocument &document)
{
    apiSwapAttribute<CLVHatch>(
        std::move(hatch), graphic, document, [](CLVGraphic &g) { return g.graphicHatch(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVHatch> h) { g.setGraphicHatch(std::move(h)); });
}

} // namespace velloran
