/*
 * Translates a graphic's shadow to its wire form and back. Reading gives the word "none" or a
 * dictionary of settings. Writing takes two calls: apiShadowFromSpec checks the JSON and builds a
 * new immutable shadow from a base, and apiSetGraphicShadow then puts it on the graphic through
 * the document. The base is copied, never edited, so a refused spec leaves the graphic as it was.
 */
#include "api/ApiShadowSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiColorText.h"
#include "attributes/CLVShadow.h"

#include <QJsonObject>

#include <cmath>

namespace velloran {

namespace {

// Returns null so that a caller can refuse in one return statement; either output pointer may be
// null.
std::shared_ptr<const CLVShadow> shadowRefused(int failStatus, const QString &failMessage, int *status, QString *message)
{
    if (status)
        *status = failStatus;
    if (message)
        *message = failMessage;
    return nullptr;
}

} // namespace

PlistValue apiShadowSpecForGraphic(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVShadow> &shadow = graphic.graphicShadow();
    if (!graphic.acceptsShadow() || !shadow || !shadow->shadowOn())
        return PlistValue::string(QStringLiteral("none"));
    PlistDictionary spec;
    // A colour with no hex form leaves the key out, and the rest of the spec is still written.
    if (const std::optional<QString> color = apiHexStringWithAlphaForColor(shadow->shadowColor()))
        spec.insert(QStringLiteral("color"), PlistValue::string(*color));
    spec.insert(QStringLiteral("drop"), PlistValue::real(shadow->shadowDrop()));
    spec.insert(QStringLiteral("angle"), PlistValue::real(shadow->shadowAngleDegrees()));
    spec.insert(QStringLiteral("blur"), PlistValue::real(shadow->shadowBlurRadius()));
    spec.insert(QStringLiteral("method"),
                PlistValue::string(shadow->shadowMethod() == ShadowMethod::Vector ? QStringLiteral("vector") : QStringLiteral("bitmap")));
    return PlistValue(std::move(spec));
}

std::shared_ptr<const CLVShadow> apiShadowFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVShadow> &base, int *status,
                                                   QString *message)
{
    // Both outputs are cleared first, so after a success status is 0 and message is empty,
    // whatever the caller left in them.
    if (status)
        *status = 0;
    if (message)
        message->clear();
    // Works on a mutable copy of the base, or of the shared default when the graphic has no shadow
    // yet; keys missing from the spec keep the values copied here.
    CLVMutableShadow shadow(base ? *base : *CLVShadow::sharedDefaultDefault());
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        shadow.setShadowOn(false);
        return std::make_shared<const CLVShadow>(shadow.propertyListRepresentation());
    }
    if (!spec.isObject())
        return shadowRefused(400, QStringLiteral("shadow must be \"none\" or { color, drop, angle, blur }"), status, message);
    const QJsonObject object = spec.toObject();
    // Every value is checked before anything is taken, so a refusal builds nothing.
    const QJsonValue color = object.value(QStringLiteral("color"));
    std::optional<Color> parsed;
    if (color.isString()) {
        parsed = apiColorFromHexString(color.toString());
        if (!parsed)
            return shadowRefused(422, QStringLiteral("shadow color must be a hex string like \"#000000\" or \"#000000cc\""), status, message);
    }
    // A key that is absent or holds no JSON number passes this loop, and the matching setter below
    // is then skipped.
    for (const char *key : {"drop", "angle", "blur"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isDouble() && !std::isfinite(value.toDouble()))
            return shadowRefused(422, QStringLiteral("shadow %1 must be a finite number").arg(QLatin1String(key)), status, message);
    }
    const QJsonValue blur = object.value(QStringLiteral("blur"));
    // Zero is accepted, so a shadow may have a hard edge.
    if (blur.isDouble() && blur.toDouble() < 0)
        return shadowRefused(422, QStringLiteral("shadow blur must be >= 0"), status, message);

    shadow.setShadowMethod(ShadowMethod::Bitmap);
    shadow.setShadowOn(true);
    if (parsed)
        shadow.setShadowColor(*parsed);
    if (const QJsonValue drop = object.value(QStringLiteral("drop")); drop.isDouble())
        shadow.setShadowDrop(drop.toDouble());
    if (const QJsonValue angle = object.value(QStringLiteral("angle")); angle.isDouble())
        shadow.setShadowAngleDegrees(angle.toDouble());
    if (blur.isDouble())
        shadow.setShadowBlurRadius(blur.toDouble());
    // The result is a fresh shadow read from the working copy's property list, so it shares
    // nothing editable with that copy.
    return std::make_shared<const CLVShadow>(shadow.propertyListRepresentation());
}

void apiSetGraphicShadow(std::shared_ptr<const CLVShadow> shadow, CLVGraphic &graphic, CLVDocument &document)
{
    apiSwapAttribute<CLVShadow>(
        std::move(shadow), graphic, document, [](CLVGraphic &g) { return g.graphicShadow(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVShadow> s) { g.setGraphicShadow(std::move(s)); });
}

} // namespace velloran
